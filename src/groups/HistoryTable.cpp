#include "groups/HistoryTable.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace groups {
namespace {

enum class Presence { Unknown, Present, Absent };
Presence g_presence = Presence::Unknown;

db::Param param(const char* name, const QVariant& value, db::FieldType type)
{
    db::Param p(QString::fromLatin1(name));
    p.setDataType(type);
    p.setValue(value);
    return p;
}

db::Param text(const char* name, const QString& value)
{
    return param(name, value.isNull() ? QVariant() : QVariant(value), db::FieldType::String);
}

} // namespace

const QString HistoryTable::kInsert = QStringLiteral(
    "INSERT /*PRG # 1672*/ INTO VALNA_MAT.GRUPO_HISTORICO (ID_GRAVACAO, CODIGO_FAMILIA, CODIGO_GRUPO, TABELA, "
    "CHAVE, COLUNA, VALOR_ANTERIOR, VALOR_NOVO) VALUES (NVL(:ID_GRAVACAO, VALNA_MAT.GRUPO_HISTORICO_GRAVACAO()), "
    ":CODIGO_FAMILIA, :CODIGO_GRUPO, :TABELA, :CHAVE, :COLUNA, :VALOR_ANTERIOR, :VALOR_NOVO)");

void HistoryTable::detect(db::Connection& connection)
{
    db::Query q(connection);
    q.setSql({QStringLiteral("SELECT /*PRG # 1672*/ 1 FROM VALNA_MAT.GRUPO_HISTORICO WHERE 1 = 0")});
    try {
        q.open();
        g_presence = Presence::Present;
    } catch (const db::DbError& e) {
        // Undefined table: an installation older than the history.
        if (e.sqlState() != QLatin1String("42P01"))
            throw;
        g_presence = Presence::Absent;
    }
}

void HistoryTable::forget() { g_presence = Presence::Unknown; }

bool HistoryTable::available(db::Connection& connection)
{
    if (g_presence == Presence::Unknown)
        detect(connection);
    return g_presence == Presence::Present;
}

std::vector<db::Param> HistoryTable::params(const HistoryEntry& e, const QVariant& save)
{
    return {param("ID_GRAVACAO", save, db::FieldType::Float),
            param("CODIGO_FAMILIA", e.group.codigoFamilia, db::FieldType::Float),
            param("CODIGO_GRUPO", e.group.codigoGrupo, db::FieldType::Float),
            text("TABELA", e.table),
            text("CHAVE", e.key),
            text("COLUNA", e.column),
            text("VALOR_ANTERIOR", e.before),
            text("VALOR_NOVO", e.after)};
}

void HistoryTable::write(db::Connection& connection, const std::vector<HistoryEntry>& entries, const QVariant& save)
{
    if (entries.empty())
        return;
    std::vector<std::vector<db::Param>> runs;
    runs.reserve(entries.size());
    for (const HistoryEntry& e : entries)
        runs.push_back(params(e, save));
    connection.executeEach(kInsert, runs);
}

QVariant HistoryTable::newSave(db::Connection& connection)
{
    db::Query q(connection);
    q.setSql({QStringLiteral("SELECT /*PRG # 1672*/ VALNA_MAT.SQ_GRUPO_HISTORICO_GRAVACAO.NEXTVAL ID FROM DUAL")});
    q.open();
    return q.field(0).value();
}

} // namespace groups
