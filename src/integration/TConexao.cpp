/*
 * Carries one document to the outside service: finds the API and resource in the configuration
 * tables, sends the document and logs the result, or queues it for later. The question whether a
 * resource is on, the service name and the queueing use m_dataBase; the API data, the sequence and
 * the log of an exchange use the link's own session. RecursoHabilitado must come before
 * queueDocument, which needs the resource it leaves in m_enabled. RequestJson and
 * RegistraNaoGravado both log through writeLog, which settles the queued row when m_queued is set
 * and adds a new row otherwise.
 */
#include "integration/TConexao.h"

#include "core/Error.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "integration/AnswerContract.h"
#include "integration/ExchangeLog.h"
#include "integration/HttpClient.h"
#include "integration/ServiceLink.h"
#include "integration/TextCut.h"

#include <stdexcept>

namespace integration {

// Each thread has its own pointer, so an exchange on one thread does not show on another. It owns
// nothing: Publication::post sets it to a local object and clears it on the way out.
thread_local TConexao* Conexao = nullptr;

namespace {

const QString kLogSequence = QStringLiteral("valna_mat.sq_integracao_log");
// The code a queued document's refusal is logged under, whatever the HTTP status said.
constexpr int kRefusedQueued = 400;

// Tables, join and conditions shared by the lookups of a resource under an API whose name
// contains the given one and whose URL is set; the caller adds the resource's own condition.
const QStringList kResourceOfApi = {
    QStringLiteral("  FROM VALNA_MAT.integracao_recurso ir, VALNA_MAT.integracao_api ia"),
    QStringLiteral(" WHERE ir.id_integracao_api = ia.id_integracao_api"),
    QStringLiteral("   AND upper(ia.nome) LIKE '%' || upper(:nomeApi) || '%'"),
    // A blank URL is no URL: the publication is off, as with a null one.
    QStringLiteral("   AND LENGTH(TRIM(ia.url)) > 0"),
};

// An empty result means the kind has no request to make, and RequestJson then sends nothing.
QByteArray httpMethod(OperationKind kind)
{
    switch (kind) {
    case OperationKind::Insert: return "POST";
    case OperationKind::Update: return "PUT";
    case OperationKind::Delete: return "DELETE";
    default:                    return {};
    }
}

} // namespace

struct TConexao::Api {
    QString url;
    QString user;
    QString password;
};

// The link opens its session and makes its HTTP client here, so construction itself raises when
// the session cannot be opened. Both are kept as references, and the link must outlive this
// object.
TConexao::TConexao(db::Connection& dataBase, ServiceLink& link, QObject* parent)
    : QObject(parent), m_dataBase(dataBase), m_conexao(link.session()), m_http(link.http())
{
}

TConexao::~TConexao() = default;

bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso)
{
    const std::unique_ptr<db::Query> q = enabledLookup(ANomeApi, ANomeRecurso);
    q->open();
    return enabledBy(*q);
}

// Opens the caller's query together with the question, so its parameters must be bound beforehand.
// It is left for the caller to read and close, even when the answer is no. An error does not tell
// which of the two failed.
bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso, db::Query& alongside)
{
    const std::unique_ptr<db::Query> q = enabledLookup(ANomeApi, ANomeRecurso);
    db::Query::openTogether({q.get(), &alongside});
    return enabledBy(*q);
}

// The API name is matched by containment, so "Brevimar" also finds "BrevimarWebhooks" and several
// rows may come back. The sort makes the row enabledBy reads the one with the lowest API id.
std::unique_ptr<db::Query> TConexao::enabledLookup(const QString& ANomeApi, const QString& ANomeRecurso) const
{
    auto q = std::make_unique<db::Query>(m_dataBase);
    q->setFewRows(true);
    q->setSql(QStringList{QStringLiteral("SELECT ir.id_integracao_recurso, ia.entrega_posterior")} + kResourceOfApi
              + QStringList{QStringLiteral("   AND upper(ir.nome_recurso) = upper(:NomeRecurso)"),
                            QStringLiteral(" ORDER BY ia.id_integracao_api")});
    q->paramByName(QStringLiteral("nomeApi")).setAsString(ANomeApi);
    q->paramByName(QStringLiteral("NomeRecurso")).setAsString(ANomeRecurso);
    return q;
}

