#pragma once

#include "integration/JsonText.h"
#include "integration/ExchangeStatus.h"
#include "integration/HttpClient.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

namespace db {
class Connection;
class Query;
}

namespace integration {

class ServiceLink;
struct LogRow;

// The link to an outside HTTP service (an "API") configured in the integration tables.
//
// It works through a ServiceLink: the integration's own database session, where the API is
// read and every exchange is logged (so a record of what was sent stays whatever becomes of
// the host's session and its transaction), and the HTTP client. The resource and service
// lookups go through the host's session ("Data_Base") and see its uncommitted work.
class TConexao : public QObject {
    Q_OBJECT
public:
    // Opens the link's session when it is not open: that failure (session, role) is raised.
    TConexao(db::Connection& dataBase, ServiceLink& link, QObject* parent = nullptr);
    ~TConexao() override;

    // How RequestJson waits for the service's answer; here and now when none is set.
    void setWait(ExchangeWait wait) { m_wait = std::move(wait); }

    // A resource of that name under an API whose name contains ANomeApi and whose URL is set.
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    // The same, with alongside (a lookup of a few rows of the same session, its parameters
    // bound) opened in the same round trip, whatever the answer. When either fails, neither is
    // open.
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso, db::Query& alongside);
    // Whether the resource RecursoHabilitado last found belongs to an API that delivers later:
    // its saves queue their documents (queueDocument) instead of sending them.
    bool deliversLater() const { return m_enabled && m_enabled->later; }
    // Queues AJson for the resource RecursoHabilitado last found, as RequestJson would have
    // sent it, under the key Aid_integracao and the word of AMetodoLog. The row is written on
    // the host's session with the commit of its transaction: the save and its document stand
    // or fall together.
    void queueDocument(const QString& AMetodoLog, const QString& Aid_integracao, const Json& AJson);

    // A queued document RequestJson delivers: it goes with the row's id as its idempotency key,
    // and its outcome is written to the row as the try number attempt instead of a new row.
    struct QueuedRow {
        double id = 0;
        double resource = 0;
        int attempt = 1;
    };
    void deliverQueued(const QueuedRow& row) { m_queued = row; }
    // Whether the outcome of the queued document's delivery was written to its row (nothing is
    // when nothing was exchanged); raises what kept it from being written.
    bool queuedOutcomeWritten() const;
    // The resource's service name (last segment of the URL); ANomeRecurso when none is found.
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
    // "delete" for D, "insert" for I, "update" for anything else.
    static QString RetornaOperacao(const QString& AOperacao);
    // {"documento", "operacao", "id_integracao"}; the id is a number written as passed.
    static Json RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                const QString& Aid_integracao);

    // Sends AJson to the API named ANomeApi (whole name, without case), by the method of
    // AOperacao, to its URL + "/" + AServico, and logs the exchange under the key
    // Aid_integracao and the word of AMetodoLog. AStatusCode receives the HTTP status.
    // With AJsonRetorno "N" the answer is interpreted: "OK" or an error is raised carrying the
    // service's message; otherwise the answer text is returned. An HTTP error status comes
    // back as "HTTP <status>: " and its body, never as "OK"; an API without URL as the error
    // document; neither is raised. Texts meant for the user are cut to a readable length.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const Json& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);
    // Whether the service accepted the document of the last RequestJson (its answer, read with
    // AJsonRetorno "N", had the status "OK"): what its "OK" says, for callers that react to it.
    bool accepted() const { return m_accepted; }

    // A document the service accepted whose save the database then undid: the service holds a
    // change the database does not. Logged as the pending row of its key, with the cause, so
    // that the next exchange of the key, or the republication of pending groups, settles it.
    // Raises nothing: it runs while another error is on its way to the user.
    void RegistraNaoGravado(const QString& ANomeApi, const QString& AServico, const QString& AMetodoLog,
                            const QString& Aid_integracao, const Json& AJson, const QString& causa);

private:
    struct Api;
    std::unique_ptr<db::Query> enabledLookup(const QString& ANomeApi, const QString& ANomeRecurso) const;
    bool enabledBy(db::Query& lookup);
    struct EnabledResource {
        double id;
        bool later;
    };
    std::optional<Api> apiData(const QString& ANomeApi);
    QString RetornaNomeRecurso(const QString& ANomeApi, const QString& ANomeServico);
    double RetornaSequencia(const QString& nome);
    static QString RetornaJsonErro(const QString& mensagem);
    void GravaLogIntegracao(const QString& AServico, OperationKind tipo, int codigo,
                            const QString& chave, const QString& envio, const QString& retorno,
                            const QString& ANomeApi, const QString& mensagem);
    void writeLog(const QString& AServico, const QString& ANomeApi, const LogRow& row);

    db::Connection& m_dataBase;
    db::Connection& m_conexao;
    HttpClient& m_http;
    ExchangeWait m_wait;
    bool m_accepted = false;
    std::optional<EnabledResource> m_enabled;
    std::optional<QueuedRow> m_queued;
    std::exception_ptr m_queuedOutcomeFailure;
    bool m_queuedOutcomeWritten = false;
};

// The connection of the publication in progress; empty between publications. The module
// publishes on its GUI thread only; a program that publishes from several threads at once
// (a soak of many workstations) sees on each thread its own.
extern thread_local TConexao* Conexao;

} // namespace integration
