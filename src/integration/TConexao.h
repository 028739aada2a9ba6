#pragma once

#include "integration/JsonText.h"
#include "integration/StatusIntegracao.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Connection;
class Query;
}

namespace integration {

// The link to an outside HTTP service (an "API") configured in the integration tables.
//
// Creating it opens a database session of its own from the host's parameters (SERVER NAME,
// USER NAME, PASSWORD, DEFAULT COMPANY) with the role enabled; every change on it commits at
// once, so the integration log stays even when the host rolls its work back. Destroying it
// closes that session. The resource, service and sequence lookups go through the host's
// session ("Data_Base") and see its uncommitted work.
class TConexao : public QObject {
    Q_OBJECT
public:
    // Throws the database error when the session cannot be opened or the role not enabled.
    TConexao(db::Connection& dataBase, const QStringList& hostParams, const QString& rolePassword,
             QObject* parent = nullptr);
    ~TConexao() override;

    // A resource of that name under an API whose name contains ANomeApi and whose URL is set.
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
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
    // service's message; otherwise the answer text is returned. HTTP error statuses and a
    // missing URL are returned as text, never raised.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const Json& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);

private:
    struct Api;
    std::optional<Api> dadosApi(const QString& ANomeApi);
    QString RetornaNomeRecurso(const QString& ANomeApi, const QString& ANomeServico);
    double RetornaSequencia(const QString& nome);
    static QString RetornaJsonErro(const QString& mensagem);
    void GravaLogIntegracao(const QString& AServico, TipoOperacao tipo, int codigo,
                            const QString& chave, const QString& envio, const QString& retorno,
                            const QString& ANomeApi, const QString& mensagem);
    void gravaAgora(const QStringList& sql, const std::function<void(db::Query&)>& bind);

    db::Connection& m_dataBase;
    std::unique_ptr<db::Connection> m_conexao;
};

// The connection of the publication in progress; empty between publications.
extern TConexao* Conexao;

} // namespace integration