bool TConexao::enabledBy(db::Query& lookup)
{
    // Cleared first, so that a negative answer does not leave the resource of an earlier question
    // in place for queueDocument.
    m_enabled.reset();
    if (!lookup.isEmpty())
        m_enabled = EnabledResource{lookup.fieldByName(QStringLiteral("id_integracao_recurso")).asFloat(),
                                    lookup.fieldByName(QStringLiteral("entrega_posterior")).asFloat() == 1};
    return m_enabled.has_value();
}

void TConexao::queueDocument(const QString& AMetodoLog, const QString& Aid_integracao, const Json& AJson)
{
    // The row's resource id comes only from a positive RecursoHabilitado, so there is nothing to
    // file the document under without one.
    if (!m_enabled)
        throw core::Error(QStringLiteral("Nenhum recurso habilitado para enfileirar o documento."));
    // Written on m_dataBase, not on the own session, so the queued row shares the fate of the
    // caller's transaction. The answer and message stay empty because no exchange has taken place.
    ExchangeLog(m_dataBase).queue(m_enabled->id,
                                  {logWord(RetornaTipoOperacao(AMetodoLog)), Aid_integracao,
                                   ExchangeStatus::queued(), compactJson(AJson), {}, {}});
}

// Raises here the failure writeLog kept back, so whoever delivers a queued document must ask after
// the exchange. False means no outcome was logged, as when RequestJson returns early for an API
// without a URL.
bool TConexao::queuedOutcomeWritten() const
{
    if (m_queuedOutcomeFailure)
        std::rethrow_exception(m_queuedOutcomeFailure);
    return m_queuedOutcomeWritten;
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso)
{
    db::Query q(m_dataBase);
    q.setFewRows(true);
    q.setSql(QStringList{QStringLiteral("SELECT ir.stored_procedure Servico")} + kResourceOfApi
             + QStringList{QStringLiteral("   AND upper(ir.nome_recurso) = upper(:NomeRecurso)")});
    q.paramByName(QStringLiteral("nomeApi")).setAsString(ANomeApi);
    q.paramByName(QStringLiteral("NomeRecurso")).setAsString(ANomeRecurso);
    q.open();
    // Without a configured row the resource's own name serves as the service name;
    // RetornaNomeRecurso falls back the same way in the other direction.
    return q.isEmpty() ? ANomeRecurso : q.fieldByName(QStringLiteral("Servico")).asString();
}

// On the own session, like the sequence: the log of an exchange needs nothing of the host's
// session, which may be gone by then.
QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& ANomeServico)
{
    db::Query q(m_conexao);
    q.setFewRows(true);
    q.setSql(QStringList{QStringLiteral("SELECT ir.nome_recurso Recurso")} + kResourceOfApi
             + QStringList{QStringLiteral("   AND upper(ir.stored_procedure) = upper(:NomeServico)")});
    q.paramByName(QStringLiteral("nomeApi")).setAsString(ANomeApi);
    q.paramByName(QStringLiteral("NomeServico")).setAsString(ANomeServico);
    q.open();
    return q.isEmpty() ? ANomeServico : q.fieldByName(QStringLiteral("Recurso")).asString();
}

// Deletion and insertion have words of their own; every other text, the empty one included,
// becomes "update".
QString TConexao::RetornaOperacao(const QString& AOperacao)
{
    switch (RetornaTipoOperacao(AOperacao)) {
    case OperationKind::Delete: return QStringLiteral("delete");
    case OperationKind::Insert: return QStringLiteral("insert");
    default:                    return QStringLiteral("update");
    }
}

// Builds only the head; Publication::post adds "dados" to it afterwards. The id goes through
// jsonNumber instead of being stored as text.
Json TConexao::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                               const QString& Aid_integracao)
{
    Json head = Json::object();
    head["documento"] = ADocumento.toStdString();
    head["operacao"] = AOperacao.toStdString();
    head["id_integracao"] = jsonNumber(Aid_integracao);
    return head;
}

// Gives a local failure the status and message fields expected of the service's answers. The
// errorCode is fixed, so a 403 shows its number only in the message.
QString TConexao::RetornaJsonErro(const QString& mensagem)
{
    Json erro = Json::object();
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = mensagem.toStdString();
    return compactJson(erro);
}

