#include "Workstation.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "integration/ServiceLink.h"
#include "integration/TGrupo.h"

#include <stdexcept>

namespace soak {
namespace {

// What a workstation holds while it works: the host's session, the publication with the
// integration's link, and the dataset of its groups.
class Session {
public:
    Session(const QStringList& hostParams, const QString& rolePassword, int familia, int firstCode, int count)
        : m_familia(familia)
        , m_publicador(m_host, std::make_shared<integration::ServiceLink>(hostParams, rolePassword))
        , m_grupos(m_host)
    {
        m_host.setParams(hostParams);
        m_host.afterConnect = [rolePassword](db::Connection& c) {
            db::Query role(c);
            role.setSqlText(QStringLiteral("SET ROLE VALNA_USER IDENTIFIED BY ") + rolePassword);
            role.execSql();
        };
        m_host.open();

        m_grupos.setSql({
            QStringLiteral("SELECT CODIGO_FAMILIA, CODIGO_GRUPO, NOME NOME_GRUPO, ATIVO, INDICE_TOLERANCIA"),
            QStringLiteral("  FROM VALNA_MAT.GRUPO"),
            QStringLiteral(" WHERE CODIGO_FAMILIA = :FAMILIA AND CODIGO_GRUPO BETWEEN :DE AND :ATE"),
            QStringLiteral(" ORDER BY CODIGO_GRUPO"),
        });
        m_grupos.paramByName(QStringLiteral("FAMILIA")).setAsFloat(familia);
        m_grupos.paramByName(QStringLiteral("DE")).setAsFloat(firstCode);
        m_grupos.paramByName(QStringLiteral("ATE")).setAsFloat(firstCode + count - 1);
        m_atualiza.insertSql = {
            QStringLiteral("INSERT INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO, INDICE_TOLERANCIA)"),
            QStringLiteral("VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, :NOME_GRUPO, :ATIVO, :INDICE_TOLERANCIA)"),
        };
        m_atualiza.modifySql = {
            QStringLiteral("UPDATE VALNA_MAT.GRUPO SET CODIGO_GRUPO = :CODIGO_GRUPO, NOME = :NOME_GRUPO,"),
            QStringLiteral("       ATIVO = :ATIVO, INDICE_TOLERANCIA = :INDICE_TOLERANCIA"),
            QStringLiteral(" WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO"),
        };
        m_grupos.setUpdateObject(&m_atualiza);
        m_grupos.open();
    }

    Save insere(int codigo)
    {
        m_grupos.append();
        m_grupos.fieldByName(QStringLiteral("CODIGO_FAMILIA")).setAsFloat(m_familia);
        m_grupos.fieldByName(QStringLiteral("CODIGO_GRUPO")).setAsFloat(codigo);
        m_grupos.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(Workstation::nome(codigo, false));
        m_grupos.fieldByName(QStringLiteral("ATIVO")).setAsFloat(1);
        m_grupos.fieldByName(QStringLiteral("INDICE_TOLERANCIA")).setAsFloat(0);
        return grava(codigo, QLatin1Char('I'));
    }

    Save altera(int codigo)
    {
        if (!m_grupos.locate(QStringLiteral("CODIGO_GRUPO"), double(codigo)))
            return {codigo, QLatin1Char('U'), false, QStringLiteral("o grupo não está na lista")};
        m_grupos.edit();
        m_grupos.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(Workstation::nome(codigo, true));
        return grava(codigo, QLatin1Char('U'));
    }

private:
    // The save of the detail form: post, apply and publish inside one transaction, then the
    // commit; the publication hears how the transaction ended. A save that fails is undone
    // and its cached change dropped.
    Save grava(int codigo, QChar operacao)
    {
        Save save{codigo, operacao, false, {}};
        try {
            m_host.startTransaction();
            m_grupos.post();
            m_grupos.applyUpdates();
            const QString retorno = m_publicador.Post_Grupo(QString::number(m_familia), QString::number(codigo),
                                                            QString(operacao), QStringLiteral("N"));
            if (retorno != QLatin1String("OK"))
                throw std::runtime_error("Erro ao comunicar com o WebHooks \r" + retorno.toStdString());
            m_host.commit();
        } catch (const std::exception& e) {
            save.cause = QString::fromUtf8(e.what());
            abandona(save.cause);
            return save;
        }
        m_grupos.commitUpdates();
        m_publicador.confirmStored();
        save.stored = true;
        return save;
    }

    void abandona(const QString& cause)
    {
        try {
            if (m_host.inTransaction())
                m_host.rollback();
        } catch (const std::exception&) {
            // The save's own failure is the one reported.
        }
        m_publicador.reportNotStored(cause);
        m_grupos.cancelUpdates();
    }

    int m_familia;
    db::Connection m_host{QStringLiteral("Data_Base")};
    integration::TGrupo m_publicador;
    db::UpdateSql m_atualiza;
    db::Query m_grupos;
};

} // namespace

Workstation::Workstation(QStringList hostParams, QString rolePassword, int familia, int firstCode, int count)
    : m_hostParams(std::move(hostParams))
    , m_rolePassword(std::move(rolePassword))
    , m_familia(familia)
    , m_firstCode(firstCode)
    , m_count(count)
{
}

std::vector<Save> Workstation::run() const
{
    Session session(m_hostParams, m_rolePassword, m_familia, m_firstCode, m_count);
    std::vector<Save> saves;
    saves.reserve(std::size_t(2 * m_count));
    for (int i = 0; i < m_count; ++i)
        saves.push_back(session.insere(m_firstCode + i));
    for (int i = 0; i < m_count; ++i)
        saves.push_back(session.altera(m_firstCode + i));
    return saves;
}

QString Workstation::nome(int codigo, bool alterado)
{
    return QStringLiteral("Grupo %1%2").arg(codigo).arg(alterado ? QStringLiteral(" alterado") : QString());
}

} // namespace soak
