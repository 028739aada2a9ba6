#include "integration/Publication.h"

#include "core/Error.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "integration/DatasetJson.h"
#include "integration/ServiceLink.h"
#include "integration/TConexao.h"

namespace integration {
namespace {

double numberOrZero(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0;
}

// The record to publish is not in the database.
class RecordNotFound : public core::Error {
public:
    using core::Error::Error;
};

// Keeps the module-wide Conexao pointing at the publication's connection while it runs.
class ConexaoInUse {
public:
    explicit ConexaoInUse(TConexao& c) { Conexao = &c; }
    ~ConexaoInUse() { Conexao = nullptr; }
    ConexaoInUse(const ConexaoInUse&) = delete;
    ConexaoInUse& operator=(const ConexaoInUse&) = delete;
};

} // namespace

Publication::Publication(db::Connection& dataBase, std::shared_ptr<ServiceLink> link, const Resource& resource)
    : m_dataBase(dataBase)
    , m_link(std::move(link))
    , m_resource(resource)
    , m_record(std::make_unique<db::Query>(dataBase))
{
    m_record->setSql(resource.select);
    m_record->setFewRows(true);   // the record of one key
}

Publication::~Publication() = default;

QString Publication::post(const QStringList& key, const QString& logKey, const QString& AOperacao,
                          const QString& AJsonRetorno, const QString& AMetodoLog)
{
    m_delivered.reset();
    m_outcome = Outcome::Failed;
    TConexao conexao(m_dataBase, *m_link);
    conexao.setWait(m_wait);
    const ConexaoInUse inUse(conexao);
    m_record->close();
    for (qsizetype i = 0; i < m_resource.keyParts.size(); ++i)
        m_record->paramByName(m_resource.keyParts[i]).setAsFloat(numberOrZero(key.value(i)));
    if (!resourceOn(conexao)) {
        m_record->close();
        m_outcome = Outcome::Off;
        return QStringLiteral("OK");
    }

    try {
        m_record->open();   // unless it was read with the question
        const std::optional<Json> dados = rowJson(*m_record);
        if (!dados)
            throw RecordNotFound(m_resource.notFound);

        Json documento = TConexao::RetornaHeadJson(m_resource.name, TConexao::RetornaOperacao(AOperacao),
                                                   m_record->fieldByName(m_resource.documentId).asString());
        documento["dados"] = *dados;
        m_record->close();

        const QString metodoLog = AMetodoLog.isEmpty() ? AOperacao : AMetodoLog;
        if (conexao.deliversLater()) {
            conexao.queueDocument(metodoLog, logKey, documento);
            m_outcome = Outcome::Queued;
            return QStringLiteral("OK");
        }
        const QString servico = conexao.RetornaNomeServico(m_resource.api, m_resource.name);
        int status = 0;
        const QString resultado = conexao.RequestJson(m_resource.api, QStringLiteral("I"), servico, logKey,
                                                      documento, status, metodoLog, AJsonRetorno);
        if (conexao.accepted()) {
            m_outcome = Outcome::Published;
            m_delivered = Delivery{servico, metodoLog, logKey, std::move(documento)};
        }
        return resultado;
    } catch (const RecordNotFound& e) {
        m_outcome = Outcome::RecordNotFound;
        return e.message();
    } catch (const std::exception& e) {
        return core::errorText(e);
    }
}

// While the resource was on at the last publication the record is read in the round trip of
// the question, since it will be needed; only the first publication after the resource was
// switched off reads it for nothing.
bool Publication::resourceOn(TConexao& conexao)
{
    if (m_wasOn) {
        try {
            m_wasOn = conexao.RecursoHabilitado(m_resource.api, m_resource.name, *m_record);
            return m_wasOn;
        } catch (const db::DbError&) {
            // The question or the read failed, which one is not known: the question is asked
            // again alone, so that a failing read is the publication's failure, as always.
        }
    }
    m_wasOn = conexao.RecursoHabilitado(m_resource.api, m_resource.name);
    return m_wasOn;
}

void Publication::confirmStored() { m_delivered.reset(); }

void Publication::reportNotStored(const QString& cause)
{
    if (!m_delivered)
        return;
    const Delivery delivered = std::move(*m_delivered);
    m_delivered.reset();
    try {
        TConexao conexao(m_dataBase, *m_link);
        conexao.RegistraNaoGravado(m_resource.api, delivered.service, delivered.logOperation, delivered.key,
                                   delivered.document, cause);
    } catch (const std::exception&) {
        // Without its own session nothing can be recorded; the save's error goes on alone.
    }
}

} // namespace integration
