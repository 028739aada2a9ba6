/*
 * Prints a sample listing to PDF and to the preview, then reads the resulting files back to check
 * their text, pages, fonts and images. listing() describes the bands, TableRows supplies the rows
 * from memory, and the Renderer fixture writes both to one file in a temporary directory, where
 * each write replaces the previous one. The same rows object can be printed repeatedly because
 * printing starts again from the first row. The last two tests go through the Output interface:
 * one with a PDF file output installed by the services, one with the real preview driven by a
 * scripted user.
 */
#include "support/Pdf.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

#include "report/Output.h"
#include "runtime/Services.h"
#include "report/QtOutput.h"
#include "report/Report.h"
#include "report/RowSource.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace report;

namespace {

// Rows kept in memory; optionally fails when it reaches a row.
class TableRows : public RowSource {
public:
    TableRows(QStringList fields, std::vector<QStringList> rows)
        : m_fields(std::move(fields)), m_rows(std::move(rows)) {}

    // Gives -1 for an unknown field, as indexOf does. text() does no range check, so it needs a
    // valid column and a current row.
    int column(const QString& field) const override { return int(m_fields.indexOf(field)); }
    void first() override { m_row = 0; }
    bool atEnd() const override { return m_row >= m_rows.size(); }
    void next() override
    {
        // The row index is at least 1 after the increment, so the default m_failAt of 0 never
        // fails. With 70, the rows at index 0 to 69 are delivered and the step to index 70 throws.
        if (++m_row == m_failAt)
            throw std::runtime_error("a conexão caiu");
    }
    QString text(int column) const override { return m_rows[m_row][column]; }

    size_t m_failAt = 0;

private:
    QStringList m_fields;
    std::vector<QStringList> m_rows;
    size_t m_row = 0;
};

// Codes are padded to four digits, so row 7 is "0007" with the name "Grupo número 7". The tests
// recognise row lines by that width.
std::vector<QStringList> numberedRows(int count)
{
    std::vector<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                        QStringLiteral("Grupo número %1").arg(i)});
    return rows;
}

// A listing as the browses print it: logo and title, grey column heads, one line per row, and
// a footer with the product, the moment of printing and the page.
Report listing()
{
    Report r;
    r.title = QStringLiteral("Listagem Grupos");
    r.pageHeader.height = fromScreenUnits(45);
    r.pageHeader.texts.push_back({.box = QRectF(80, 0, 110, 10), .text = QStringLiteral("Listagem Grupos"),
                                  .font = font(QStringLiteral("Arial"), 14, true),
                                  .alignment = Qt::AlignRight | Qt::AlignVCenter});
    r.columnHeader.height = 6;
    r.columnHeader.background = QColor(0xc0, 0xc0, 0xc0);
    r.detail.height = 5;
    // Heads and details are built from the same left and width, which keeps each title above its
    // values.
    const struct { const char* field; const char* title; double left, width; } columns[] = {
        {"CODIGO", "Código", 0, 20}, {"NOME", "Nome", 22, 80}};
    for (const auto& c : columns) {
        r.columnHeader.texts.push_back({.box = QRectF(c.left, 0, c.width, 6), .text = QString::fromUtf8(c.title),
                                        .font = font(QStringLiteral("Arial"), 10, true)});
        // For Content::Field the text is the name of the field whose value is printed, not the
        // words themselves.
        r.detail.texts.push_back({.box = QRectF(c.left, 0, c.width, 5), .text = QString::fromLatin1(c.field),
                                  .content = Content::Field, .font = font(QStringLiteral("Arial"), 9)});
    }
    r.pageFooter.height = 6;
    r.pageFooter.rules.push_back({QLineF(0, 0, r.page.bandWidth(), 0)});
    const QFont small = font(QStringLiteral("Arial"), 8, false, true);
    r.pageFooter.texts = {
        {.box = QRectF(0, 1, 80, 5), .text = QStringLiteral("VALNA - Sistemas Corporativos"), .font = small},
        {.box = QRectF(115, 1, 16, 5), .text = QStringLiteral("Emissão:"), .font = small},
        {.box = QRectF(131, 1, 34, 5), .content = Content::PrintDateTime, .font = small},
        {.box = QRectF(165, 1, 14, 5), .text = QStringLiteral("Página:"), .font = small},
        {.box = QRectF(179, 1, 11, 5), .content = Content::PageNumber, .font = small,
         .alignment = Qt::AlignRight | Qt::AlignVCenter}};
    return r;
}

// Filled with one plain colour; the tests count the images in the PDF and do not look at their
// pixels.
QImage logoImage()
{
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 128));
    return image;
}

class Renderer : public ::testing::Test {
protected:
    // Returns a handle on the fixture's one file, so a result kept from an earlier write shows the
    // content of the latest one.
    testsupport::Pdf write(const Report& r, RowSource& rows, int expectedPages)
    {
        EXPECT_EQ(writePdf(r, rows, pdf.fileName), expectedPages);
        return pdf;
    }