double TConexao::RetornaSequencia(const QString& nome)
{
    const QString trimmed = nome.trimmed();
    try {
        db::Query q(m_conexao);
        q.setFewRows(true);
        // A sequence name cannot be a bind parameter, so it is joined into the statement and must
        // be a plain identifier.
        q.setSqlText(QStringLiteral("SELECT ") + trimmed + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const std::exception&) {
        throw core::Error("Sequence " + trimmed + " não existe!");
    }
}

// Unlike the resource lookups, this wants the whole API name, ignoring case. One trailing slash is
// dropped from the URL because RequestJson adds its own: "base/" becomes "base". No row gives
// nullopt.
std::optional<TConexao::Api> TConexao::apiData(const QString& ANomeApi)
{
    db::Query q(m_conexao);
    q.setFewRows(true);
    q.setSql({
        QStringLiteral("SELECT id_integracao_api, nome,"),
        QStringLiteral("       CASE WHEN url LIKE '%/' THEN SUBSTR(url, 1, LENGTH(url) - 1) ELSE url END url,"),
        QStringLiteral("       TRIM(usuario) usuario, TRIM(senha) senha"),
        QStringLiteral("  FROM VALNA_MAT.integracao_api"),
        QStringLiteral(" WHERE upper(nome) = :nome_api"),
    });
    q.paramByName(QStringLiteral("nome_api")).setAsString(ANomeApi.toUpper());
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return Api{q.fieldByName(QStringLiteral("url")).asString(),
               q.fieldByName(QStringLiteral("usuario")).asString(),
               q.fieldByName(QStringLiteral("senha")).asString()};
}

// An answer in the expected form and an HTTP error status are logged and returned as text; any
// other failure is logged and raised as core::Error. The caller must handle both ways.
QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao,
                              const QString& AServico, const QString& Aid_integracao,
                              const Json& AJson, int& AStatusCode, const QString& AMetodoLog,
                              const QString& AJsonRetorno)
{
    // Serialised once, so the log holds the same text that was sent.
    const QString envio = compactJson(AJson);
    const OperationKind metodo = RetornaTipoOperacao(AOperacao);
    // The HTTP method and the log word come from different arguments: Publication posts with "I",
    // a POST, while an AMetodoLog of "U" files the row as an update.
    const OperationKind tipoLog = RetornaTipoOperacao(AMetodoLog);
    // Holds an answer that arrived but lacked the expected form, so that the last handler can log
    // what the service really said.
    std::optional<QString> foraDoPadrao;
    // Reset before anything can fail, so an acceptance from an earlier call does not survive into
    // this one.
    m_accepted = false;
    try {
        const std::optional<Api> api = apiData(ANomeApi);
        // Returns before anything is sent or logged, and AStatusCode keeps the caller's value.
        if (!api || api->url.trimmed().isEmpty())
            return RetornaJsonErro(QStringLiteral("URL API não informado."));

        QString resposta;
        if (const QByteArray method = httpMethod(metodo); !method.isEmpty()) {
            // The queued row's id is written in fixed notation without decimals: 1234567 stays
            // "1234567", where the default format would give "1.23457e+06".
            const HttpRequest request{method, api->url + QLatin1Char('/') + AServico, envio.toUtf8(),
                                      api->user, api->password,
                                      m_queued ? QByteArray::number(m_queued->id, 'f', 0) : QByteArray()};
            HttpAnswer answer;
            // The answer is filled in by reference from inside the callback, so the wait may
            // return only once the sending has ended.
            if (m_wait)
                m_wait(AServico, [&](const std::atomic_bool& cancelled) { answer = m_http.send(request, &cancelled); });
            else
                answer = m_http.send(request);
            AStatusCode = answer.status;
            resposta = answer.text;
        } else {
            AStatusCode = 0;
        }

        resposta = AnswerContract::withMessageKey(resposta);
        if (AnswerContract::looksLikeContract(resposta)) {
            // A queued document the service refused stays queued, as a client's pending
            // exchange: the service does not hold the change the database committed.
            const bool recusado = m_queued && !AnswerContract::accepts(resposta);
            GravaLogIntegracao(AServico, tipoLog, recusado ? kRefusedQueued : AStatusCode, Aid_integracao, envio,
                               resposta, ANomeApi, {});
            // For any value but "N" the raw answer goes back and m_accepted stays false, so
            // accepted() tells something only after a call with "N".
            if (AJsonRetorno != QLatin1String("N"))
                return resposta;
            const QString resultado = AnswerContract::interpret(resposta);
            m_accepted = AnswerContract::accepts(resposta);
            return resultado;
        }
        // Must be set before the throw, which ends in the last handler below.
        foraDoPadrao = resposta;
        throw core::Error("Atenção Json fora do padrão esperado pelo Brevimar ERP! Campos "
                                 "esperados: status e message, por favor verifique!");
    } catch (const HttpStatusError& e) {
        AStatusCode = e.status();
        // A 403 without a body says nothing to the user, so a message made here stands in for it
        // both in the log and in the result.
        if (e.status() == 403 && e.body().trimmed().isEmpty()) {
            const QString negado = RetornaJsonErro(QStringLiteral("403 : Permissão negada"));
            GravaLogIntegracao(AServico, tipoLog, e.status(), Aid_integracao, envio, negado, ANomeApi, {});
            return negado;
        }
        GravaLogIntegracao(AServico, tipoLog, e.status(), Aid_integracao, envio, e.body(), ANomeApi, {});
        return AnswerContract::ofErrorStatus(e.status(), e.body());
    } catch (const std::exception& e) {
        // Cut once, so the log and the raised error carry the same text.
        const QString mensagem = cutText(core::errorText(e), kUserTextLimit);
        // A refused connection is filed under its socket error; any other failure as 404.
        const auto* transport = dynamic_cast<const HttpTransportError*>(&e);
        const int codigo = transport && transport->socketError() == HttpTransportError::kConnectionRefused
            ? HttpTransportError::kConnectionRefused
            : 404;
        // An answer out of form is logged as received, with the message beside it; without one,
        // the message is wrapped as an error document and the separate message stays empty.
        GravaLogIntegracao(AServico, tipoLog, codigo, Aid_integracao, envio,
                           foraDoPadrao ? *foraDoPadrao : RetornaJsonErro(mensagem), ANomeApi,
                           foraDoPadrao ? mensagem : QString());
        throw core::Error(mensagem);
    }
}

