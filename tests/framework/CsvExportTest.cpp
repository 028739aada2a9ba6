#include "support/HostSession.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

#include "db/Query.h"
#include "framework/CsvExport.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QFile>
#include <QTemporaryDir>

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// A text a spreadsheet would run as a formula (OWASP's CSV injection) and what the export writes
// of it in a text column: a leading "'" makes it text; quotes as any value with ";", a quote or
// a line break has them. Beside it, a negative number (-2.5 times the case's place) and what the
// export writes of it in a number column: as shown, minus and all.
struct Case {
    const char* what;
    const char* value;   // an expression of the statement
    QString written;
    const char* number;
};

const Case kCases[] = {
    {"formula", "'=HYPERLINK(\"http://x\")'", QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\""), "-2,50"},
    {"plus", "'+1+1'", QStringLiteral("'+1+1"), "-5,00"},
    {"minus", "'-2+3'", QStringLiteral("'-2+3"), "-7,50"},
    {"at", "'@SUM(A1)'", QStringLiteral("'@SUM(A1)"), "-10,00"},
    {"tab", "CHR(9) || 'x'", QStringLiteral("'\tx"), "-12,50"},
    {"carriage return", "CHR(13) || 'x'", QStringLiteral("\"'\rx\""), "-15,00"},
    {"negative number as text", "'-2,5'", QStringLiteral("'-2,5"), "-17,50"},
    {"ordinary text", "'Papelaria'", QStringLiteral("Papelaria"), "-20,00"},
    {"equals inside", "'a=b'", QStringLiteral("a=b"), "-22,50"},
};

class CsvExport : public ::testing::Test {
protected:
    testsupport::HostSession session;
    db::Query query{session.conn};
    ui::DBGrid grid;

    // One row per case: its text and a negative number, in the order of the cases.
    void SetUp() override
    {
        QStringList rows;
        int n = 0;
        for (const Case& c : kCases)
            rows << QStringLiteral("SELECT %1 ORDEM, %2 TEXTO, -2.5 * %1 NUMERO FROM DUAL").arg(++n).arg(QString::fromUtf8(c.value));
        query.setSqlText(QStringLiteral("SELECT TEXTO, NUMERO FROM (") + rows.join(QStringLiteral(" UNION ALL "))
                         + QStringLiteral(") T ORDER BY ORDEM"));
        query.open();
        query.fieldByName(QStringLiteral("NUMERO")).setDisplayFormat(QStringLiteral("##,##0.00"));
        grid.bind(query);
    }

    QStringList lines()
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        framework::writeCsv(grid, out);
        const QByteArray bytes = out.data();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString()) << "every line ends";
        return lines;
    }
};

// The column's field decides: a text starting as a formula is made text, a number stays a
// number even when it is shown with a leading minus.
TEST_F(CsvExport, TextsThatStartAsAFormulaAreWrittenAsText)
{
    const QStringList written = lines();
    ASSERT_EQ(written.size(), int(std::size(kCases)) + 1);
    EXPECT_EQ(written[0], "TEXTO;NUMERO");
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].what);
        EXPECT_EQ(written[int(i) + 1], kCases[i].written + QLatin1Char(';') + QLatin1String(kCases[i].number));
    }
}

TEST_F(CsvExport, CsvTextOfEachStart)
{
    for (const char* start : {"=", "+", "-", "@", "\t", "\r"})
        EXPECT_EQ(framework::csvText(QString::fromLatin1(start) + "1"), "'" + QString::fromLatin1(start) + "1") << start;
    for (const char* plain : {"", "1", "a-b", " =1", "'=1"})
        EXPECT_EQ(framework::csvText(QString::fromLatin1(plain)), QString::fromLatin1(plain)) << plain;
}

// An export given up halfway leaves the file that was there untouched, and none where there
// was none.
TEST_F(CsvExport, AnExportGivenUpLeavesNoHalfWrittenFile)
{
    testsupport::ScriptedUi user;
    user.giveUpProgressAt(2);
    QTemporaryDir dir;
    const QString newFile = dir.filePath(QStringLiteral("novo.csv"));
    const QString oldFile = dir.filePath(QStringLiteral("antigo.csv"));
    {
        QFile file(oldFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("antes");
    }
    for (const QString& name : {newFile, oldFile})
        EXPECT_THROW(framework::writeCsvFile(grid, name), ui::SilentAbort);
    EXPECT_EQ(user.progressReached(), 2);
    EXPECT_FALSE(QFile::exists(newFile));
    QFile file(oldFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "antes");
}

} // namespace
