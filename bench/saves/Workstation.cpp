#include "Workstation.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/TableWrites.h"
#include "integration/ServiceLink.h"
#include "integration/TGrupo.h"

#include <stdexcept>

namespace soak {
namespace {

// Tries of one change before it is left refused.
constexpr int kTries = 50;

// The group's columns a workstation writes, described as the browse describes its own.
db::TableWrites groupWrites()
{
    return {.table = QStringLiteral("VALNA_MAT.GRUPO"),
            .columns = {{.name = QStringLiteral("CODIGO_FAMILIA")}, {.name = QStringLiteral("CODIGO_GRUPO")},
                        {.name = QStringLiteral("NOME"), .field = QStringLiteral("NOME_GRUPO")},
                        {.name = QStringLiteral("ATIVO")},
                        {.name = QStringLiteral("INDICE_TOLERANCIA"), .comparedAs = QStringLiteral("ROUND(%1, 2)")}},
            .key = db::TableWrites::keyNamed({QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_GRUPO")}),
            .comparesAsRead = true};
}

// What a workstation holds while it works: the host's session, the publication with the
// integration's link, and the dataset of the family's groups.
class Session {
public:
    Session(const QStringList& hostParams, const QString& rolePassword, int familia)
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

        const db::TableWrites table = groupWrites();
        m_grupos.setSql({QStringLiteral("SELECT ") + table.selectList(QStringLiteral("GRUPO")),
                         QStringLiteral("  FROM VALNA_MAT.GRUPO GRUPO"),
                         QStringLiteral(" WHERE GRUPO.CODIGO_FAMILIA = :FAMILIA"),
                         QStringLiteral(" ORDER BY GRUPO.CODIGO_GRUPO")});
        m_grupos.paramByName(QStringLiteral("FAMILIA")).setAsFloat(familia);
        m_atualiza = table.statements();
        m_grupos.setUpdateObject(&m_atualiza);
        m_grupos.open();
    }

    Save insere(int codigo)
    {
        m_grupos.append();
        m_grupos.fieldByName(QStringLiteral("CODIGO_FAMILIA")).setAsFloat(m_familia);
        m_grupos.fieldByName(QStringLiteral("CODIGO_GRUPO")).setAsFloat(codigo);
        m_grupos.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(Share::nome(codigo));
        m_grupos.fieldByName(QStringLiteral("ATIVO")).setAsFloat(1);
        m_grupos.fieldByName(QStringLiteral("INDICE_TOLERANCIA")).setAsFloat(0);
        return grava(codigo, QLatin1Char('I'));
    }

    // The list read anew, as the browse reads it when it opens.
    void reread()
    {
        m_grupos.close();
        m_grupos.open();
    }

    // The group's name as read, with the workstation's mark; a refusal because it changed since
    // is tried again on the group read anew.
    void altera(int codigo, int workstation, std::vector<Save>& saves)
    {
        for (int tries = 0; tries < kTries; ++tries) {
            if (!m_grupos.locate(QStringLiteral("CODIGO_GRUPO"), double(codigo))) {
                saves.push_back({codigo, QLatin1Char('U'), {}, false, false, QStringLiteral("o grupo não está na lista")});
                return;
            }
            m_grupos.edit();
            db::Field& nome = m_grupos.fieldByName(QStringLiteral("NOME_GRUPO"));
            nome.setAsString(Share::changed(nome.asString(), workstation));
            saves.push_back(grava(codigo, QLatin1Char('U')));
            if (!saves.back().conflict)
                return;
            reread();
        }
    }

private:
    // The save of the detail form: post, apply and publish inside one transaction, then the
    // commit; the publication hears how the transaction ended. A save that fails is undone
    // and its cached change dropped.
    Save grava(int codigo, QChar operacao)
    {
        Save save{codigo, operacao, m_grupos.fieldByName(QStringLiteral("NOME_GRUPO")).asString(), false, false, {}};
        try {
            m_host.startTransaction();
            m_grupos.post();
            m_grupos.applyUpdates();
            const QString retorno = m_publicador.Post_Grupo(QString::number(m_familia), QString::number(codigo),
                                                            QString(operacao), QStringLiteral("N"));
            if (retorno != QLatin1String("OK"))
                throw std::runtime_error("Erro ao comunicar com o WebHooks \r" + retorno.toStdString());
            m_host.commit();
        } catch (const db::UpdateConflict& e) {
            save.conflict = true;
            save.cause = QString::fromUtf8(e.what());
            abandona(save.cause);
            return save;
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

// Arrives at the latch once: when the inserts are over, or when the workstation could not work.
class Arrival {
public:
    explicit Arrival(std::latch& latch) : m_latch(latch) {}
    ~Arrival()
    {
        if (!m_arrived)
            m_latch.count_down();
    }
    Arrival(const Arrival&) = delete;
    Arrival& operator=(const Arrival&) = delete;

    void waitForAll()
    {
        m_arrived = true;
        m_latch.arrive_and_wait();
    }

private:
    std::latch& m_latch;
    bool m_arrived = false;
};

} // namespace

Workstation::Workstation(QStringList hostParams, QString rolePassword, Share share, int number)
    : m_hostParams(std::move(hostParams)), m_rolePassword(std::move(rolePassword)), m_share(share), m_number(number)
{
}

std::vector<Save> Workstation::run(std::latch& inserted) const
{
    Arrival arrival(inserted);
    Session session(m_hostParams, m_rolePassword, m_share.familia);
    std::vector<Save> saves;
    saves.reserve(std::size_t(3 * m_share.groups));
    for (int i = 0; i < m_share.groups; ++i)
        saves.push_back(session.insere(m_share.code(m_number, i)));
    arrival.waitForAll();
    session.reread();
    for (int i = 0; i < m_share.groups; ++i) {
        session.altera(m_share.code(m_number, i), m_number, saves);
        if (m_share.shared())
            session.altera(m_share.code(m_share.neighbour(m_number), i), m_number, saves);
    }
    return saves;
}

} // namespace soak
