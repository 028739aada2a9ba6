#include "integration/TConexao.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "integration/HttpClient.h"
#include "integration/Mensagem.h"

#include <QDateTime>
#include <stdexcept>

namespace integration {

TConexao* Conexao = nullptr;

namespace {

const QString kSequenciaLog = QStringLiteral("valna_mat.sq_integracao_log");

// Tables, join and conditions shared by the lookups of a resource under an API whose name
// contains the given one and whose URL is set; the caller adds the resource's own condition.
const QStringList kRecursoDaApi = {
    QStringLiteral("  FROM VALNA_MAT.integracao_recurso ir, VALNA_MAT.integracao_api ia"),
    QStringLiteral(" WHERE ir.id_integracao_api = ia.id_integracao_api"),
    QStringLiteral("   AND upper(ia.nome) LIKE '%' || upper(:nomeApi) || '%'"),
    QStringLiteral("   AND ia.url IS NOT NULL"),
};

QString valorDoParametro(const QStringList& params, const QString& name)
{
    for (const QString& line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

QByteArray metodoHttp(TipoOperacao tipo)
{
    switch (tipo) {
    case TipoOperacao::Inclusao:  return "POST";
    case TipoOperacao::Alteracao: return "PUT";
    case TipoOperacao::Exclusao:  return "DELETE";
    default:                      return {};
    }
}

// The answer of a service that speaks the contract: "OK", the answer itself when it has no
// top-level status, or the service's message raised as an error.
QString interpretaResposta(const QString& resposta)
{
    const Json doc = Json::parse(resposta.toStdString(), nullptr, false);
    if (!doc.is_object())
        throw std::runtime_error("A resposta da integração não é um objeto JSON válido.");
    const auto status = doc.find("status");
    if (status == doc.end())
        return resposta;
    if (status->is_string() && status->get<std::string>() == "OK")
        return QStringLiteral("OK");
    const auto message = doc.find("message");
    if (message == doc.end())
        throw std::runtime_error("A resposta da integração trouxe o status "
                                 + JsonText::compact(*status).toStdString() + " sem mensagem.");
    throw std::runtime_error(message->is_string() ? message->get<std::string>()
                                                  : JsonText::compact(*message).toStdString());
}

} // namespace

struct TConexao::Api {
    QString url;
    QString usuario;
    QString senha;
};

TConexao::TConexao(db::Connection& dataBase, const QStringList& hostParams,
                   const QString& rolePassword, QObject* parent)
    : QObject(parent)
    , m_dataBase(dataBase)
    , m_conexao(std::make_unique<db::Connection>(QStringLiteral("Conexao")))
{
    QStringList params;
    for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"})
        params << QLatin1String(name) + QLatin1Char('=') + valorDoParametro(hostParams, QLatin1String(name));
    m_conexao->setParams(params);
    m_conexao->setReconnectOnce(true);
    m_conexao->afterConnect = [rolePassword](db::Connection& c) {
        db::Query role(c);
        role.setSqlText(QStringLiteral("SET ROLE VALNA_USER IDENTIFIED BY ") + rolePassword);
        role.execSql();
    };
    m_conexao->open();
}

TConexao::~TConexao() = default;

bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso)
{
    db::Query q(m_dataBase);
    q.setSql(QStringList{QStringLiteral("SELECT 1")} + kRecursoDaApi
             + QStringList{QStringLiteral("   AND upper(ir.nome_recurso) = upper(:NomeRecurso)")});
    q.paramByName(QStringLiteral("nomeApi")).setAsString(ANomeApi);
    q.paramByName(QStringLiteral("NomeRecurso")).setAsString(ANomeRecurso);
    q.open();
    return !q.isEmpty();
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso)
{
    db::Query q(m_dataBase);
    q.setSql(QStringList{QStringLiteral("SELECT ir.stored_procedure Servico")} + kRecursoDaApi
             + QStringList{QStringLiteral("   AND upper(ir.nome_recurso) = upper(:NomeRecurso)")});
    q.paramByName(QStringLiteral("nomeApi")).setAsString(ANomeApi);
    q.paramByName(QStringLiteral("NomeRecurso")).setAsString(ANomeRecurso);
    q.open();
    return q.isEmpty() ? ANomeRecurso : q.fieldByName(QStringLiteral("Servico")).asString();
}

QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& ANomeServico)
{
    db::Query q(m_dataBase);
    q.setSql(QStringList{QStringLiteral("SELECT ir.nome_recurso Recurso")} + kRecursoDaApi
             + QStringList{QStringLiteral("   AND upper(ir.stored_procedure) = upper(:NomeServico)")});
    q.paramByName(QStringLiteral("nomeApi")).setAsString(ANomeApi);
    q.paramByName(QStringLiteral("NomeServico")).setAsString(ANomeServico);
    q.open();
    return q.isEmpty() ? ANomeServico : q.fieldByName(QStringLiteral("Recurso")).asString();
}

QString TConexao::RetornaOperacao(const QString& AOperacao)
{
    switch (RetornaTipoOperacao(AOperacao)) {
    case TipoOperacao::Exclusao: return QStringLiteral("delete");
    case TipoOperacao::Inclusao: return QStringLiteral("insert");
    default:                     return QStringLiteral("update");
    }
}

Json TConexao::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                               const QString& Aid_integracao)
{
    Json head = Json::object();
    head["documento"] = ADocumento.toStdString();
    head["operacao"] = AOperacao.toStdString();
    head["id_integracao"] = JsonText::number(Aid_integracao);
    return head;
}

