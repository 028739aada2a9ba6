#include "db/Connection.h"

#include "db/ConnectionImpl.h"
#include "db/CursorStream.h"
#include "db/Field.h"
#include "db/PgResult.h"
#include "db/Query.h"
#include "db/QueryImpl.h"

#include <algorithm>
#include <stdexcept>

namespace db {
namespace {

void silentNotices(void*, const char*) {}

bool readsOnly(const Translation& t)
{
    return t.statements.size() == 1 && !t.commit && t.query;
}

} // namespace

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
                      QStringLiteral("ERROR:  55000: Os parâmetros não podem mudar com a conexão aberta."));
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
    d->conn = handle;
    d->owned = false;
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
        throw std::runtime_error("Não há sessão do banco de dados: o sistema hospedeiro ainda não entregou os "
                                 "parâmetros de conexão (SERVER NAME e USER NAME).");
    // The server name may be a whole connection string (hosts, TLS, target_session_attrs); the
    // credentials travel as values of their own, never pasted into it.
    const char* const keywords[] = {"dbname", "user", "password", "client_encoding",
                                    "fallback_application_name", nullptr};
    const char* const values[] = {server.constData(), user.constData(), password.constData(), "UTF8",
                                  "valna_grupos", nullptr};
    PGconn* c = PQconnectdbParams(keywords, values, 1);
    if (PQstatus(c) != CONNECTION_OK) {
        const DbError e = d->scrubbed(linkError(c));
        PQfinish(c);
        throw e;
    }
    PQsetNoticeProcessor(c, silentNotices, nullptr);
    d->conn = c;
    d->owned = true;
    m_inTransaction = false;
    try {
        if (afterConnect)
            afterConnect(*this);
    } catch (...) {
        PQfinish(c);
        d->conn = nullptr;
        d->owned = false;
        throw;
    }
}

void Connection::close()
{
    closeDatasets();
    d->active.reset();
    d->streaming = nullptr;
    if (d->owned && d->conn)
        PQfinish(d->conn);
    d->conn = nullptr;
    d->owned = false;
    m_inTransaction = false;
}

bool Connection::isConnected() const { return d->conn != nullptr; }
bool Connection::isAttached() const { return d->conn && !d->owned; }
PGconn* Connection::handle() const { return d->conn; }

void Connection::startTransaction()
{
    d->ensureConnected();
    if (m_inTransaction)
        throw DbError(QStringLiteral("25001"), QStringLiteral("ERROR:  25001: Já existe uma transação ativa."));
    d->finishActive();
    d->command("BEGIN");
    m_inTransaction = true;
}

void Connection::commit()
{
    if (!isConnected())
        return;
    d->finishActive();
    m_inTransaction = false;
    // COMMIT of a failed transaction block silently rolls back: say so instead.
    if (PQtransactionStatus(d->conn) == PQTRANS_INERROR) {
        d->command("ROLLBACK");
        throw DbError(QStringLiteral("25P02"),
                      QStringLiteral("ERROR:  25P02: A transação falhou e foi desfeita; nada foi gravado."));
    }
    if (PQtransactionStatus(d->conn) != PQTRANS_IDLE)
        d->command("COMMIT");
}

void Connection::rollback()
{
    if (!isConnected())
        return;
    d->finishActive();
    m_inTransaction = false;
    // A block's COMMIT may have ended the transaction already.
    if (PQtransactionStatus(d->conn) != PQTRANS_IDLE)
        d->command("ROLLBACK");
}

void Connection::closeDatasets()
{
    const std::vector<Query*> open = d->queries;
    for (Query* q : open)
        q->close();
}

void Connection::execute(const QString& oracleSql, const std::vector<const Param*>& params)
{
    d->ensureConnected();
    d->run(translateOracle(oracleSql), params);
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
    if (!conn)
        owner.open();
}

