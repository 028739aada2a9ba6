#include "integration/TGrupo.h"

#include "core/Error.h"
#include "db/Query.h"
#include "integration/DatasetJson.h"
#include "integration/ServiceLink.h"
#include "integration/TConexao.h"

#include <stdexcept>

namespace integration {
namespace {

const QString kApi = QStringLiteral("BrevimarWebhooks");
const QString kResource = QStringLiteral("Grupos");

double numberOrZero(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0;
}

// The group to publish is not in the database.
class GroupNotFound : public core::Error {
public:
    GroupNotFound() : core::Error(TGrupo::grupoNaoEncontrado()) {}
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

TGrupo::TGrupo(db::Connection& dataBase, std::shared_ptr<ServiceLink> link, QObject* parent)
    : QObject(parent)
    , m_dataBase(dataBase)
    , m_link(std::move(link))
    , m_grupo(std::make_unique<db::Query>(dataBase))
{
    m_grupo->setObjectName(QStringLiteral("TGrupo"));
    m_grupo->setSql({
        QStringLiteral("SELECT codigo_familia \"codigo_familia\", codigo_grupo \"codigo_grupo\", nome \"descricao\""),
        QStringLiteral("  FROM VALNA_MAT.grupo"),
        QStringLiteral(" WHERE codigo_grupo = :codigo_grupo"),
        QStringLiteral("   AND codigo_familia = :codigo_familia"),
    });
}

TGrupo::~TGrupo() = default;

QString TGrupo::Post_Grupo(const QString& ACodigo_Familia, const QString& ACodigo_Grupo,
                           const QString& AOperacao, const QString& AJsonRetorno,
                           const QString& AMetodoLog)
{
    m_delivered.reset();
    m_outcome = Outcome::Failed;
    TConexao conexao(m_dataBase, *m_link);
    conexao.setWait(m_wait);
    const ConexaoInUse inUse(conexao);
    if (!conexao.RecursoHabilitado(kApi, kResource)) {
        m_outcome = Outcome::Off;
        return QStringLiteral("OK");
    }

    try {
        m_grupo->close();
        m_grupo->paramByName(QStringLiteral("codigo_familia")).setAsFloat(numberOrZero(ACodigo_Familia));
        m_grupo->paramByName(QStringLiteral("codigo_grupo")).setAsFloat(numberOrZero(ACodigo_Grupo));
        m_grupo->open();
        const std::optional<Json> dados = rowJson(*m_grupo);
        if (!dados)
            throw GroupNotFound();

        const QString servico = conexao.RetornaNomeServico(kApi, kResource);
        Json documento = TConexao::RetornaHeadJson(
            kResource, TConexao::RetornaOperacao(AOperacao),
            m_grupo->fieldByName(QStringLiteral("codigo_grupo")).asString());
        documento["dados"] = *dados;
        m_grupo->close();

        const QString metodoLog = AMetodoLog.isEmpty() ? AOperacao : AMetodoLog;
        int status = 0;
        const QString resultado = conexao.RequestJson(kApi, QStringLiteral("I"), servico, ACodigo_Grupo,
                                                      documento, status, metodoLog, AJsonRetorno);
        // RequestJson's word for an accepted document.
        if (resultado == QLatin1String("OK")) {
            m_outcome = Outcome::Published;
            m_delivered = Delivery{servico, metodoLog, ACodigo_Grupo, std::move(documento)};
        }
        return resultado;
    } catch (const GroupNotFound& e) {
        m_outcome = Outcome::GroupNotFound;
        return e.message();
    } catch (const std::exception& e) {
        return core::errorText(e);
    }
}

QString TGrupo::grupoNaoEncontrado() { return QStringLiteral("Grupo não foi encontrado, Verifique."); }

void TGrupo::confirmStored() { m_delivered.reset(); }

void TGrupo::reportNotStored(const QString& cause)
{
    if (!m_delivered)
        return;
    const Delivery delivered = std::move(*m_delivered);
    m_delivered.reset();
    try {
        TConexao conexao(m_dataBase, *m_link);
        conexao.RegistraNaoGravado(kApi, delivered.service, delivered.logOperation, delivered.key,
                                   delivered.document, cause);
    } catch (const std::exception&) {
        // Without its own session nothing can be recorded; the save's error goes on alone.
    }
}

} // namespace integration
