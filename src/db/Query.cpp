/*
 * Runs a statement and moves a cursor over its rows, holding edits back as a list of changes.
 * open() translates the text, runs it through the connection and lets becameOpen() set the cursor
 * and tell listeners; later rows are fetched as navigation needs them. edit() and insert() work on
 * a scratch copy of one record, which post() turns into a RowChange tied to its row and cancel()
 * drops. Rows, state, bof and eof live in the Impl that Field also reads, and most moves need the
 * Browse state.
 */
#include "db/Query.h"

#include "db/ConnectionImpl.h"
#include "db/DbError.h"
#include "db/QueryImpl.h"
#include "db/ValueCodec.h"

#include <algorithm>
#include <stdexcept>

namespace db {
namespace {

constexpr long kFirstPage = 100;

} // namespace

Query::Query(Connection& conn, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(*this)), m_conn(conn)
{
    conn.registerQuery(this);
}

Query::~Query()
{
    // Both close() and unregisterQuery() reach into the connection, so neither may run once it is
    // gone.
    if (d->connectionGone)
        return;
    try {
        close();
    } catch (...) {
        // Closing only forgets rows; nothing to report from a destructor.
    }
    m_conn.unregisterQuery(this);
}

// --- statement

const QStringList& Query::sql() const { return d->sql; }

void Query::setSql(const QStringList& lines)
{
    close();
    d->sql = lines;
    // Parameters are matched by name without case, so those in both texts keep their type and
    // value: going from :a and :b to :B and :c keeps b, creates c and drops a.
    std::vector<std::unique_ptr<Param>> kept;
    for (const QString& name : parameterNames(sqlText())) {
        // A parameter already moved to kept leaves a null pointer behind, which the search must
        // skip.
        auto it = std::find_if(d->params.begin(), d->params.end(), [&](const auto& p) {
            return p && p->name().compare(name, Qt::CaseInsensitive) == 0;
        });
        kept.push_back(it != d->params.end() ? std::move(*it) : std::make_unique<Param>(name));
    }
    d->params = std::move(kept);
}

void Query::setSqlText(const QString& text) { setSql(text.split(QLatin1Char('\n'))); }
QString Query::sqlText() const { return d->sql.join(QLatin1Char('\n')); }
// Each added line closes the query and rebuilds the parameter list, as setSql() does.
void Query::addSqlLine(const QString& line) { setSql(d->sql + QStringList{line}); }

int Query::paramCount() const { return int(d->params.size()); }
Param& Query::param(int index) { return *d->params.at(std::size_t(index)); }

Param* Query::findParam(const QString& name)
{
    for (auto& p : d->params)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Param& Query::paramByName(const QString& name)
{
    if (Param* p = findParam(name))
        return *p;
    throw DbError(QStringLiteral("42P02"), QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
}

// --- read-only

void Query::setReadOnly(bool on, std::chrono::milliseconds timeLimit)
{
    // A negative limit becomes zero, and switching read-only off clears the limit.
    d->readOnly = {on, on ? std::max(timeLimit, std::chrono::milliseconds::zero()) : std::chrono::milliseconds::zero()};
}

bool Query::isReadOnly() const { return d->readOnly.on; }

void Query::setFewRows(bool on) { d->fewRows = on; }

bool Query::fewRows() const { return d->fewRows; }

// --- life

void Query::open()
{
    during(Operation::Open, [&] {
        if (d->active)
            return;
        // The hook runs before the text and the parameters are read, so it can still change both.
        if (beforeOpen)
            beforeOpen(*this);
        const std::shared_ptr<const Translation> t = m_conn.d->translations.of(sqlText());
        d->clearResult();
        m_conn.d->run(*t, d->paramList(), d.get(), this, kFirstPage, d->readOnly);
        becameOpen();
    });
}

void Query::openTogether(const std::vector<Query*>& queries)
{
    std::vector<Query*> closed;
    for (Query* q : queries)
        if (!q->d->active)
            closed.push_back(q);
    if (closed.empty())
        return;
    Connection& c = closed.front()->m_conn;
    // The whole list is checked before any hook runs or any old result is cleared, so a wrong list
    // leaves the queries as they were.
    for (Query* q : closed)
        if (&q->m_conn != &c || !q->d->fewRows || q->d->readOnly.on)
            throw std::logic_error("Query::openTogether: lookups of few rows of one connection, not read-only");
    db::during(Operation::Open, [&] {
        // The readings hold bare pointers to the translations; this vector keeps them alive until
        // readTogether() returns.
        std::vector<std::shared_ptr<const Translation>> held;
        std::vector<Connection::Impl::Reading> readings;
        for (Query* q : closed) {
            if (q->beforeOpen)
                q->beforeOpen(*q);
            held.push_back(c.d->translations.of(q->sqlText()));
            q->d->clearResult();
            readings.push_back({held.back().get(), q->d->paramList(), q->d.get()});
        }
        c.d->readTogether(readings);
        // The queries become open only after all were read, so an exception while reading leaves
        // each of them inactive.
        for (Query* q : closed)
            q->becameOpen();
    });
}

void Query::becameOpen()
{
    // State, cursor and flags are all set before the first signal, so that listeners see a
    // consistent query. An empty result has cur -1 with bof and eof both true; otherwise the
    // cursor starts on row 0 with only bof true.
    d->streaming = m_conn.d->streaming == this;
    d->active = true;
    d->state = State::Browse;
    d->cur = d->rows.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->rows.empty();
    emit stateChanged(d->state);
    emit opened();
    emit rowsReset();
    emit currentChanged(d->cur);
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

// The text and the parameters stay, so open() can run the statement again. Closing a closed query
// does nothing and calls no hook.
void Query::close()
{
    if (!d->active)
        return;
    if (beforeClose)
        beforeClose(*this);
    m_conn.d->dropActive(this);
    d->clearResult();
    d->active = false;
    d->state = State::Inactive;
    emit stateChanged(d->state);
    emit closed();
    emit rowsReset();
    if (afterClose)
        afterClose(*this);
}

void Query::execSql()
{
    during(Operation::ExecSql, [&] {
        // The null pointers stand where open() passes the Impl and the query that receive rows.
        // The translation returned by of() lives until the end of this statement, long enough for
        // run().
        m_conn.d->run(*m_conn.d->translations.of(sqlText()), d->paramList(), nullptr, nullptr, 0, d->readOnly);
    });
}

bool Query::isActive() const { return d->active; }
Query::State Query::state() const { return d->state; }

// --- fields

int Query::fieldCount() const { return int(d->fields.size()); }
Field& Query::field(int index) { return *d->fields.at(std::size_t(index)); }

Field* Query::findField(const QString& name)
{
    for (auto& f : d->fields)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& Query::fieldByName(const QString& name)
{
    if (Field* f = findField(name))
        return *f;
    throw DbError(QStringLiteral("42703"), QStringLiteral("Campo '%1' não encontrado.").arg(name));
}

// --- navigation

void Query::first()
{
    d->requireActive();
    d->checkBrowse();
    d->cur = d->rows.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->rows.empty();
    d->moved();
}

void Query::next()
{
    d->requireActive();
    d->checkBrowse();
    d->bof = false;
    // At the end the cursor stays on the last row and only eof changes: with three rows, next()
    // from row 2 leaves cur at 2 with eof true, which ends a loop that tests eof().
    if (d->ensureRow(d->cur + 1)) {
        ++d->cur;
        d->eof = false;
        d->moved();
    } else {
        d->eof = true;
    }
}

void Query::prior()
{
    d->requireActive();
    d->checkBrowse();
    d->eof = false;
    // At the first row the cursor stays and bof is set, the mirror of next(). After eof on row 2,
    // prior() goes to row 1, since the cursor never left row 2.
    if (d->cur > 0) {
        --d->cur;
        d->bof = false;
        d->moved();
    } else {
        d->bof = true;
    }
}

void Query::last()
{
    d->requireActive();
    d->checkBrowse();
    // The last row is known only when the whole result has been read.
    d->fetchAll();
    d->cur = int(d->rows.size()) - 1;
    d->eof = true;
    d->bof = d->rows.empty();
    d->moved();
}

bool Query::eof() const { return !d->active || d->eof; }
bool Query::bof() const { return !d->active || d->bof; }
bool Query::isEmpty() const { return d->rows.empty(); }
int Query::recNo() const { return d->cur; }

void Query::setRecNo(int row)
{
    d->requireActive();
    d->checkBrowse();
    // A row outside the result is ignored without an error, and the cursor stays where it was.
    if (row < 0 || !d->ensureRow(row))
        return;
    d->cur = row;
    d->bof = d->eof = false;
    d->moved();
}

int Query::recordCount() const
{
    // Counting reads the rest of a streaming result; fetchedCount() gives the rows at hand without
    // doing so.
    d->fetchAll();
    return int(d->rows.size());
}

bool Query::locate(const QString& fieldName, const QVariant& value)
{
    d->requireActive();
    d->checkBrowse();
    const int column = fieldByName(fieldName).index();
    const FieldType type = d->fields[std::size_t(column)]->dataType();
    // The value is converted to the field's type first, so that the comparison is between like
    // kinds.
    const QVariant wanted = value.isNull() ? QVariant() : convertValue(type, value);
    // The search starts at row 0 wherever the cursor is, and may fetch rows up to the end. If
    // nothing matches, the cursor, bof and eof stay unchanged.
    for (int row = 0; d->ensureRow(row); ++row) {
        if (d->current(row, column) == wanted) {
            d->cur = row;
            d->bof = d->eof = false;
            d->moved();
            return true;
        }
    }
    return false;
}

QVariant Query::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(d->rows.size()) || fieldIndex < 0 || fieldIndex >= int(d->fields.size()))
        return {};
    return d->current(row, fieldIndex);
}

int Query::fetchedCount() const { return int(d->rows.size()); }
bool Query::canFetchMore() const { return d->streaming; }

void Query::fetchMore(int rows)
{
    if (d->streaming)
        d->fetchPage(std::max(rows, 1));
}

// --- editing

void Query::edit()
{
    d->requireActive();
    if (d->state != State::Browse)
        return;
    // With no record to edit, editing starts a new one, and the insert hooks run instead of the
    // edit hooks.
    if (d->rows.empty()) {
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    // Edits go to this copy, so the row itself is untouched until post() and cancel() only has to
    // clear it.
    d->editing = d->currentValues(d->cur);
    d->blobWritten.assign(d->fields.size(), false);
    d->state = State::Edit;
    emit stateChanged(d->state);
    if (afterEdit)
        afterEdit(*this);
}

void Query::insert()
{
    d->requireActive();
    d->checkBrowse();
    if (beforeInsert)
        beforeInsert(*this);
    // The new record takes the cursor's place, and place 0 when an empty result has cur at -1.
    d->beginInsert(d->cur < 0 ? 0 : std::size_t(d->cur));
}

void Query::append()
{
    d->requireActive();
    d->checkBrowse();
    // The new record must come after the last row of the result, so the rest is fetched before its
    // place is taken from rows.size().
    d->fetchAll();
    if (beforeInsert)
        beforeInsert(*this);
    d->beginInsert(d->rows.size());
}

void Query::post()
{
    during(Operation::Post, [&] {
        if (d->state != State::Edit && d->state != State::Insert)
            return;
        if (beforePost)
            beforePost(*this);
        // A row has at most one change. A new record gets an Inserted one, a row already changed
        // has its change updated, and an untouched row gets a Modified one that carries row.raw.
        RowRef& row = d->rows[std::size_t(d->cur)];
        if (d->state == State::Insert) {
            d->changes.push_back({UpdateKind::Inserted, d->editing, {}, nullptr, -1});
            // Rows point into changes, so its elements must keep their addresses as others are
            // added or removed.
            row.change = &d->changes.back();
        } else if (row.change) {
            row.change->values = d->editing;
            // An Inserted change stays Inserted when its record is edited again; only None becomes
            // Modified.
            if (row.change->kind == UpdateKind::None)
                row.change->kind = UpdateKind::Modified;
        } else {
            d->changes.push_back({UpdateKind::Modified, d->editing, {}, row.raw, -1});
            row.change = &d->changes.back();
        }
        d->editing.clear();
        d->state = State::Browse;
        emit stateChanged(d->state);
        emit recordChanged(d->cur);
        if (afterPost)
            afterPost(*this);
    });
}

void Query::cancel()
{
    if (d->state != State::Edit && d->state != State::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    // Kept because the state is back to Browse by the time the signals are chosen.
    const bool inserting = d->state == State::Insert;
    if (inserting) {
        // The record being inserted already has a row, which goes with it. Cancelling an append to
        // two rows erases row 2 and moves cur to min(2, 1) = 1; if it was the only row, cur
        // becomes -1.
        d->rows.erase(d->rows.begin() + d->cur);
        d->cur = std::min(d->cur, int(d->rows.size()) - 1);
    }
    d->editing.clear();
    d->state = State::Browse;
    if (inserting)
        emit rowsReset();
    emit stateChanged(d->state);
    emit recordChanged(d->cur);
    emit currentChanged(d->cur);
    if (afterCancel)
        afterCancel(*this);
}

void Query::deleteRecord()
{
    during(Operation::Delete, [&] {
        d->requireActive();
        // The record being inserted is stored nowhere: deleting it only drops it.
        if (d->state == State::Insert) {
            cancel();
            return;
        }
        // Drops a pending edit; in Browse this does nothing.
        cancel();
        if (d->rows.empty())
            throw stateError(QStringLiteral("Não há registro a excluir."));
        if (beforeDelete)
            beforeDelete(*this);
        const RowRef row = d->rows[std::size_t(d->cur)];
        if (row.change && row.change->kind == UpdateKind::Inserted) {
            // Never written: it simply goes.
            d->changes.remove_if([&](const RowChange& c) { return &c == row.change; });
        } else if (row.change) {
            // The change outlives its row and keeps the index the row had before the erase below.
            row.change->kind = UpdateKind::Deleted;
            row.change->position = d->cur;
        } else {
            d->changes.push_back({UpdateKind::Deleted, {}, {}, row.raw, d->cur});
        }
        d->rows.erase(d->rows.begin() + d->cur);
        // The cursor falls on the row that followed, or on the new last one: deleting row 0 of
        // three leaves cur at 0, and deleting row 2 leaves it at 1.
        d->cur = std::min(d->cur, int(d->rows.size()) - 1);
        d->eof = d->rows.empty();
        emit rowsReset();
        emit currentChanged(d->cur);
        if (afterDelete)
            afterDelete(*this);
        if (afterScroll)
            afterScroll(*this);
    });
}

} // namespace db