std::vector<EncodedParam> Connection::Impl::encode(const TranslatedStatement& s,
                                                   const std::vector<const Param*>& params) const
{
    std::vector<EncodedParam> out;
    for (const TranslatedParam& tp : s.params) {
        if (tp.literal) {
            out.push_back(encodeParam(FieldType::String, *tp.literal));
            continue;
        }
        const auto it = std::find_if(params.begin(), params.end(), [&](const Param* p) {
            return p->name().compare(tp.name, Qt::CaseInsensitive) == 0;
        });
        if (it == params.end())
            throw DbError(QStringLiteral("07002"),
                          QStringLiteral("ERROR:  07002: Parâmetro sem valor: :") + tp.name);
        out.push_back(encodeParam((*it)->dataType(), (*it)->value()));
    }
    return out;
}

void Connection::Impl::run(const Translation& t, const std::vector<const Param*>& params, RowSink* sink,
                           Query* q, long page)
{
    ensureConnected();
    finishActive();
    std::vector<std::vector<EncodedParam>> encoded;
    for (const TranslatedStatement& s : t.statements)
        encoded.push_back(encode(s, params));

    for (int attempt = 0;; ++attempt) {
        long delivered = 0;
        try {
            const PGTransactionStatusType status = PQtransactionStatus(conn);
            const bool savepoint = status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
            std::unique_ptr<RowStream> stream;
            if (sink && readsOnly(t))
                stream = std::make_unique<CursorStream>(conn, t.statements.front().sql.toUtf8(), encoded.front(),
                                                        savepoint, sink);
            else
                stream = std::make_unique<StatementBatch>(conn, t, encoded, savepoint, sink);
            const bool done = stream->pump(sink ? page : -1);
            delivered = stream->rowsDelivered();
            if (!done) {
                active = std::move(stream);
                streaming = q;
            }
            if (owner.m_inTransaction && PQtransactionStatus(conn) == PQTRANS_IDLE)
                owner.m_inTransaction = false;   // a block's COMMIT ended it
            return;
        } catch (const DbError& e) {
            const bool mayReconnect = e.connectionLost() && owned && owner.m_reconnectOnce
                                      && !owner.m_inTransaction && attempt == 0;
            if (!mayReconnect || !reconnect())
                throw scrubbed(e);
            // A read is repeated on the new session; a write may have been done before the link
            // went, so it is never repeated: its caller hears of the lost link.
            if (!readsOnly(t) || delivered > 0)
                throw scrubbed(e);
        }
    }
}

bool Connection::Impl::reconnect()
{
    PQreset(conn);
    if (PQstatus(conn) != CONNECTION_OK)
        return false;
    if (owner.afterConnect)
        owner.afterConnect(owner);
    return true;
}

DbError Connection::Impl::scrubbed(const DbError& e) const
{
    const QString password = owner.param(QStringLiteral("PASSWORD"));
    if (password.isEmpty() || !e.text().contains(password))
        return e;
    QString text = e.text();
    return DbError(e.sqlState(), text.replace(password, QStringLiteral("********")));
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
    PgResult r(PQexec(conn, sql));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw scrubbed(PQstatus(conn) == CONNECTION_BAD ? linkError(conn) : resultError(r.get()));
}

void Connection::Impl::atomically(const std::function<void()>& work)
{
    ensureConnected();
    finishActive();
    const bool nested = PQtransactionStatus(conn) != PQTRANS_IDLE;
    command(nested ? "SAVEPOINT valna_apply" : "BEGIN");
    try {
        work();
    } catch (...) {
        if (PQstatus(conn) == CONNECTION_OK)
            PgResult(PQexec(conn, nested ? "ROLLBACK TO SAVEPOINT valna_apply; RELEASE SAVEPOINT valna_apply"
                                         : "ROLLBACK"));
        throw;
    }
    command(nested ? "RELEASE SAVEPOINT valna_apply" : "COMMIT");
}

// --- Transaction

Transaction::Transaction(Connection& c) : m_conn(c)
{
    if (!c.inTransaction()) {
        c.startTransaction();
        m_started = true;
    }
}

Transaction::~Transaction()
{
    if (m_started && !m_done) {
        try {
            m_conn.rollback();
        } catch (...) {
            // The error that brought us here is the one to report.
        }
    }
}

void Transaction::commit()
{
    if (m_started && !m_done)
        m_conn.commit();
    m_done = true;
}

} // namespace db
