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

const QString kColumns = QStringLiteral(
    "INSERT /*PRG # 1672*/ INTO VALNA_MAT.GRUPO_HISTORICO (ID_GRAVACAO, CODIGO_FAMILIA, CODIGO_GRUPO, TABELA, "
    "CHAVE, COLUNA, VALOR_ANTERIOR, VALOR_NOVO) VALUES ");
const QString kRow = QStringLiteral("(:ID_GRAVACAO, :CODIGO_FAMILIA%1, :CODIGO_GRUPO%1, :TABELA%1, :CHAVE%1, "
                                    ":COLUNA%1, :VALOR_ANTERIOR%1, :VALOR_NOVO%1)");

// The value of an expression the database gives.
QVariant valueOf(db::Connection& connection, const QString& expression)
{
    db::Query q(connection);
    q.setSql({QStringLiteral("SELECT /*PRG # 1672*/ %1 ID FROM DUAL").arg(expression)});
    q.open();
    return q.field(0).value();
}

// The entries a statement adds at most: one statement each costs the server several times what
// one row of a statement of many costs.
constexpr std::size_t kRowsPerStatement = 100;

// Adds `rows` entries; the parameters of each but the first end in its place (:TABELA1, …).
QString insertOf(std::size_t rows)
{
    QStringList values;
    for (std::size_t i = 0; i < rows; ++i)
        values << kRow.arg(i == 0 ? QString() : QString::number(i));
    return kColumns + values.join(QStringLiteral(", "));
}

// The parameters of one entry, named for its place in its statement.
void addParams(std::vector<db::Param>& out, const HistoryEntry& e, std::size_t place)
{
    const QString suffix = place == 0 ? QString() : QString::number(place);
    const auto named = [&](const char* name) { return (QString::fromLatin1(name) + suffix).toLatin1(); };
    out.push_back(param(named("CODIGO_FAMILIA").constData(), e.group.codigoFamilia, db::FieldType::Float));
    out.push_back(param(named("CODIGO_GRUPO").constData(), e.group.codigoGrupo, db::FieldType::Float));
    out.push_back(text(named("TABELA").constData(), e.table));
    out.push_back(text(named("CHAVE").constData(), e.key));
    out.push_back(text(named("COLUNA").constData(), e.column));
    out.push_back(text(named("VALOR_ANTERIOR").constData(), e.before));
    out.push_back(text(named("VALOR_NOVO").constData(), e.after));
}

} // namespace

const QString HistoryTable::kInsert = insertOf(1);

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
    std::vector<db::Param> out{param("ID_GRAVACAO", save, db::FieldType::Float)};
    addParams(out, e, 0);
    return out;
}

// Full statements go pipelined, in as few round trips as the connection batches them; the rest
// in one statement more. The save is drawn once, not by every row.
void HistoryTable::write(db::Connection& connection, const std::vector<HistoryEntry>& entries, const QVariant& save)
{
    if (entries.empty())
        return;
    const QVariant id = save.isNull() ? currentSave(connection) : save;
    std::vector<std::vector<db::Param>> runs;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i % kRowsPerStatement == 0)
            runs.push_back({param("ID_GRAVACAO", id, db::FieldType::Float)});
        addParams(runs.back(), entries[i], i % kRowsPerStatement);
    }
    const std::size_t rest = entries.size() % kRowsPerStatement;
    if (rest > 0) {
        const std::vector<db::Param> last = std::move(runs.back());
        runs.pop_back();
        std::vector<const db::Param*> pointers;
        for (const db::Param& p : last)
            pointers.push_back(&p);
        connection.execute(insertOf(rest), pointers);
    }
    if (!runs.empty())
        connection.executeEach(insertOf(kRowsPerStatement), runs);
}

QVariant HistoryTable::newSave(db::Connection& connection)
{
    return valueOf(connection, QStringLiteral("VALNA_MAT.SQ_GRUPO_HISTORICO_GRAVACAO.NEXTVAL"));
}

QVariant HistoryTable::currentSave(db::Connection& connection)
{
    return valueOf(connection, QStringLiteral("VALNA_MAT.GRUPO_HISTORICO_GRAVACAO()"));
}

} // namespace groups
