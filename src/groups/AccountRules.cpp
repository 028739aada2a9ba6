/*
 * Decides which accounts a company may use for an account record. CompanyChart turns an account
 * number into the company's active account, or none; kindAccountId() and categoryAccountId() take
 * that answer and return the id to store, or throw AccountRefused with a translated message.
 * Callers thus handle one exception type for every broken rule. The SQL fragments rely on fixed
 * aliases, E and C, in the query around them.
 */
#include "groups/AccountRules.h"

#include "db/Query.h"
#include "groups/AccountKinds.h"

#include <QCoreApplication>

namespace groups {
namespace {

QString translated(const char* text) { return QCoreApplication::translate("groups::AccountRules", text); }

} // namespace

// A branch of another company is left out only where that link has COLIGADA = 0.
QString companiesWithChart()
{
    return QStringLiteral(
        "  FROM VALNA_FIS.EMPRESA E\n"
        " WHERE E.CODIGO_EMPRESA NOT IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM VALNA_FIS.FILIAL F\n"
        "                                 WHERE F.CODIGO_EMPRESA <> F.CODIGO_EMPRESA_FILIAL AND F.COLIGADA = 0)\n"
        "   AND E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VALNA.EMPRESAS_PERMITIDAS P)\n");
}

// The outer parentheses keep the OR apart from the ANDs of the query this is joined to.
QString companyAccountsCondition()
{
    return QStringLiteral("(C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VALNA_FIS.FILIAL F\n"
                          "                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))");
}

CompanyChart::CompanyChart(db::Connection& connection, const QVariant& company)
    : m_connection(connection), m_company(company)
{
}

std::optional<CompanyAccount> CompanyChart::account(const QVariant& numero) const
{
    if (numero.isNull())
        return std::nullopt;
    db::Query conta(m_connection);
    conta.setSqlText(QStringLiteral(
        "SELECT /*PRG # 1672*/ C.CODIGO_CONTA_CONTABIL, C.DESCRICAO,\n"
        "       valna_fis.pkg_conta_contabil.possui_filhos(C.CODIGO_CONTA_CONTABIL) POSSUI_FILHOS,\n"
        "       C.TIPO_CLASSIFICACAO\n"
        "  FROM VALNA_FIS.CONTA_CONTABIL C\n"
        " WHERE C.CONTA = :CONTA\n"
        "   AND ") + companyAccountsCondition() + QStringLiteral("\n   AND C.ATIVA = 1"));
    for (const auto& [nome, valor] : {std::pair{QStringLiteral("CONTA"), numero},
                                      std::pair{QStringLiteral("CODIGO_EMPRESA"), m_company}}) {
        db::Param& p = conta.paramByName(nome);
        p.setDataType(db::FieldType::Float);
        p.setValue(valor);
    }
    conta.open();
    if (conta.isEmpty())
        return std::nullopt;
    return CompanyAccount{conta.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value(),
                          conta.fieldByName(QStringLiteral("DESCRICAO")).value(),
                          conta.fieldByName(QStringLiteral("POSSUI_FILHOS")).asFloat() > 0,
                          conta.fieldByName(QStringLiteral("TIPO_CLASSIFICACAO")).asString() == QLatin1String("D")};
}

QVariant kindAccountId(const AccountKind& kind, const std::optional<CompanyAccount>& conta)
{
    // Comes first, as the later checks dereference conta. A null number, an unknown one and an
    // inactive account all arrive here as none.
    if (!conta)
        throw AccountRefused(QCoreApplication::translate("groups::AccountKinds", kind.invalidAccount));
    if (conta->hasChildren)
        throw AccountRefused(QCoreApplication::translate("groups::AccountKinds", kind.notLastLevel));
    // InLookup is not enforced here: kind 12 accepts an account that is not an expense one, kind 2
    // refuses it.
    if (kind.expense == ExpenseRule::Required && !conta->isExpense)
        throw AccountRefused(translated(QT_TRANSLATE_NOOP("groups::AccountRules",
                                                          "Conta contábil informado não é uma Conta de Despesa!")));
    return conta->code;
}

// No kind is passed, so both texts are fixed, the same for either list, and no expense rule
// applies.
QVariant categoryAccountId(const std::optional<CompanyAccount>& conta)
{
    if (!conta)
        throw AccountRefused(translated(QT_TRANSLATE_NOOP("groups::AccountRules", "Conta Estoque inválida !")));
    if (conta->hasChildren)
        throw AccountRefused(
            translated(QT_TRANSLATE_NOOP("groups::AccountRules", "Conta Estoque não é do último nível !")));
    return conta->code;
}

} // namespace groups
