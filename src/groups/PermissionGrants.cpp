/*
 * Turns lists of family and group pairs into one set of parameters per pair and sends them as two
 * batches, the grant call and then the delete, inside one transaction. Login and flags are fixed
 * at construction, so one object serves one user. Apart from that, the file describes the same
 * table's columns and key for code that edits it row by row.
 */
#include "groups/PermissionGrants.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace groups {
namespace {

// Flags pass through here too: a bool converts to 1 or 0.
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

// run() gives its parameters under these names and in this order, which swaps the last two flags
// compared with the column list above.
const QString PermissionGrants::kAdicionaPermissao = QStringLiteral(
    "BEGIN VALNA_MAT.PKG_GRUPO_USUARIO.ADICIONA_PERMISSAO(:CODIGO_FAMILIA, :CODIGO_GRUPO, :USUARIO, "
    ":AUTORIZA_REQUISICAO, :CONFIRMA_COMPRA, :REQUISITAR, :MANUTENCAO, :PERMITE_COMPRA_DIRETA, "
    ":SOLICITA_COMPRA); END;");

const QString PermissionGrants::kRemovePermissao = QStringLiteral(
    "DELETE FROM VALNA_MAT.GRUPO_USUARIO WHERE USUARIO = :USUARIO AND CODIGO_FAMILIA = :CODIGO_FAMILIA "
    "AND CODIGO_GRUPO = :CODIGO_GRUPO");

// Normalised once, so both batches bind the same text: " maria " becomes "MARIA".
PermissionGrants::PermissionGrants(db::Connection& connection, const QString& usuario, const PermissionFlags& flags)
    : m_connection(connection), m_usuario(usuario.trimmed().toUpper()), m_flags(flags)
{
}

void PermissionGrants::run(const std::vector<GroupPair>& grant, const std::vector<GroupPair>& remove,
                           const std::function<void(std::size_t)>& progress)
{
    // Both lists are built before the transaction begins, so it spans only the two batches and the
    // commit.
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

    // Shifts a batch's own count by what went before: with 10 grants, the second removal reports
    // 12. `before` is copied because the returned function outlives this call.
    const auto tell = [&](std::size_t before) {
        return [&progress, before](std::size_t done) {
            if (progress)
                progress(before + done);
        };
    };
    // A transaction the session had open goes with this one: saved or undone together.
    db::Transaction work(m_connection, db::Transaction::Outer::TakeOver);
    m_connection.executeEach(kAdicionaPermissao, grants, tell(0));
    // Removals come second, so a pair in both lists ends up removed.
    m_connection.executeEach(kRemovePermissao, removals, tell(grants.size()));
    work.commit();
}

} // namespace groups