void TConexao::GravaLogIntegracao(const QString& AServico, OperationKind tipo, int codigo,
                                  const QString& chave, const QString& envio,
                                  const QString& retorno, const QString& ANomeApi,
                                  const QString& mensagem)
{
    writeLog(AServico, ANomeApi, {logWord(tipo), chave, ExchangeStatus::fromCode(codigo), envio, retorno, mensagem});
}

void TConexao::writeLog(const QString& AServico, const QString& ANomeApi, const LogRow& row)
{
    ExchangeLog log(m_conexao);
    if (m_queued) {
        try {
            log.settleQueued(m_queued->resource, m_queued->id, m_queued->attempt, row);
            m_queuedOutcomeWritten = true;
        } catch (...) {
            // Kept instead of raised: thrown from here, it would reach RequestJson's general
            // handler and be taken for a failure of the exchange itself. queuedOutcomeWritten
            // raises it later.
            m_queuedOutcomeFailure = std::current_exception();
        }
        return;
    }
    // A service that leads to no known resource leaves no row. The sequence is asked only after
    // this test, so no number is spent on it.
    const std::optional<double> recurso = log.resource(RetornaNomeRecurso(ANomeApi, AServico), AServico);
    if (!recurso)
        return;
    log.write(*recurso, RetornaSequencia(kLogSequence), row);
}

// Logs a document the service took but the database undid. The document is kept in the row, from
// which PendingRepublisher can read the family of the group again. The cause is cut before it is
// joined, so the fixed explanation stays whole.
void TConexao::RegistraNaoGravado(const QString& ANomeApi, const QString& AServico, const QString& AMetodoLog,
                                  const QString& Aid_integracao, const Json& AJson, const QString& causa)
{
    const QString mensagem = QStringLiteral(
        "O serviço recebeu o documento, mas o banco de dados não gravou a alteração: o serviço guarda uma "
        "alteração que o banco não tem. Causa: ") + cutText(causa, kUserTextLimit);
    try {
        writeLog(AServico, ANomeApi,
                 {logWord(RetornaTipoOperacao(AMetodoLog)), Aid_integracao, ExchangeStatus::notStored(),
                  compactJson(AJson), RetornaJsonErro(mensagem), mensagem});
    } catch (const std::exception&) {
        // The failure that undid the save is the one the user must read.
    }
}

} // namespace integration
