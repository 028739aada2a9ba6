/*
 * Turns one recorded row write into the history entries it leaves. A fixed map gives each tracked
 * table the columns that name its rows and the fields that stand in for stored codes.
 * historyEntries finds the rule by upper-cased table name, wraps the row's old and new values with
 * it, and builds either an entry per changed field or a single one for an added or removed row. It
 * only builds the entries and leaves their storage to the caller.
 */
#include "groups/HistoryEntries.h"

#include "db/TableWrites.h"
#include "db/WriteRecorder.h"
#include "groups/AccountKinds.h"
#include "runtime/SharedRoutines.h"

#include <map>

namespace groups {
namespace {

QString latin(const char* s) { return QString::fromLatin1(s); }

// How a table's rows are told apart and shown in the history.
struct TableRule {
    QStringList key;                         // the columns naming a child row to its readers
    // A column with no entry here is recorded by its stored value.
    std::map<QString, QString> shownAs;      // column -> the field whose value is recorded
};

std::map<QString, TableRule> makeRules()
{
    // One company row holds an account and a history column per kind, so the substitutions of all
    // kinds go into a single map for the GRUPO_CONTA_CONTABIL rule.
    std::map<QString, QString> accounts;
    for (const AccountKind& k : kAccountKinds) {
        accounts[latin(k.accountColumn)] = latin(k.accountNumber);
        accounts[latin(k.historyColumn)] = latin(k.historyCode);
    }
    const auto category = [](const char* column) {
        return TableRule{{latin(column)}, {{QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("CONTA")}}};
    };
    // The table names must be upper case, because lookups upper-case the name first. The group's
    // own table has no key columns, which leaves the key of its entries null.
    return {
        {QStringLiteral("VALNA_MAT.GRUPO"),
         {{}, {{QStringLiteral("CONTA_CONTABIL"), QStringLiteral("NUMERO_CONTA")},
               {QStringLiteral("ID_HISTORICO"), QStringLiteral("CODIGO_HISTORICO")}}}},
        {QStringLiteral("VALNA_MAT.GRUPO_CONTA_CONTABIL"), {{QStringLiteral("CODIGO_EMPRESA")}, accounts}},
        {QStringLiteral("VALNA_MAT.GRUPO_CONTA_VENDA_CATEGORIA"), category("SEQUENCIAL_CATEGORIA_PEDIDO")},
        {QStringLiteral("VALNA_MAT.GRUPO_CONTA_ESTOQUE_CATEGORIA"), category("SEQUENCIAL_CATEGORIA_ENTRADA")},
        {QStringLiteral("VALNA_MAT.GRUPO_USUARIO"), {{QStringLiteral("USUARIO")}, {}}},
        {QStringLiteral("VALNA_MAT.GRUPO_FORNECEDOR"), {{QStringLiteral("CODIGO_FORNECEDOR")}, {}}},
        {QStringLiteral("VALNA_MAT.GRUPO_OBJETO_EMPENHO"),
         {{QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("CODIGO_EMPENHO")}, {}}},
        {QStringLiteral("VALNA_MAT.GRUPO_PARAMETRO_TRANSFERENCIA"), {{QStringLiteral("CODIGO_EMPRESA")}, {}}},
    };
}

const std::map<QString, TableRule>& rules()
{
    // Built on the first call and kept until the program ends, so iterators and references into it
    // stay valid.
    static const std::map<QString, TableRule> all = makeRules();
    return all;
}

const QString kFamily = QStringLiteral("CODIGO_FAMILIA");
const QString kGroup = QStringLiteral("CODIGO_GRUPO");

QString text(const QVariant& v) { return v.isNull() ? QString() : runtime::valueText(v); }

// A row's values and how its rule shows them.
class RowValues {
public:
    // Keeps references only: the rule and the row's accessor must outlive this object.
    RowValues(const TableRule& rule, const std::function<QVariant(const QString&)>& values)
        : m_rule(rule), m_values(values) {}

    QVariant stored(const db::TableColumn& c) const { return m_values(c.boundField()); }
    QVariant value(const QString& field) const { return m_values(field); }
    // An account or history by the number or code its readers know, when the row holds it.
    QString shown(const db::TableColumn& c) const
    {
        // The rule goes by column name. For CONTA_CONTABIL the field NUMERO_CONTA is tried first;
        // when that is null the stored value is recorded instead.
        const auto it = m_rule.shownAs.find(c.name);
        if (it != m_rule.shownAs.end())
            if (const QVariant v = m_values(it->second); !v.isNull())
                return text(v);
        return text(stored(c));
    }

private:
    const TableRule& m_rule;
    const std::function<QVariant(const QString&)>& m_values;
};

QString lines(const QStringList& pairs) { return pairs.isEmpty() ? QString() : pairs.join(QLatin1Char('\n')); }

} // namespace

bool keepsHistory(const QString& table) { return rules().count(table.toUpper()) > 0; }

std::vector<HistoryEntry> historyEntries(const db::RowWrite& row, const GroupPair& owner)
{
    const auto rule = rules().find(row.table.table.toUpper());
    if (rule == rules().end())
        return {};
    const bool removed = row.kind == db::UpdateSql::Kind::Delete;
    const RowValues before(rule->second, row.before), after(rule->second, row.after);
    // A removed row is described by its old values, an added or changed one by its new values.
    const RowValues& current = removed ? before : after;

    GroupPair group = owner;
    if (const QVariant f = current.value(kFamily), g = current.value(kGroup); !f.isNull() && !g.isNull())
        group = {f.toDouble(), g.toDouble()};
    QStringList key;
    for (const QString& c : rule->second.key)
        key << c + QLatin1Char('=') + text(current.value(c));
    HistoryEntry entry{group, row.table.table.toUpper(), lines(key), {}, {}, {}};

    std::vector<HistoryEntry> entries;
    if (row.kind == db::UpdateSql::Kind::Modify) {
        for (const db::TableColumn& c : row.table.columns) {
            if (!c.written || !c.changed)
                continue;
            const QVariant was = before.stored(c), is = after.stored(c);
            // Nullness is compared besides the text, since a null and an empty value can give the
            // same text yet differ. The comparison uses stored values, not the shown ones.
            if (was.isNull() == is.isNull() && text(was) == text(is))
                continue;
            // The same entry is refilled for each changed field; group, table and key stay as set
            // above.
            entry.column = c.name;
            entry.before = before.shown(c);
            entry.after = after.shown(c);
            entries.push_back(entry);
        }
        return entries;
    }
    // The whole row goes into one text with the column left null. Null fields are left out, so the
    // text lists just what the row held.
    QStringList fields;
    for (const db::TableColumn& c : row.table.columns)
        if (c.written && c.name != kFamily && c.name != kGroup && !current.stored(c).isNull())
            fields << c.name + QLatin1Char('=') + current.shown(c);
    (removed ? entry.before : entry.after) = lines(fields);
    entries.push_back(entry);
    return entries;
}

} // namespace groups
