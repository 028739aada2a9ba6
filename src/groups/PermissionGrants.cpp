#include "groups/PermissionGrants.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "db/WriteRecorder.h"
#include "groups/HistoryTable.h"

#include <map>

namespace groups {
namespace {

db::Param number(const char* name, double value)
{
    db::Param p(QString::fromLatin1(name));
    p.setAsFloat(value);
    return p;
}

db::Param text(const char* name, const QString& value)
{
    db::Param p(QString::fromLatin1(name));
    p.setAsString(value);
    return p;
}

const char* const kFlags[] = {"AUTORIZA_REQUISICAO", "CONFIRMA_COMPRA", "REQUISITAR",
                              "MANUTENCAO", "PERMITE_COMPRA_DIRETA", "SOLICITA_COMPRA"};

// A row of the user's permissions by field name.
using Fields = std::map<QString, QVariant>;

std::function<QVariant(const QString&)> lookup(const Fields* fields)
{
    return [fields](const QString& name) {
        if (!fields)
            return QVariant();
        const auto it = fields->find(name.toUpper());
        return it == fields->end() ? QVariant() : it->second;
    };
}

} // namespace

db::TableWrites userPermissionWrites()
{
    return {.table = QStringLiteral("VALNA_MAT.GRUPO_USUARIO"),
            .columns = db::TableWrites::columnsNamed(
                {QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_GRUPO"), QStringLiteral("USUARIO"),
                 QStringLiteral("AUTORIZA_REQUISICAO"), QStringLiteral("CONFIRMA_COMPRA"), QStringLiteral("REQUISITAR"),
                 QStringLiteral("MANUTENCAO"), QStringLiteral("SOLICITA_COMPRA"), QStringLiteral("PERMITE_COMPRA_DIRETA")}),
            .key = db::TableWrites::keyNamed(
                {QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_GRUPO"), QStringLiteral("USUARIO")}),
            .tag = QStringLiteral("/*PRG # 1672*/")};
}

const QString PermissionGrants::kAdicionaPermissao = QStringLiteral(
    "BEGIN VALNA_MAT.PKG_GRUPO_USUARIO.ADICIONA_PERMISSAO(:CODIGO_FAMILIA, :CODIGO_GRUPO, :USUARIO, "
    ":AUTORIZA_REQUISICAO, :CONFIRMA_COMPRA, :REQUISITAR, :MANUTENCAO, :PERMITE_COMPRA_DIRETA, "
    ":SOLICITA_COMPRA); END;");

const QString PermissionGrants::kRemovePermissao = QStringLiteral(
    "DELETE FROM VALNA_MAT.GRUPO_USUARIO WHERE USUARIO = :USUARIO AND CODIGO_FAMILIA = :CODIGO_FAMILIA "
    "AND CODIGO_GRUPO = :CODIGO_GRUPO");

PermissionGrants::PermissionGrants(db::Connection& connection, const QString& usuario, const PermissionFlags& flags)
    : m_connection(connection), m_usuario(usuario), m_flags(flags)
{
}

void PermissionGrants::run(const std::vector<GroupPair>& grant, const std::vector<GroupPair>& remove,
                           const std::function<void(std::size_t)>& progress)
{
    std::vector<std::vector<db::Param>> grants;
    grants.reserve(grant.size());
    for (const GroupPair& g : grant)
        grants.push_back({number("CODIGO_FAMILIA", g.codigoFamilia), number("CODIGO_GRUPO", g.codigoGrupo),
                          text("USUARIO", m_usuario),
                          number("AUTORIZA_REQUISICAO", m_flags.autorizaRequisicao),
                          number("CONFIRMA_COMPRA", m_flags.confirmaCompra),
                          number("REQUISITAR", m_flags.requisitar), number("MANUTENCAO", m_flags.manutencao),
                          number("PERMITE_COMPRA_DIRETA", m_flags.permiteCompraDireta),
                          number("SOLICITA_COMPRA", m_flags.solicitaCompra)});
    std::vector<std::vector<db::Param>> removals;
    removals.reserve(remove.size());
    for (const GroupPair& g : remove)
        removals.push_back({text("USUARIO", m_usuario), number("CODIGO_FAMILIA", g.codigoFamilia),
                            number("CODIGO_GRUPO", g.codigoGrupo)});

    const auto tell = [&](std::size_t before) {
        return [&progress, before](std::size_t done) {
            if (progress)
                progress(before + done);
        };
    };
    // A transaction the session had open goes with this one: saved or undone together.
    db::Transaction work(m_connection, db::Transaction::Outer::TakeOver);
    recordHistory(grant, remove);
    m_connection.executeEach(kAdicionaPermissao, grants, tell(0));
    m_connection.executeEach(kRemovePermissao, removals, tell(grants.size()));
    work.commit();
}

// Written before the grants, in the same transaction: the history is read and kept by the
// same unit that changes the permissions.
void PermissionGrants::recordHistory(const std::vector<GroupPair>& grant, const std::vector<GroupPair>& remove)
{
    if (!HistoryTable::available(m_connection))
        return;
    const QString usuario = m_usuario.trimmed().toUpper();
    db::Query q(m_connection);
    q.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ * FROM VALNA_MAT.GRUPO_USUARIO WHERE USUARIO = :USUARIO"));
    q.paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
    std::map<std::pair<double, double>, Fields> held;
    for (q.open(); !q.eof(); q.next()) {
        Fields& row = held[{q.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asFloat(),
                            q.fieldByName(QStringLiteral("CODIGO_GRUPO")).asFloat()}];
        for (int i = 0; i < q.fieldCount(); ++i)
            row[q.field(i).fieldName().toUpper()] = q.field(i).value();
    }
    Fields granted{{QStringLiteral("USUARIO"), usuario}};
    const bool flags[] = {m_flags.autorizaRequisicao, m_flags.confirmaCompra, m_flags.requisitar,
                          m_flags.manutencao, m_flags.permiteCompraDireta, m_flags.solicitaCompra};
    for (std::size_t i = 0; i < std::size(kFlags); ++i)
        granted[QString::fromLatin1(kFlags[i])] = flags[i] ? 1.0 : 0.0;

    static const db::TableWrites table = userPermissionWrites();
    std::vector<HistoryEntry> entries;
    const auto add = [&](const db::RowWrite& row) {
        std::vector<HistoryEntry> more = historyEntries(row, {});
        entries.insert(entries.end(), more.begin(), more.end());
    };
    for (const GroupPair& g : grant) {
        const auto it = held.find({g.codigoFamilia, g.codigoGrupo});
        granted[QStringLiteral("CODIGO_FAMILIA")] = g.codigoFamilia;
        granted[QStringLiteral("CODIGO_GRUPO")] = g.codigoGrupo;
        add({table, it == held.end() ? db::UpdateSql::Kind::Insert : db::UpdateSql::Kind::Modify,
             lookup(it == held.end() ? nullptr : &it->second), lookup(&granted)});
    }
    for (const GroupPair& g : remove)
        if (const auto it = held.find({g.codigoFamilia, g.codigoGrupo}); it != held.end())
            add({table, db::UpdateSql::Kind::Delete, lookup(&it->second), lookup(&it->second)});
    HistoryTable::write(m_connection, entries);
}

} // namespace groups
