/*
 * Copies one stored account record to a list of group and company targets in an Oracle database.
 * The constructor reads the record once, taking account numbers rather than ids because an id
 * belongs to one company's chart, and works out any refusal that holds for all companies. run()
 * passes each target to copy(), which checks that refusal, the accounts resolved for the company
 * and the groups already holding a record, then sends one PL/SQL block. Parameter names tie the
 * steps together: the constructor and resolve() produce them, block() writes them into the SQL.
 */
#include "groups/AccountCopy.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "groups/AccountCategories.h"
#include "groups/AccountKinds.h"
#include "groups/AccountRules.h"

#include <QCoreApplication>

namespace groups {
namespace {

const QString kCostObject = QStringLiteral("CODIGO_OBJ_CUSTO_AJUSTE_SAIDA");

QString latin(const char* s) { return QString::fromLatin1(s); }

// Gives the numeric type explicitly, since a null value, such as an unset account, carries none to
// infer it from.
db::Param number(const QString& name, const QVariant& value)
{
    db::Param p(name);
    p.setDataType(db::FieldType::Float);
    p.setValue(value);
    return p;
}

// One row of a category list: the category and the number of its account.
struct CategoryRow {
    QVariant category;
    QVariant account;
};

// In the order the account dialog settles them.
const CategoryList* const kLists[] = {&kSalesCategories, &kEntryCategories};

// The parameter names of a list's row, by the list's first letter and the row's place.
QString rowParam(const CategoryList& list, std::size_t i, const char* what)
{
    // Row 0 of a list whose name begins with X gives X0_CONTA and X0_CATEGORIA. The lists need
    // different first letters, or their parameters would collide in the one block.
    return QStringLiteral("%1%2_%3").arg(QLatin1Char(list.name[0])).arg(i).arg(latin(what));
}

} // namespace

struct AccountCopy::Source {
    std::map<int, QVariant> accountNumbers;   // by kind number
    std::vector<db::Param> stored;            // histories and cost object, as stored
    QVariant costObject;
    std::vector<std::pair<const CategoryList*, std::vector<CategoryRow>>> rows;   // in the order of kLists
};

// The account ids of the record for one company, or why the company refuses it.
struct AccountCopy::Resolution {
    // Empty when refusal is set; otherwise one per kind, then the account and category of each
    // row.
    std::vector<db::Param> accounts;
    QString refusal;
};

AccountCopy::AccountCopy(db::Connection& connection, const QVariant& recordId)
    : m_connection(connection), m_source(std::make_unique<Source>())
{
    // Each kind adds two columns: the account's number, fetched through its id and named as
    // accountNumber, and the history id as it stands. A null account id leaves a null number.
    QStringList colunas;
    for (const AccountKind& k : kAccountKinds)
        colunas << QStringLiteral("(SELECT C.CONTA FROM VALNA_FIS.CONTA_CONTABIL C WHERE C.CODIGO_CONTA_CONTABIL = G.%1) %2")
                       .arg(latin(k.accountColumn), latin(k.accountNumber))
                << QStringLiteral("G.%1").arg(latin(k.historyColumn));
    db::Query registro(connection);
    registro.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ %1, G.%2\n"
                                       "  FROM VALNA_MAT.GRUPO_CONTA_CONTABIL G\n"
                                       " WHERE G.ID_GRUPO_CONTA_CONTABIL = :ID_GRUPO_CONTA_CONTABIL")
                            .arg(colunas.join(QStringLiteral(", ")), kCostObject));
    registro.paramByName(QStringLiteral("ID_GRUPO_CONTA_CONTABIL")).setAsFloat(recordId.toDouble());
    registro.open();
    if (registro.isEmpty())
        throw core::Error(QCoreApplication::translate("groups::AccountCopy", "Registro de contas não encontrado!"));
    for (const AccountKind& k : kAccountKinds) {
        m_source->accountNumbers[k.number] = registro.fieldByName(latin(k.accountNumber)).value();
        // Named by its column, because block() writes the same name after the colon in the insert.
        m_source->stored.push_back(number(latin(k.historyColumn), registro.fieldByName(latin(k.historyColumn)).value()));
    }
    m_source->costObject = registro.fieldByName(kCostObject).value();
    m_source->stored.push_back(number(kCostObject, m_source->costObject));

    for (const CategoryList* list : kLists) {
        db::Query linhas(connection);
        linhas.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ L.%1, C.CONTA\n"
                                         "  FROM %2 L JOIN VALNA_FIS.CONTA_CONTABIL C\n"
                                         "    ON C.CODIGO_CONTA_CONTABIL = L.CODIGO_CONTA_CONTABIL\n"
                                         " WHERE L.ID_GRUPO_CONTA_CONTABIL = :ID_GRUPO_CONTA_CONTABIL\n"
                                         " ORDER BY L.%3")
                              .arg(latin(list->categoryColumn), latin(list->table), latin(list->key)));
        linhas.paramByName(QStringLiteral("ID_GRUPO_CONTA_CONTABIL")).setAsFloat(recordId.toDouble());
        // The reference holds for this pass only: the next emplace_back may move the vector's
        // elements.
        std::vector<CategoryRow>& rows = m_source->rows.emplace_back(list, std::vector<CategoryRow>{}).second;
        for (linhas.open(); !linhas.eof(); linhas.next())
            rows.push_back({linhas.field(0).value(), linhas.field(1).value()});
    }
    // Needs m_source complete, so it comes last.
    m_globalRefusal = globalRefusal();
}

