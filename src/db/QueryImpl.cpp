/*
 * Keeps the rows of an open dataset, fetches more as they are needed and writes changes through
 * update statements. describe() sets up the columns and must come before addRows(), which appends
 * rows to the store it replaced. A row entry points to stored data, to a change record or to both,
 * and values are decoded when asked for. current() and asRead() choose between these sources, and
 * runUpdate() binds their results as new and old values. Failures are thrown to the caller.
 */
#include "db/QueryImpl.h"

#include "db/ConnectionImpl.h"
#include "db/DbError.h"
#include "db/UpdateSql.h"
#include "db/ValueCodec.h"

#include <algorithm>

namespace db {
namespace {

// Rows fetched when a walk passes the last row read: as many as were read already, from 1,000
// up to 10,000, so that a long walk takes few round trips and a short one reads little.
constexpr long kPage = 1000;
constexpr long kLongWalkPage = 10000;

} // namespace

DbError stateError(const QString& text)
{
    return DbError(QStringLiteral("HY010"), text);
}

// A field keeps its object (and display format and label) when the query opens again with a
// column of the same name, so that those who hold it may keep it, as persistent fields.
void Query::Impl::describe(const PGresult* r)
{
    const int n = PQnfields(r);
    store = RowStore(n);
    // The old fields are set aside so that the name search below meets only columns of the new
    // result. Those not taken over are destroyed on return.
    std::vector<std::unique_ptr<Field>> previous = std::move(fields);
    fields.clear();
    oids.clear();
    for (int c = 0; c < n; ++c) {
        const Oid oid = PQftype(r, c);
        const FieldType type = fieldTypeOf(oid);
        // A repeated column name gets a suffix, as the host's driver named it: NOME, NOME_1.
        const QString base = oracleFieldName(QString::fromUtf8(PQfname(r, c)));
        QString name = base;
        // Three columns NOME become NOME, NOME_1 and NOME_2.
        for (int k = 1; q.findField(name); ++k)
            name = base + QStringLiteral("_%1").arg(k);
        // The declared length of a text column (typmod less the 4-byte header); none for others.
        const int size = type == FieldType::String && PQfmod(r, c) > 4 ? PQfmod(r, c) - 4 : 0;
        oids.push_back(oid);
        // A field taken over leaves a null pointer behind in previous, hence the test of f.
        const auto kept = std::find_if(previous.begin(), previous.end(), [&](const auto& f) {
            return f && f->fieldName().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (kept != previous.end()) {
            (*kept)->m_index = c;
            (*kept)->m_type = type;
            (*kept)->m_size = size;
            fields.push_back(std::move(*kept));
        } else {
            fields.push_back(std::unique_ptr<Field>(new Field(&q, c, name, type, size)));
        }
    }
}

void Query::Impl::addRows(const PGresult* r)
{
    for (int i = 0, n = PQntuples(r); i < n; ++i)
        rows.push_back({store.append(r, i), nullptr});
}

// For a stream finished from outside fetchPage(). A repeated call does nothing, so rowsReset is
// emitted once per stream.
void Query::Impl::streamEnded()
{
    if (!streaming)
        return;
    streaming = false;
    emit q.rowsReset();
}

// SQL NULL becomes an invalid QVariant. Nothing is cached: each call decodes again, by the column
// types of the last describe().
QVariant Query::Impl::decode(const char* raw, int column) const
{
    if (store.isNull(raw, column))
        return {};
    return decodeValue(fields[std::size_t(column)]->dataType(), oids[std::size_t(column)], store.value(raw, column));
}

// The order of the tests matters: the editing buffer hides the change record, which hides the
// stored row. An entry with neither pointer, as beginInsert() makes, reads as null.
QVariant Query::Impl::current(int row, int column) const
{
    if ((state == State::Edit || state == State::Insert) && row == cur)
        return editing[std::size_t(column)];
    const RowRef& r = rows[std::size_t(row)];
    if (r.change)
        return r.change->values[std::size_t(column)];
    return r.raw ? decode(r.raw, column) : QVariant();
}

// Passes over the values and the editing buffer, so pending edits never show. The stored row wins
// over settled, and an inserted row, with neither, gives null.
QVariant Query::Impl::asRead(const RowRef& row, int column) const
{
    if (!row.change)
        return row.raw ? decode(row.raw, column) : QVariant();
    if (row.change->raw)
        return decode(row.change->raw, column);
    return row.change->settled.empty() ? QVariant() : row.change->settled[std::size_t(column)];
}

std::vector<QVariant> Query::Impl::currentValues(int row) const
{
    std::vector<QVariant> out;
    for (int c = 0; c < int(fields.size()); ++c)
        out.push_back(current(row, c));
    return out;
}

// Writes to the editing buffer alone; the row and its change record stay as they are. Listeners
// are told after the value is in place.
void Query::Impl::setField(int column, const QVariant& v)
{
    if (state != State::Edit && state != State::Insert)
        throw DbError(QStringLiteral("HY010"),
                      QStringLiteral("A consulta não está em edição nem em inclusão."));
    Field& f = *fields[std::size_t(column)];
    editing[std::size_t(column)] = convertValue(f.dataType(), v);
    if (f.dataType() == FieldType::Blob)
        blobWritten[std::size_t(column)] = true;
    emit q.fieldChanged(&f);
    emit q.recordChanged(cur);
}

void Query::Impl::requireActive() const
{
    if (!active)
        throw DbError(QStringLiteral("HY010"), QStringLiteral("A consulta não está aberta."));
}

void Query::Impl::fetchPage(long n)
{
    during(Operation::Fetch, [&] {
        if (!streaming)
            return;
        bool done = true;
        try {
            done = q.m_conn.d->fetch(&q, n);
        } catch (...) {
            // The rows read so far stay; no more will come.
            streaming = false;
            emit q.rowsReset();
            throw;
        }
        // Cleared before the signal, so that a slot already sees whether more rows can come.
        if (done)
            streaming = false;
        emit q.rowsReset();
    });
}

void Query::Impl::fetchAll() { fetchPage(-1); }

bool Query::Impl::ensureRow(int row)
{
    // Going from 1,000 rows to row 5,000 takes full pages of 1,000, 2,000 and 4,000. The loop ends
    // when the row is there or the stream is over, and a failed fetch throws out of it.
    while (row >= int(rows.size()) && streaming)
        fetchPage(std::clamp(long(rows.size()), kPage, kLongWalkPage));
    return row >= 0 && row < int(rows.size());
}

void Query::Impl::moved()
{
    emit q.currentChanged(cur);
    if (q.afterScroll)
        q.afterScroll(q);
}

void Query::Impl::checkBrowse()
{
    if (state == State::Edit || state == State::Insert)
        q.post();
}

void Query::Impl::beginInsert(std::size_t at)
{
    // An empty entry holds the place: inserting at 2 among five rows moves the old rows 2 to 4 to
    // 3 to 5. The values live in the editing buffer, so buffer and state must be set before the
    // signals make anyone read the row. afterInsert comes last and can already write fields.
    rows.insert(rows.begin() + std::ptrdiff_t(at), RowRef{});
    cur = int(at);
    editing.assign(fields.size(), QVariant());
    blobWritten.assign(fields.size(), false);
    state = State::Insert;
    bof = eof = false;
    emit q.rowsReset();
    emit q.stateChanged(state);
    emit q.currentChanged(cur);
    if (q.afterInsert)
        q.afterInsert(q);
}

// Rows point into both the store and the change list, so the three are emptied together. Fields
// stay, for describe() to take over at the next open.
void Query::Impl::clearResult()
{
    rows.clear();
    changes.clear();
    store = RowStore();
    editing.clear();
    streaming = false;
    cur = -1;
    bof = eof = true;
}

std::vector<const Param*> Query::Impl::paramList() const
{
    std::vector<const Param*> out;
    for (const auto& p : params)
        out.push_back(p.get());
    return out;
}

namespace {

const QStringList& statementOf(const UpdateSql& u, UpdateSql::Kind kind)
{
    switch (kind) {
    case UpdateSql::Kind::Insert: return u.insertSql;
    case UpdateSql::Kind::Modify: return u.modifySql;
    case UpdateSql::Kind::Delete: break;
    }
    return u.deleteSql;
}

} // namespace

void Query::Impl::runUpdate(const UpdateSql& u, UpdateSql::Kind kind, const std::vector<QVariant>& values,
                            const std::vector<QVariant>& old)
{
    const QString text = statementOf(u, kind).join(QLatin1Char('\n'));
    // A kind without a statement is skipped silently: nothing is written and no conflict is
    // raised.
    if (text.trimmed().isEmpty())
        return;
    std::vector<Param> bound;
    for (const QString& name : parameterNames(text)) {
        Field* f = q.findField(name);
        // A column's own name wins: with a column OLD_NOME, :OLD_NOME binds its new value.
        // Otherwise the four-character prefix is cut and NOME's value as read is bound.
        const bool isOld = !f && name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        if (isOld)
            f = q.findField(name.mid(4));
        if (!f)
            throw DbError(QStringLiteral("07002"),
                          QStringLiteral("Parâmetro sem campo correspondente: :") + name);
        Param p(name);
        p.setDataType(f->dataType());
        p.setValue((isOld ? old : values)[std::size_t(f->index())]);
        bound.push_back(p);
    }
    // Pointers are taken only once bound is complete, since a push_back may move its elements.
    std::vector<const Param*> ptrs;
    for (const Param& p : bound)
        ptrs.push_back(&p);
    const std::shared_ptr<const Translation> t = q.m_conn.d->translations.of(text);
    // If another session changed the row, a WHERE on :OLD_ values can match 0 rows; a key that is
    // not unique can match 2. Both end in UpdateConflict, which inside applyUpdates() undoes the
    // whole apply.
    const long touched = q.m_conn.d->run(*t, ptrs);
    // A block or a call says nothing of the rows it wrote; a statement of its own does.
    if (t->write && touched != 1)
        throw UpdateConflict(kind, touched, t->statements.front().sql);
}

namespace {

// None would also come out as Modify, so callers must filter it first, as applyUpdates() does.
UpdateSql::Kind writeKind(Query::UpdateKind kind)
{
    return kind == Query::UpdateKind::Inserted  ? UpdateSql::Kind::Insert
           : kind == Query::UpdateKind::Deleted ? UpdateSql::Kind::Delete
                                                : UpdateSql::Kind::Modify;
}

} // namespace

void Query::Impl::applyChange(const RowChange& c)
{
    std::vector<QVariant> old;
    // The temporary entry lets asRead() serve a deleted row too, which has no place in rows. The
    // const_cast only fits the pointer type; asRead() changes nothing.
    for (int col = 0; col < int(fields.size()); ++col)
        old.push_back(asRead(RowRef{c.raw, const_cast<RowChange*>(&c)}, col));
    const UpdateSql::Kind kind = writeKind(c.kind);
    // A deletion binds the values as read to plain :FIELD names too. If a key was edited from 10
    // to 12 before the row was deleted, the DELETE must look for 10.
    runUpdate(*q.m_update, kind, kind == UpdateSql::Kind::Delete ? old : c.values, old);
}

// Writes the current record at once, including edits not yet posted, and leaves the cache as it
// is. Here :FIELD has the current values even for a deletion, unlike in applyChange().
void Query::Impl::applyCurrent(const UpdateSql& u, UpdateSql::Kind kind)
{
    requireActive();
    if (cur < 0)
        throw DbError(QStringLiteral("HY010"), QStringLiteral("Não há registro corrente."));
    std::vector<QVariant> old;
    for (int col = 0; col < int(fields.size()); ++col)
        old.push_back(asRead(rows[std::size_t(cur)], col));
    runUpdate(u, kind, currentValues(cur), old);
}

} // namespace db