QString TConexao::RetornaJsonErro(const QString& mensagem)
{
    Json erro = Json::object();
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = mensagem.toStdString();
    return JsonText::compact(erro);
}

double TConexao::RetornaSequencia(const QString& nome)
{
    const QString trimmed = nome.trimmed();
    try {
        db::Query q(m_dataBase);
        q.setSqlText(QStringLiteral("SELECT ") + trimmed + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const std::exception&) {
        throw std::runtime_error(("Sequence " + trimmed + " não existe!").toStdString());
    }
}

std::optional<TConexao::Api> TConexao::dadosApi(const QString& ANomeApi)
{
    db::Query q(*m_conexao);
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

QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao,
                              const QString& AServico, const QString& Aid_integracao,
                              const Json& AJson, int& AStatusCode, const QString& AMetodoLog,
                              const QString& AJsonRetorno)
{
    const QString envio = JsonText::compact(AJson);
    const TipoOperacao metodo = RetornaTipoOperacao(AOperacao);
    const TipoOperacao tipoLog = RetornaTipoOperacao(AMetodoLog);
    std::optional<QString> foraDoPadrao;
    try {
        const std::optional<Api> api = dadosApi(ANomeApi);
        if (!api || api->url.isEmpty())
            return RetornaJsonErro(QStringLiteral("URL API não informado."));

        QString resposta;
        if (const QByteArray method = metodoHttp(metodo); !method.isEmpty()) {
            const HttpAnswer answer = HttpClient().send(
                {method, api->url + QLatin1Char('/') + AServico, envio.toUtf8(), api->usuario, api->senha});
            AStatusCode = answer.status;
            resposta = answer.text;
        } else {
            AStatusCode = 0;
        }

        const qsizetype chave = resposta.indexOf(QLatin1String("\"mensagem\""));
        if (chave >= 0)
            resposta.replace(chave, 10, QStringLiteral("\"message\""));

        if (resposta.contains(QLatin1String("status")) && resposta.contains(QLatin1String("message"))) {
            GravaLogIntegracao(AServico, tipoLog, AStatusCode, Aid_integracao, envio, resposta, ANomeApi, {});
            return AJsonRetorno == QLatin1String("N") ? interpretaResposta(resposta) : resposta;
        }
        foraDoPadrao = resposta;
        throw std::runtime_error("Atenção Json fora do padrão esperado pelo Brevimar ERP! Campos "
                                 "esperados: status e message, por favor verifique!");
    } catch (const HttpStatusError& e) {
        AStatusCode = e.status();
        const QString resultado = e.status() == 403 && e.body().trimmed().isEmpty()
            ? RetornaJsonErro(QStringLiteral("403 : Permissão negada"))
            : e.body();
        GravaLogIntegracao(AServico, tipoLog, e.status(), Aid_integracao, envio, resultado, ANomeApi, {});
        return resultado;
    } catch (const std::exception& e) {
        const QString mensagem = mensagemDe(e);
        // Socket errors read "Socket Error # <code>": the code is characters 16 to 20.
        const int codigo = mensagem.trimmed().mid(15, 5) == QLatin1String("10061") ? 10061 : 404;
        GravaLogIntegracao(AServico, tipoLog, codigo, Aid_integracao, envio,
                           foraDoPadrao ? *foraDoPadrao : RetornaJsonErro(mensagem), ANomeApi,
                           foraDoPadrao ? mensagem : QString());
        throw std::runtime_error(mensagem.toStdString());
    }
}

void TConexao::GravaLogIntegracao(const QString& AServico, TipoOperacao tipo, int codigo,
                                  const QString& chave, const QString& envio,
                                  const QString& retorno, const QString& ANomeApi,
                                  const QString& mensagem)
{
    const QString palavra = palavraDoLog(tipo);
    const StatusIntegracao status = StatusIntegracao::doCodigo(codigo);

    db::Query recurso(*m_conexao);
    recurso.setSql({
        QStringLiteral("SELECT id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure,"),
        QStringLiteral("       frequencia, id_job, ponteiro_integracao, ultima_mensagem, resolve_automatico"),
        QStringLiteral("  FROM VALNA_MAT.integracao_recurso"),
        QStringLiteral(" WHERE upper(nome_recurso) = upper(:nome_recurso)"),
        QStringLiteral("   AND upper(stored_procedure) LIKE '%' || upper(:stored_procedure) || '%'"),
        QStringLiteral("   AND ROWNUM <= 1"),
    });
    recurso.paramByName(QStringLiteral("nome_recurso")).setAsString(RetornaNomeRecurso(ANomeApi, AServico));
    recurso.paramByName(QStringLiteral("stored_procedure")).setAsString(AServico.toUpper());
    recurso.open();
    if (recurso.isEmpty())
        return;
    const double idRecurso = recurso.fieldByName(QStringLiteral("id_integracao_recurso")).asFloat();
    const double novoId = RetornaSequencia(kSequenciaLog);
    const QDateTime agora = QDateTime::currentDateTime();

    // Earlier pending rows of the same resource, word and key are resolved by the new one,
    // whatever its outcome: only the newest row of a key may stay pending.
    db::Query pendentes(*m_conexao);
    pendentes.setSql({
        QStringLiteral("SELECT id_integracao_log FROM VALNA_MAT.integracao_log"),
        QStringLiteral(" WHERE id_integracao_recurso = :id_integracao_recurso"),
        QStringLiteral("   AND id_integracao_log < :id_integracao_log"),
        QStringLiteral("   AND identificador = :identificador"),
        QStringLiteral("   AND resolve_integracao = 1"),
        QStringLiteral("   AND chave = :chave"),
    });
    pendentes.paramByName(QStringLiteral("id_integracao_recurso")).setAsFloat(idRecurso);
    pendentes.paramByName(QStringLiteral("id_integracao_log")).setAsFloat(novoId);
    pendentes.paramByName(QStringLiteral("identificador")).setAsString(palavra);
    pendentes.paramByName(QStringLiteral("chave")).setAsString(chave);
    pendentes.open();
    const bool resolveuPendentes = !pendentes.isEmpty();
    for (pendentes.first(); !pendentes.eof(); pendentes.next()) {
        const double id = pendentes.fieldByName(QStringLiteral("id_integracao_log")).asFloat();
        gravaAgora({QStringLiteral("UPDATE VALNA_MAT.integracao_log"),
                    QStringLiteral("   SET id_resolve_integracao = :id_resolve_integracao, resolve_integracao = 0"),
                    QStringLiteral(" WHERE id_integracao_log = :id_integracao_log")},
                   [&](db::Query& q) {
                       q.paramByName(QStringLiteral("id_resolve_integracao")).setAsFloat(novoId);
                       q.paramByName(QStringLiteral("id_integracao_log")).setAsFloat(id);
                   });
    }

    gravaAgora({QStringLiteral("INSERT INTO VALNA_MAT.integracao_log"),
                QStringLiteral("  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave,"),
                QStringLiteral("   situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)"),
                QStringLiteral("VALUES (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador,"),
                QStringLiteral("   :chave, :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao)")},
               [&](db::Query& q) {
                   q.paramByName(QStringLiteral("id_integracao_log")).setAsFloat(novoId);
                   q.paramByName(QStringLiteral("id_integracao_recurso")).setAsFloat(idRecurso);
                   q.paramByName(QStringLiteral("timestamp_log")).setAsDateTime(agora);
                   q.paramByName(QStringLiteral("identificador")).setAsString(palavra);
                   q.paramByName(QStringLiteral("chave")).setAsString(chave);
                   q.paramByName(QStringLiteral("situacao")).setAsString(status.situacao);
                   q.paramByName(QStringLiteral("json_envio")).setAsString(envio);
                   q.paramByName(QStringLiteral("json_retorno")).setAsString(retorno);
                   q.paramByName(QStringLiteral("mensagem_retorno")).setAsString(mensagem.isEmpty() ? retorno : mensagem);
                   q.paramByName(QStringLiteral("resolve_integracao")).setAsFloat(status.pendente ? 1 : 0);
               });

    if (!resolveuPendentes) {
        gravaAgora({QStringLiteral("UPDATE VALNA_MAT.integracao_recurso"),
                    QStringLiteral("   SET ponteiro_integracao = :ponteiro_integracao, ultima_mensagem = :ultima_mensagem"),
                    QStringLiteral(" WHERE id_integracao_recurso = :id_integracao_recurso")},
                   [&](db::Query& q) {
                       q.paramByName(QStringLiteral("ponteiro_integracao")).setAsDateTime(agora);
                       q.paramByName(QStringLiteral("ultima_mensagem")).setAsString(status.ultimaMensagem);
                       q.paramByName(QStringLiteral("id_integracao_recurso")).setAsFloat(idRecurso);
                   });
    }
}

void TConexao::gravaAgora(const QStringList& sql, const std::function<void(db::Query&)>& bind)
{
    // Each change commits by itself on the own session. A change that cannot be written is
    // dropped without a word: the log must never turn a finished exchange into a failure.
    try {
        db::Query q(*m_conexao);
        q.setSql(sql);
        bind(q);
        q.execSql();
    } catch (const std::exception&) {
    }
}

} // namespace integration
