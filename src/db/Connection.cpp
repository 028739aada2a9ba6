#include "db/Connection.h"

#include "db/ConnectionImpl.h"
#include "db/CursorStream.h"
#include "db/Field.h"
#include "db/PgResult.h"
#include "db/PreparedStatements.h"
#include "db/Query.h"
#include "db/QueryImpl.h"

#include <QHash>
#include <algorithm>

namespace db {
namespace {

void silentNotices(void*, const char*) {}

} // namespace

bool readsOnly(const Translation& t)
{
    return t.statements.size() == 1 && !t.commit && t.query;
}

Connection::Connection(const QString& databaseName, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(*this)), m_databaseName(databaseName)
{
}

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
        // Nothing can be reported from a destructor.
    }
    for (Query* q : d->queries)
        q->d->connectionGone = true;
}

void Connection::setParams(const QStringList& params)
{
    if (isConnected())
        throw DbError(QStringLiteral("55000"),
                      QStringLiteral("Os parâmetros não podem mudar com a conexão aberta."));
    m_params = params;
}

QString Connection::param(const QString& name) const
{
    for (const QString& line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void Connection::attach(PGconn* handle)
{
    close();
    d->session = SessionHandle::borrowed(handle);
}

void Connection::detach() { close(); }

void Connection::open()
{
    if (isConnected())
        return;
    const QByteArray server = param(QStringLiteral("SERVER NAME")).toUtf8();
    const QByteArray user = param(QStringLiteral("USER NAME")).toUtf8();
    const QByteArray password = param(QStringLiteral("PASSWORD")).toUtf8();
    // Without them libpq would pick a database, a login and a password of its own (environment
    // variables, ~/.pgpass, the default socket): a session the host never handed over.
    if (server.trimmed().isEmpty() || user.trimmed().isEmpty())
        throw core::Error("Não há sessão do banco de dados: o sistema hospedeiro ainda não entregou os "
                          "parâmetros de conexão (SERVER NAME e USER NAME).");
    // The server name may be a whole connection string (hosts, TLS, target_session_attrs); the
    // credentials travel as values of their own, never pasted into it.
    const char* const keywords[] = {"dbname", "user", "password", "client_encoding",
                                    "fallback_application_name", nullptr};
    const char* const values[] = {server.constData(), user.constData(), password.constData(), "UTF8",
                                  "valna_grupos", nullptr};
    during(Operation::Connect, [&] {
        OwnedSession c(PQconnectdbParams(keywords, values, 1));
        if (PQstatus(c.get()) != CONNECTION_OK)
            throw d->scrubbed(linkError(c.get()));
        PQsetNoticeProcessor(c.get(), silentNotices, nullptr);
        d->session = SessionHandle(std::move(c));
        m_inTransaction = false;
        try {
            if (afterConnect)
                afterConnect(*this);
        } catch (...) {
            d->session = {};
            throw;
        }
    });
}

void Connection::close()
{
    closeDatasets();
    d->active.reset();
    d->streaming = nullptr;
    d->session = {};
    m_inTransaction = false;
}

bool Connection::isConnected() const { return bool(d->session); }
bool Connection::isAttached() const { return d->session && !d->session.owns(); }
PGconn* Connection::handle() const { return d->conn(); }

void Connection::startTransaction()
{
    during(Operation::StartTransaction, [&] {
        d->ensureConnected();
        if (m_inTransaction)
            throw DbError(QStringLiteral("25001"), QStringLiteral("Já existe uma transação ativa."));
        d->finishActive();
        d->dropKept();
        d->command("BEGIN");
        m_inTransaction = true;
    });
}

void Connection::commit()
{
    during(Operation::Commit, [&] {
        if (!isConnected())
            return;
        d->finishActive();
        m_inTransaction = false;
        // COMMIT of a failed transaction block silently rolls back: say so instead.
        if (PQtransactionStatus(d->conn()) == PQTRANS_INERROR) {
            d->dropKept();
            d->command("ROLLBACK");
            throw DbError(QStringLiteral("25P02"),
                          QStringLiteral("A transação falhou e foi desfeita; nada foi gravado."));
        }
        // A block's COMMIT may have ended the transaction already: what was kept for the
        // commit then runs by itself.
        d->commitWithKept(PQtransactionStatus(d->conn()) != PQTRANS_IDLE);
    });
}

void Connection::rollback()
{
    during(Operation::Rollback, [&] {
        if (!isConnected())
            return;
        d->finishActive();
        m_inTransaction = false;
        d->dropKept();
        // A block's COMMIT may have ended the transaction already.
        if (PQtransactionStatus(d->conn()) != PQTRANS_IDLE)
            d->command("ROLLBACK");
    });
}

void Connection::executeAtCommit(const QString& oracleSql, const std::vector<const Param*>& params)
{
    if (!m_inTransaction) {
        execute(oracleSql, params);
        return;
    }
    during(Operation::Execute, [&] {
        const std::shared_ptr<const Translation> t = d->translations.of(oracleSql);
        for (const TranslatedStatement& s : t->statements) {
            d->atCommit.statements.push_back(s);
            d->atCommitParams.push_back(d->encode(s, params));
        }
    });
}

void Connection::closeDatasets()
{
    const std::vector<Query*> open = d->queries;
    for (Query* q : open)
        q->close();
}

void Connection::execute(const QString& oracleSql, const std::vector<const Param*>& params)
{
    during(Operation::Execute, [&] {
        d->ensureConnected();
        d->run(*d->translations.of(oracleSql), params);
    });
}

void Connection::registerQuery(Query* q) { d->queries.push_back(q); }

void Connection::unregisterQuery(Query* q)
{
    d->dropActive(q);
    std::erase(d->queries, q);
}

// --- Impl

void Connection::Impl::ensureConnected()
{
    if (!session)
        owner.open();
}

std::vector<EncodedParam> Connection::Impl::encode(const TranslatedStatement& s,
                                                   const std::vector<const Param*>& params) const
{
    // A statement of many parameters (rows of a multi-row insert) finds them by a table made
    // once instead of a search each; the first of a name is the one bound either way.
    constexpr std::size_t kSearchedAtMost = 32;
    QHash<QString, const Param*> byName;
    if (params.size() > kSearchedAtMost)
        for (const Param* p : params)
            if (const QString key = p->name().toUpper(); !byName.contains(key))
                byName.insert(key, p);
    const auto find = [&](const QString& name) -> const Param* {
        if (!byName.isEmpty())
            return byName.value(name.toUpper());
        const auto it = std::find_if(params.begin(), params.end(), [&](const Param* p) {
            return p->name().compare(name, Qt::CaseInsensitive) == 0;
        });
        return it == params.end() ? nullptr : *it;
    };
    std::vector<EncodedParam> out;
    for (const TranslatedParam& tp : s.params) {
        if (tp.literal) {
            out.push_back(encodeParam(FieldType::String, *tp.literal));
            continue;
        }
        const Param* p = find(tp.name);
        if (!p)
            throw DbError(QStringLiteral("07002"),
                          QStringLiteral("Parâmetro sem valor: :") + tp.name);
        out.push_back(encodeParam(p->dataType(), p->value()));
    }
    return out;
}

long Connection::Impl::run(const Translation& t, const std::vector<const Param*>& params, RowSink* sink,
                           Query* q, long page, const ReadOnlyRun& readOnly)
{
    // A block, a COMMIT or a statement that is no query could end the read-only block (or the
    // caller's transaction) from inside: only a single query runs read-only.
    if (readOnly.on && !readsOnly(t))
        throw DbError(QStringLiteral("25006"),
                      QStringLiteral("Só uma consulta (SELECT) pode rodar sem poder alterar dados."))
            .withStatement(t.text());
    ensureConnected();
    finishActive();
    std::vector<std::vector<EncodedParam>> encoded;
    for (const TranslatedStatement& s : t.statements)
        encoded.push_back(encode(s, params));
    std::vector<RowSink*> sinks(t.statements.size());
    if (sink && !sinks.empty())
        sinks.back() = sink;
    const bool throughCursor = sink && readsOnly(t) && !(q && q->fewRows());
    return attempt(t, readsOnly(t), sink ? page : -1, q, [&](bool savepoint) -> std::unique_ptr<RowStream> {
        if (throughCursor)
            return std::make_unique<CursorStream>(conn(), t.statements.front().sql.toUtf8(), encoded.front(),
                                                  savepoint, sink, readOnly);
        return std::make_unique<StatementBatch>(conn(), t, encoded, savepoint, sinks, readOnly);
    });
}

long Connection::Impl::attempt(const Translation& t, bool reads, long page, Query* q,
                               const std::function<std::unique_ptr<RowStream>(bool savepoint)>& start)
{
    for (int attempt = 0;; ++attempt) {
        std::unique_ptr<RowStream> stream;
        try {
            const PGTransactionStatusType status = PQtransactionStatus(conn());
            stream = start(status == PQTRANS_INTRANS || status == PQTRANS_INERROR);
            const bool done = stream->pump(page);
            const long touched = stream->rowsTouched();
            if (!done) {
                active = std::move(stream);
                streaming = q;
            }
            noteCommitted();
            return touched;
        } catch (const DbError& raised) {
            // A batch tells which of its statements failed; a single one is the statement.
            const DbError e = t.statements.size() == 1 ? raised.withStatement(t.statements.front().sql) : raised;
            // Rows a reader already has would come twice from a second run.
            const long delivered = stream ? stream->rowsDelivered() : 0;
            // A statement kept on the server went stale: reads, or a single statement that failed
            // whole, run again unnamed.
            if (dynamic_cast<const StaleStatement*>(&raised) && (reads || t.statements.size() == 1) && delivered == 0
                && attempt == 0)
                continue;
            const bool mayReconnect = e.connectionLost() && session.owns() && owner.m_reconnectOnce
                                      && !owner.m_inTransaction && attempt == 0;
            if (!mayReconnect || !reconnect())
                throw scrubbed(e);
            // A read is repeated on the new session; a write may have been done before the link
            // went, so it is never repeated: its caller hears of the lost link.
            if (!reads || delivered > 0)
                throw scrubbed(e);
        }
    }
}

void Connection::Impl::noteCommitted()
{
    if (owner.m_inTransaction && PQtransactionStatus(conn()) == PQTRANS_IDLE)
        owner.m_inTransaction = false;
}

bool Connection::Impl::reconnect()
{
    PQreset(conn());
    if (PQstatus(conn()) != CONNECTION_OK)
        return false;
    if (owner.afterConnect)
        owner.afterConnect(owner);
    return true;
}

DbError Connection::Impl::scrubbed(const DbError& e) const
{
    return e.without(owner.param(QStringLiteral("PASSWORD")));
}

bool Connection::Impl::fetch(Query* q, long rows)
{
    if (!active || streaming != q)
        return true;
    bool done = true;
    try {
        done = active->pump(rows);
    } catch (...) {
        active.reset();
        streaming = nullptr;
        throw;
    }
    if (done) {
        active.reset();
        streaming = nullptr;
    }
    return done;
}

void Connection::Impl::finishActive()
{
    if (!active)
        return;
    Query* q = streaming;
    try {
        fetch(q, -1);
    } catch (...) {
        // The rows stop where the failure came; the statement that needed the session hears of it.
        q->d->streamEnded();
        throw;
    }
    q->d->streamEnded();
}

void Connection::Impl::dropActive(Query* q)
{
    if (!active || streaming != q)
        return;
    std::unique_ptr<RowStream> stream = std::move(active);
    streaming = nullptr;
    try {
        stream->abandon();
    } catch (const DbError&) {
        // Rows nobody will read: their failure does not concern the one who closed them, and
        // a lost link shows at the next statement.
    }
}

void Connection::Impl::command(const char* sql)
{
    PgResult r(PQexec(conn(), sql));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw scrubbed((PQstatus(conn()) == CONNECTION_BAD ? linkError(conn()) : resultError(r.get()))
                           .withStatement(QString::fromLatin1(sql)));
}

void Connection::Impl::dropKept()
{
    atCommit.statements.clear();
    atCommitParams.clear();
}

void Connection::Impl::commitWithKept(bool open)
{
    Translation kept;
    std::swap(kept, atCommit);
    std::vector<std::vector<EncodedParam>> params;
    std::swap(params, atCommitParams);
    if (kept.statements.empty()) {
        if (open)
            command("COMMIT");
        return;
    }
    // No savepoint of their own: a failure undoes the whole transaction anyway.
    if (open) {
        kept.statements.push_back({QStringLiteral("COMMIT"), {}});
        params.emplace_back();
    }
    try {
        StatementBatch(conn(), kept, params, false, {}).finish();
    } catch (const DbError& e) {
        // A kept statement failed and the COMMIT after it never ran: the transaction goes.
        if (PQstatus(conn()) == CONNECTION_OK && PQtransactionStatus(conn()) != PQTRANS_IDLE)
            PgResult(PQexec(conn(), "ROLLBACK"));
        throw scrubbed(e);
    }
}

void Connection::Impl::atomically(const std::function<void()>& work)
{
    ensureConnected();
    finishActive();
    const bool nested = PQtransactionStatus(conn()) != PQTRANS_IDLE;
    command(nested ? "SAVEPOINT valna_apply" : "BEGIN");
    try {
        work();
    } catch (...) {
        if (PQstatus(conn()) == CONNECTION_OK)
            PgResult(PQexec(conn(), nested ? "ROLLBACK TO SAVEPOINT valna_apply; RELEASE SAVEPOINT valna_apply"
                                         : "ROLLBACK"));
        throw;
    }
    command(nested ? "RELEASE SAVEPOINT valna_apply" : "COMMIT");
}

} // namespace db
