// The dataset's cache of changes: what applyUpdates() writes, commitUpdates() forgets and
// cancelUpdates() undoes.
#include "db/Query.h"

#include "db/ConnectionImpl.h"
#include "db/DbError.h"
#include "db/QueryImpl.h"
#include "db/UpdateSql.h"

namespace db {

bool Query::updatesPending() const
{
    return std::any_of(d->changes.begin(), d->changes.end(),
                       [](const RowChange& c) { return c.kind != UpdateKind::None; });
}

// A record still being edited is posted first, so that its change is in the list before the
// pending check. The kinds are not touched after the writes; only commitUpdates() or
// cancelUpdates() settles them.
void Query::applyUpdates()
{
    during(Operation::ApplyUpdates, [&] {
        d->requireActive();
        d->checkBrowse();
        if (!updatesPending())
            return;
        if (!m_update)
            throw stateError(QStringLiteral("A consulta não tem instruções de atualização."));
        // All or nothing: a failure leaves the database as it was and the cache intact for a retry.
        m_conn.d->atomically([&] {
            for (const RowChange& c : d->changes)
                if (c.kind != UpdateKind::None)
                    d->applyChange(c);
        });
    });
}

void Query::commitUpdates()
{
    for (auto it = d->changes.begin(); it != d->changes.end();) {
        // A deleted row already has no entry in rows, so its change record can go at once.
        if (it->kind == UpdateKind::Deleted) {
            it = d->changes.erase(it);
            continue;
        }
        if (it->kind != UpdateKind::None) {
            // The record stays, since it holds the new values. With raw null, asRead() turns to
            // settled: a 10 changed to 12 and committed is 12 for the next :OLD_FIELD.
            it->settled = it->values;
            it->raw = nullptr;
            it->kind = UpdateKind::None;
        }
        ++it;
    }
}

void Query::cancelUpdates()
{
    if (d->state == State::Edit || d->state == State::Insert)
        cancel();
    std::vector<const RowChange*> discarded;   // inserts never applied: row and change go
    // Newest first: if A and then B are deleted, each at position 0, B goes back first and A
    // before it, which restores A, B.
    for (auto it = d->changes.rbegin(); it != d->changes.rend(); ++it) {
        RowChange& c = *it;
        const auto at = std::find_if(d->rows.begin(), d->rows.end(), [&](const RowRef& r) { return r.change == &c; });
        switch (c.kind) {
        case UpdateKind::Inserted:
            if (at != d->rows.end())
                d->rows.erase(at);
            // Only noted here, because erasing from the list would upset the walk; the record goes
            // in the remove_if below.
            discarded.push_back(&c);
            break;
        case UpdateKind::Deleted:
            // The row points to its stored data or, once that was settled, to the change record
            // itself. The min() puts it at the end when fewer rows are left than its position.
            d->rows.insert(d->rows.begin() + std::min<std::size_t>(std::size_t(c.position), d->rows.size()),
                           RowRef{c.raw ? c.raw : nullptr, c.raw ? nullptr : &c});
            [[fallthrough]];
        case UpdateKind::Modified:
            if (!c.raw)
                c.values = c.settled;
            c.kind = UpdateKind::None;
            break;
        case UpdateKind::None:
            break;
        }
    }
    // Rows whose values as read are the stored ones need no change record any more.
    for (RowRef& r : d->rows)
        if (r.change && r.change->kind == UpdateKind::None && r.change->raw)
            r.change = nullptr;
    // Must follow the loop above: by now no row points to the records removed here.
    d->changes.remove_if([&](const RowChange& c) {
        return (c.kind == UpdateKind::None && c.raw)
               || std::find(discarded.begin(), discarded.end(), &c) != discarded.end();
    });
    // A cursor at 7 with six rows left moves to 5; a -1 becomes 0 when rows came back.
    d->cur = d->rows.empty() ? -1 : std::clamp(d->cur, 0, int(d->rows.size()) - 1);
    d->eof = d->rows.empty();
    emit rowsReset();
    emit currentChanged(d->cur);
}

Query::UpdateKind Query::updateStatus() const
{
    if (d->cur < 0 || d->cur >= int(d->rows.size()) || !d->rows[std::size_t(d->cur)].change)
        return UpdateKind::None;
    return d->rows[std::size_t(d->cur)].change->kind;
}

} // namespace db
