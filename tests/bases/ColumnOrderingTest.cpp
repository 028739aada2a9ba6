/*
 * Checks the SQL text that ordering by a column produces, and the comma text in which a list of
 * orderings is kept. Most ordering tests feed each result into the next call, because the
 * functions must recognise their own earlier output and replace it rather than wrap it again.
 */
#include "framework/ColumnOrdering.h"
#include "framework/FilterBuilder.h"

#include <gtest/gtest.h>

namespace {

// The statement carries an ORDER BY of its own, which must survive inside the wrapping.
const QString kBase = QStringLiteral("SELECT /*PRG # 1671*/ CODIGO, NOME_GRUPO FROM VALNA_MAT.GRUPO\nORDER BY CODIGO");
const QString kWrapped = QStringLiteral("SELECT * FROM (SELECT /*PRG # 1671*/ CODIGO, NOME_GRUPO FROM VALNA_MAT.GRUPO\n"
                                        "ORDER BY CODIGO) X\n/* Clausula ORDER BY */\n");

// Clicks in a row, each on the statement the one before left.
TEST(ColumnOrdering, BrowseClicksWrapOnceAndToggleTheDirection)
{
    // A repeated field turns ASC into DESC and back, while a change of field starts again at ASC.
    // The last click shows that NOME_GRUPO does not remember an earlier direction.
    struct Click {
        const char* field;
        const char* orderBy;
    };
    const Click clicks[] = {
        {"NOME_GRUPO", "ORDER BY \"NOME_GRUPO\" ASC /* ORDER ASC */"},
        {"NOME_GRUPO", "ORDER BY \"NOME_GRUPO\" DESC /* ORDER DESC */"},
        {"NOME_GRUPO", "ORDER BY \"NOME_GRUPO\" ASC /* ORDER ASC */"},
        {"CODIGO", "ORDER BY \"CODIGO\" ASC /* ORDER ASC */"},
        {"NOME_GRUPO", "ORDER BY \"NOME_GRUPO\" ASC /* ORDER ASC */"},
    };
    QString sql = kBase;
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.orderBy);
        sql = framework::orderToggling(sql, c.field).join('\n');
        // The wrapped part is the same after five clicks as after one, so only the last line was
        // replaced.
        EXPECT_EQ(sql, kWrapped + c.orderBy);
    }
}

TEST(ColumnOrdering, PlainOrderingNeverToggles)
{
    QString sql = kBase;
    // The repeated field gives the same line twice, with no direction and no direction comment.
    for (const char* field : {"NOME_GRUPO", "NOME_GRUPO", "CODIGO"}) {
        sql = framework::orderPlain(sql, field).join('\n');
        EXPECT_EQ(sql, kWrapped + "ORDER BY \"" + field + "\"");
    }
}

TEST(ColumnOrdering, DetailClicksReplaceOnlyTheLinesFromTheMarkerOn)
{
    // The first line holds the marker text inside the SELECT. It must not be taken for the start
    // of the ordering, or the base statement would be cut away.
    const QStringList base{"SELECT /* Clausula ORDER BY */ A, B FROM T", "WHERE A = :A"};
    QStringList lines = framework::orderLines(base, "B");
    EXPECT_EQ(lines, base + QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"B\""}))
        << "a marker on the first line does not count";
    // The second call finds the marker added by the first and swaps the line after it, leaving one
    // WHERE marker and one ORDER BY.
    lines = framework::orderLines(lines, "A");
    EXPECT_EQ(lines, base + QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
}

TEST(ColumnOrdering, FieldNamesAreQuotedIdentifiers)
{
    // A quote inside the name is doubled, so A"B stays one identifier.
    EXPECT_EQ(framework::orderToggling("SELECT 1 X FROM DUAL", "A\"B").last(), "ORDER BY \"A\"\"B\" ASC /* ORDER ASC */");
}

// The browse keeps its last ordering as one text: a title click stores the quoted name, the
// filter builder's list comes back as comma text.
TEST(FilterOrderingText, ReadsAndWritesCommaText)
{
    // Only the item with a space is quoted. Reading also accepts quotes that were not needed,
    // doubled quotes inside an item, and a space after the comma.
    EXPECT_EQ(framework::FilterBuilder::commaText({"NOME_GRUPO", "CODIGO desc"}), "NOME_GRUPO,\"CODIGO desc\"");
    EXPECT_EQ(framework::FilterBuilder::fromCommaText("NOME_GRUPO,\"CODIGO desc\""), QStringList({"NOME_GRUPO", "CODIGO desc"}));
    EXPECT_EQ(framework::FilterBuilder::fromCommaText("\"NOME_GRUPO\""), QStringList{"NOME_GRUPO"});
    EXPECT_EQ(framework::FilterBuilder::fromCommaText("\"A\"\"B\", C"), QStringList({"A\"B", "C"}));
    EXPECT_EQ(framework::FilterBuilder::fromCommaText(""), QStringList{});
    EXPECT_EQ(framework::FilterBuilder::commaText({}), "");
}

} // namespace