    QTemporaryDir dir;
    testsupport::Pdf pdf{dir.filePath(QStringLiteral("relatorio.pdf"))};
};

TEST_F(Renderer, EveryPageHasItsHeadersAndFooterAndEveryRowComesOnceInOrder)
{
    // 130 rows need three pages while 100 rows elsewhere fit on two, so the page breaks fall
    // inside the rows.
    TableRows rows({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, numberedRows(130));
    write(listing(), rows, 3);
    ASSERT_EQ(pdf.pages(), 3);
    // A4 portrait in PDF points.
    EXPECT_EQ(pdf.pageSize(), QSize(595, 842));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Carries on across the pages, so a row lost, repeated or moved at a page break shows as a
    // mismatch.
    int next = 1;
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdf.flatText(page);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Listagem Grupos Código Nome 0"))) << text.left(80).toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Página: %1").arg(page))) << text.right(80).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("VALNA - Sistemas Corporativos Emissão: ") + today));
        for (const QString& line : pdf.text(page).split(QLatin1Char('\n'))) {
            const QString code = line.simplified().section(QLatin1Char(' '), 0, 0);
            // Picks out the row lines: a four-letter word also has size 4, but toInt() gives 0 for
            // it.
            if (code.size() == 4 && code.toInt() > 0) {
                EXPECT_EQ(code.toInt(), next);
                EXPECT_EQ(line.simplified(), QStringLiteral("%1 Grupo número %2").arg(code).arg(next));
                ++next;
            }
        }
    }
    // One past the last row: all 130 were seen.
    EXPECT_EQ(next, 131);
    const QStringList fonts = pdf.fonts();
    EXPECT_TRUE(fonts.filter(QStringLiteral("Bold")).size() > 0) << fonts.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(fonts.filter(QStringLiteral("Italic")).size() > 0) << fonts.join(QLatin1Char(' ')).toStdString();
}

