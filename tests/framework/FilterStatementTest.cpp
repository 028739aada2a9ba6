/*
 * Compares the SQL text composed from a base statement, a criterion, an extra condition and order
 * items, and the literals made of typed values. compose() gives two statements over the same
 * inline view: result, and check, which also carries a condition that is false for every row.
 * Exact strings are compared, so blanks and letter case count.
 */
#include "support/QtPrinters.h"

#include "framework/FilterStatement.h"

#include <gtest/gtest.h>

namespace {

using framework::FilterStatement;

const QString kBase = QStringLiteral("SELECT A, B FROM T");
const QString kView = QStringLiteral("SELECT * FROM ( SELECT A, B FROM T) X");

struct Case {
    const char* what;
    QString criterion;
    QString extra;
    QStringList orderItems;
    QString result;   // after the inline view
    QString check;
};

TEST(FilterStatement, ComposesTheWrappedStatementAndItsCheck)
{
    // No blank stands before this text where it is appended; the SQL comment itself separates the
    // tokens.
    const QString order = QStringLiteral("/* Clausula ORDER BY */ order by ");
    // Each condition gets its own parentheses, so the OR in "both" cannot absorb the AND that
    // follows. Blank input adds no clause, but " A = 1 " keeps its blanks.
    const std::vector<Case> cases = {
        {"nothing chosen", "", "", {}, "", " where 1 = 0"},
        {"blank criterion", "  \n ", " ", {}, "", " where 1 = 0"},
        {"criterion only", " A = 1 ", "", {}, " where ( A = 1 )", " where ( A = 1 ) and 1 = 0"},
        {"extra only", "", "B > 2", {}, " where (B > 2)", " where (B > 2) and 1 = 0"},
        {"both", "A = 1 OR A = 2", "B > 2", {}, " where (A = 1 OR A = 2) AND (B > 2)",
         " where (A = 1 OR A = 2) AND (B > 2) and 1 = 0"},
        {"order", "", "", {"CODIGO", "NOME desc"}, order + "CODIGO,\"NOME\" desc",
         " where 1 = 0" + order + "CODIGO,\"NOME\" desc"},
        {"criterion and order", "A = 1", "", {"A"}, " where (A = 1)" + order + "A",
         " where (A = 1) and 1 = 0" + order + "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FilterStatement s = FilterStatement::compose(kBase, c.criterion, c.extra, c.orderItems);
        EXPECT_EQ(s.result, kView + c.result);
        EXPECT_EQ(s.check, kView + c.check);
    }
}

TEST(FilterStatement, OrderItemsWithABlankAreQuoted)
{
    // A trailing direction is split off and lowered before the name is quoted; "NOME COMPLETO" has
    // none, so its blank belongs to the name.
    EXPECT_EQ(FilterStatement::orderText({"A", "B DESC", "NOME COMPLETO", "NOME COMPLETO desc"}),
              "A,\"B\" desc,\"NOME COMPLETO\",\"NOME COMPLETO\" desc");
}

TEST(FilterStatement, LiteralsOfTypedValues)
{
    EXPECT_EQ(FilterStatement::textLiteral(" D'Ávila "), "' D''Ávila '");
    // A pattern loses its outer blanks, which textLiteral keeps.
    EXPECT_EQ(FilterStatement::patternLiteral(" ab ", "%", "%"), "'%ab%'");
    EXPECT_EQ(FilterStatement::patternLiteral("O'K", "", "%"), "'O''K%'");
    EXPECT_EQ(FilterStatement::patternLiteral("a_b%", "%", ""), "'%a_b%'");
    EXPECT_EQ(FilterStatement::dateLiteral("5/3/2026"), "TO_DATE('05/03/2026', 'DD-MM-YYYY')");
    EXPECT_EQ(FilterStatement::dateLiteral("31/12/2025"), "TO_DATE('31/12/2025', 'DD-MM-YYYY')");
    for (const char* bad : {"", "31/02/2026", "2026-03-05", "amanhã"})
        EXPECT_FALSE(FilterStatement::dateLiteral(QString::fromUtf8(bad))) << bad;
}

} // namespace