// Defined here, where Source is a complete type, as unique_ptr must see it to delete it.
AccountCopy::~AccountCopy() = default;

// What refuses the record whatever the company: a cost object or a sales category no longer
// active.
QString AccountCopy::globalRefusal() const
{
    if (!m_source->costObject.isNull()) {
        db::Query objeto(m_connection);
        objeto.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ 1 FROM VALNA_GER.OBJETO_CUSTO\n"
                                         " WHERE ATIVO = 1 AND CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"));
        objeto.paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setAsFloat(m_source->costObject.toDouble());
        objeto.open();
        if (objeto.isEmpty())
            return QCoreApplication::translate("groups::AccountCopy", "Atenção! Objeto de Custo inexistente! Por favor Verifique!");
    }
    for (const auto& [list, rows] : m_source->rows) {
        if (!list->activeOrderCategory)
            continue;
        for (const CategoryRow& row : rows) {
            db::Query categoria(m_connection);
            categoria.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ 1 FROM VALNA_VEN.CATEGORIA_PEDIDO\n"
                                                " WHERE ATIVA = 1 AND SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"));
            categoria.paramByName(QStringLiteral("CATEGORIA")).setAsFloat(row.category.toDouble());
            categoria.open();
            if (categoria.isEmpty())
                return QCoreApplication::translate("groups::AccountCopy", "Atenção! Esta categoria está desativada!");
        }
    }
    return {};
}

// The kinds in the order the dialog resolves them, then the rows of each list: the first
// refusal is the one told.
AccountCopy::Resolution AccountCopy::resolve(double empresa) const
{
    const CompanyChart plano(m_connection, empresa);
    Resolution r;
    try {
        for (const AccountKind& k : kAccountKinds) {
            const QVariant& numero = m_source->accountNumbers.at(k.number);
            // A null number is stored as null without a lookup; the chart would answer none for it
            // and kindAccountId() would refuse the record.
            r.accounts.push_back(
                number(latin(k.accountColumn), numero.isNull() ? QVariant() : kindAccountId(k, plano.account(numero))));
        }
        for (const auto& [list, rows] : m_source->rows)
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // Unlike a kind, a row with a null number is refused, since account() finds none
                // for it.
                r.accounts.push_back(number(rowParam(*list, i, "CONTA"), categoryAccountId(plano.account(rows[i].account))));
                r.accounts.push_back(number(rowParam(*list, i, "CATEGORIA"), rows[i].category));
            }
    } catch (const AccountRefused& e) {
        // Drops the ids gathered before the refusal. Other errors, such as one from the database,
        // are not caught here and leave nothing cached for the company.
        r.accounts.clear();
        r.refusal = e.message();
    }
    return r;
}