TEST_F(Renderer, ALandscapePageIsTurnedAndItsBandsSpanTheWiderPage)
{
    Report r = listing();
    r.page.orientation = QPageLayout::Landscape;
    EXPECT_NEAR(r.page.bandWidth() - listing().page.bandWidth(), fromScreenUnits(328), 0.3);
    // Starts at 250, well beyond 190 where the other boxes of the listing end, so its text appears
    // only if the bands really use the wider page.
    r.detail.texts.push_back({.box = QRectF(250, 0, 27, 5), .text = QStringLiteral("NOME"),
                              .content = Content::Field, .font = font(QStringLiteral("Arial"), 9)});
    TableRows rows({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, numberedRows(1));
    write(r, rows, 1);
    EXPECT_EQ(pdf.pageSize(), QSize(842, 595));
    EXPECT_TRUE(pdf.flatText().contains(QStringLiteral("0001 Grupo número 1 Grupo número 1")))
        << pdf.flatText().toStdString();
}

TEST_F(Renderer, AWrappedTextGrowsItsBandAndIsPrintedInFull)
{
    QString description;
    // Stops after 71 words: nine of 9 characters with their space, then 62 of 10, make 701
    // characters. That is why more than 50 occurrences are expected below.
    for (int i = 1; description.size() < 700; ++i)
        description += QStringLiteral("palavra%1 ").arg(i);
    // Has no space to break at, so it must be cut in the middle to fit the column.
    const QString longWord(90, QLatin1Char('X'));
    description += longWord;
    Report r = listing();
    // The second detail text is the NOME column.
    r.detail.texts[1].wrap = true;
    TableRows rows({QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                   {{QStringLiteral("0001"), description}, {QStringLiteral("0002"), QStringLiteral("curta")}});
    write(r, rows, 1);
    const QString text = pdf.text();
    // The long word is cut over lines; the words are all there, in order, before the next row.
    QString flat = text.simplified();
    // Simplifying turned each cut inside the long word into a space between two X; removing just
    // those spaces rebuilds the word. The lookarounds keep the letters themselves.
    flat.remove(QRegularExpression(QStringLiteral("(?<=X) (?=X)")));
    EXPECT_TRUE(flat.contains(description.simplified() + QStringLiteral(" 0002 curta"))) << flat.toStdString();
    EXPECT_GT(text.count(QStringLiteral("palavra")), 50);
    // The words must spread over at least eight lines, which shows that the text wrapped and the
    // band grew.
    EXPECT_GE(text.split(QLatin1Char('\n')).filter(QStringLiteral("palavra")).size(), 8);
}

TEST_F(Renderer, TheLogoIsReadOnceAndLeftOutWhenThereIsNone)
{
    for (const bool hasLogo : {true, false}) {
        int reads = 0;
        Report r = listing();
        // The loader runs once for two writes of two pages each. A null image counts as loaded
        // too, so a missing logo is not asked for again on every page.
        r.pageHeader.pictures.push_back({QRectF(0, 0, fromScreenUnits(146), fromScreenUnits(41)), loadedOnce([&] {
                                             ++reads;
                                             return hasLogo ? logoImage() : QImage();
                                         })});
        TableRows rows({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, numberedRows(100));
        write(r, rows, 2);
        write(r, rows, 2);
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(pdf.images(), hasLogo ? 2 : 0) << "one per page";
        // The second page starts with the same text whether or not there is a logo.
        EXPECT_TRUE(pdf.flatText(2).startsWith(QStringLiteral("Listagem Grupos Código Nome")));
    }
}

TEST_F(Renderer, WithoutRowsThereIsOnePageOfHeadersOrNoReportAtAll)
{
    TableRows rows({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {});
    Report r = listing();
    write(r, rows, 1);
    EXPECT_EQ(pdf.pages(), 1);
    // The footer's first word follows the column heads directly, so no empty row was printed.
    EXPECT_TRUE(pdf.flatText().startsWith(QStringLiteral("Listagem Grupos Código Nome VALNA")));

    // The file of the first write has to go, or the check that no report creates no file would
    // find the old one.
    QFile::remove(pdf.fileName);
    r.printWhenEmpty = false;
    write(r, rows, 0);
    EXPECT_FALSE(QFile::exists(pdf.fileName));
}

TEST_F(Renderer, AFailureHalfwayLeavesTheFileAsItWas)
{
    TableRows rows({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, numberedRows(100));
    write(listing(), rows, 2);
    QFile before(pdf.fileName);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray written = before.readAll();

    // By the page counts above, a page holds 50 to 64 rows, so the failure comes on the second
    // page, after a full page has been produced.
    rows.m_failAt = 70;
    EXPECT_THROW(writePdf(listing(), rows, pdf.fileName), std::runtime_error);
    QFile after(pdf.fileName);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), written);
}

TEST_F(Renderer, APdfFileOutputTakesEveryReportWhileTheServicesNamingItLive)
{
    TableRows rows({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, numberedRows(3));
    // Remembers the output in use before the services replace it, to check that it comes back.
    Output* dialogs = &output();
    {
        PdfFileOutput file(pdf.fileName);
        // Declared after the file output, so it is destroyed first and output() does not go on
        // naming an object that is gone.
        const runtime::Services printing({.printer = &file});
        EXPECT_EQ(&output(), &file);
        EXPECT_TRUE(output().print(listing(), rows));
        output().preview(listing(), rows);
        EXPECT_EQ(file.printed(), 1);
        EXPECT_EQ(file.previewed(), 1);
        // Two one-page reports went through, yet the count is 1: it is not a sum over the reports.
        EXPECT_EQ(file.pages(), 1);
    }
    EXPECT_EQ(&output(), dialogs);
    EXPECT_TRUE(pdf.flatText().contains(QStringLiteral("0003 Grupo número 3")));
}

// The preview is a form of the module like any other: the user saves it as PDF from its
// toolbar, under the name the seam's file dialog gave, and a file that cannot be written is
// told through the seam, the preview staying open.
TEST(QtOutput, ThePreviewSavesThroughTheUserSeam)
{
    testsupport::ScriptedUi user;
    QTemporaryDir dir;
    TableRows rows({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, numberedRows(3));
    // Given without an extension; the save adds .pdf, as the file read back at the end shows.
    user.answerFileName(dir.filePath(QStringLiteral("salvo")));
    // The directory "sem" does not exist, so the second save must fail.
    user.answerFileName(dir.filePath(QStringLiteral("sem/pasta.pdf")));
    bool open = false;
    // The script is set before preview() is called because it runs while the form is open. Whether
    // the form is still open is recorded inside it, after the failed save.
    user.onForm([&](testsupport::FormDriver& preview) {
        preview.trigger(QStringLiteral("savePdfAction"));
        preview.trigger(QStringLiteral("savePdfAction"));
        open = preview.isOpen();
    });
    QtOutput().preview(listing(), rows);

    EXPECT_TRUE(open);
    ASSERT_EQ(user.fileNamesSuggested().size(), 2);
    // The suggested file name is the report's title with .pdf added.
    EXPECT_TRUE(user.fileNamesSuggested()[0].endsWith(QStringLiteral("/Listagem Grupos.pdf")));
    EXPECT_TRUE(testsupport::Pdf{dir.filePath(QStringLiteral("salvo.pdf"))}.flatText().contains(QStringLiteral("Grupo número 3")));
    // Only the failed save is told to the user; the successful one shows no message.
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_TRUE(user.messages()[0].text.contains(QStringLiteral("sem/pasta.pdf"))) << user.messages()[0].text.toStdString();
}

} // namespace