const AccountCopy::Resolution& AccountCopy::resolutionFor(double empresa)
{
    // Refusals are cached too, for the life of the object and not just one run: 300 targets in two
    // companies need two resolutions. Map nodes do not move, so the reference survives later
    // insertions.
    auto it = m_byCompany.find(empresa);
    if (it == m_byCompany.end())
        it = m_byCompany.emplace(empresa, resolve(empresa)).first;
    return it->second;
}

// The groups that have a record for the company, as the database holds them now.
const std::set<AccountCopy::GroupKey>& AccountCopy::holdersFor(double empresa)
{
    auto it = m_holders.find(empresa);
    if (it != m_holders.end())
        return it->second;
    std::set<GroupKey>& grupos = m_holders[empresa];
    db::Query registros(m_connection);
    registros.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ DISTINCT CODIGO_FAMILIA, CODIGO_GRUPO\n"
                                        "  FROM VALNA_MAT.GRUPO_CONTA_CONTABIL\n"
                                        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    registros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    for (registros.open(); !registros.eof(); registros.next())
        grupos.emplace(registros.field(0).asFloat(), registros.field(1).asFloat());
    return grupos;
}

// The writes of one target in one block: when replacing, the category rows of its own records
// and then the records themselves go first; then the record and the rows of its lists under
// the record's new id.
QString AccountCopy::block(bool replace) const
{
    const QString chave = QStringLiteral("CODIGO_FAMILIA = :CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO "
                                         "AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
    QStringList sql{QStringLiteral("BEGIN")};
    if (replace) {
        // The rows are found through their records' ids, so deleting the records first would leave
        // this subquery empty and the rows behind.
        for (const CategoryList* list : kLists)
            sql << QStringLiteral("DELETE FROM %1 WHERE ID_GRUPO_CONTA_CONTABIL IN "
                                  "(SELECT ID_GRUPO_CONTA_CONTABIL FROM VALNA_MAT.GRUPO_CONTA_CONTABIL WHERE %2);")
                       .arg(latin(list->table), chave);
        sql << QStringLiteral("DELETE FROM VALNA_MAT.GRUPO_CONTA_CONTABIL WHERE %1;").arg(chave);
    }
    // colunas and valores run in parallel: a column added to one needs its value at the same place
    // in the other.
    QStringList colunas{QStringLiteral("ID_GRUPO_CONTA_CONTABIL"), QStringLiteral("CODIGO_FAMILIA"),
                        QStringLiteral("CODIGO_GRUPO"), QStringLiteral("CODIGO_EMPRESA")};
    QStringList valores{QStringLiteral("VALNA_MAT.SQ_GRUPO_CONTA_CONTABIL.NEXTVAL"), QStringLiteral(":CODIGO_FAMILIA"),
                        QStringLiteral(":CODIGO_GRUPO"), QStringLiteral(":CODIGO_EMPRESA")};
    for (const AccountKind& k : kAccountKinds)
        for (const char* c : {k.accountColumn, k.historyColumn}) {
            colunas << latin(c);
            valores << QLatin1Char(':') + latin(c);
        }
    colunas << kCostObject;
    valores << QLatin1Char(':') + kCostObject;
    sql << QStringLiteral("INSERT /*PRG # 1672*/ INTO VALNA_MAT.GRUPO_CONTA_CONTABIL (%1) VALUES (%2);")
               .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    // CURRVAL is the id that the insert above drew with NEXTVAL in this session, so the record
    // must be inserted before its rows.
    for (const auto& [list, rows] : m_source->rows)
        for (std::size_t i = 0; i < rows.size(); ++i)
            sql << QStringLiteral("INSERT /*PRG # 1672*/ INTO %1 (%2, ID_GRUPO_CONTA_CONTABIL, %3, CODIGO_CONTA_CONTABIL) "
                                  "VALUES (%4.NEXTVAL, VALNA_MAT.SQ_GRUPO_CONTA_CONTABIL.CURRVAL, :%5, :%6);")
                       .arg(latin(list->table), latin(list->key), latin(list->categoryColumn), latin(list->sequence),
                            rowParam(*list, i, "CATEGORIA"), rowParam(*list, i, "CONTA"));
    sql << QStringLiteral("END;");
    return sql.join(QLatin1Char('\n'));
}

CopyOutcome AccountCopy::copy(const CopyTarget& target, bool replace)
{
    // The order of the checks decides the outcome told: a target with its own record in a company
    // that refuses the accounts is Refused, not Kept.
    if (!m_globalRefusal.isEmpty())
        return {target, CopyResult::Refused, m_globalRefusal};
    const Resolution& contas = resolutionFor(target.codigoEmpresa);
    if (!contas.refusal.isEmpty())
        return {target, CopyResult::Refused, contas.refusal};
    const bool possui = holdersFor(target.codigoEmpresa).count({target.codigoFamilia, target.codigoGrupo}) > 0;
    if (possui && !replace)
        return {target, CopyResult::Kept,
                QCoreApplication::translate("groups::AccountCopy", "Já possui registro para a empresa; não foi substituído.")};

    std::vector<db::Param> params{number(QStringLiteral("CODIGO_FAMILIA"), target.codigoFamilia),
                                  number(QStringLiteral("CODIGO_GRUPO"), target.codigoGrupo),
                                  number(QStringLiteral("CODIGO_EMPRESA"), target.codigoEmpresa)};
    // Three key values, 12 histories, the cost object and 12 accounts make 28 parameters, plus two
    // for each category row: 34 for a record with three rows.
    params.insert(params.end(), m_source->stored.begin(), m_source->stored.end());
    params.insert(params.end(), contas.accounts.begin(), contas.accounts.end());
    // Pointers are taken once params is full; growing it afterwards could move its elements and
    // leave them dangling.
    std::vector<const db::Param*> ponteiros;
    for (const db::Param& p : params)
        ponteiros.push_back(&p);

    // The text depends only on replace and the record's rows, with the values passed as
    // parameters, so each form is built once, on first use. With replace set, the deletes go even
    // to a target without a record, where they match nothing.
    QString& sql = m_blocks[replace];
    if (sql.isEmpty())
        sql = block(replace);
    // A failed write refuses this target alone and the run goes on. In Oracle an unhandled error
    // undoes what the block had done, deletes included.
    try {
        m_connection.execute(sql, ponteiros);
    } catch (const db::DbError& e) {
        return {target, CopyResult::Refused, e.message()};
    }
    return {target, possui ? CopyResult::Replaced : CopyResult::Copied, {}};
}

std::vector<CopyOutcome> AccountCopy::run(const std::vector<CopyTarget>& targets, bool replace,
                                          const std::function<bool(std::size_t)>& keepGoing)
{
    // An earlier run may have added records, so the holders are read anew; the resolved accounts
    // are kept.
    m_holders.clear();
    std::vector<CopyOutcome> out;
    out.reserve(targets.size());
    for (const CopyTarget& t : targets) {
        // Receives 0 before the first target. An empty function never stops the run.
        if (keepGoing && !keepGoing(out.size()))
            break;
        out.push_back(copy(t, replace));
    }
    // Adds nothing after a full pass. If keepGoing(2) stops a run of five, indexes 2 to 4 are
    // added here, so the result has one outcome per target, in the order given.
    for (std::size_t i = out.size(); i < targets.size(); ++i)
        out.push_back({targets[i], CopyResult::NotReached,
                       QCoreApplication::translate("groups::AccountCopy", "Não copiado: a cópia foi interrompida.")});
    return out;
}

} // namespace groups
