/*
 * Prints a small grid over TestTable through TF_Listagem and TF_Listagem5 into a PDF in a
 * temporary directory. A test sets the columns, which the fixture leaves out, and then calls
 * print, which hands the grid to the listing and previews it. The result is checked from two
 * sides: the report bands kept by the listing object, and the text, page size and images read back
 * from the PDF. Within a test the prints share one file name, so the PDF is read before the next
 * print.
 */
#include "BasesFixture.h"

#include "framework/ListingReport.h"
#include "framework/TF_Listagem.h"
#include "report/Output.h"
#include "runtime/Services.h"
#include "support/Pdf.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/QueryModel.h"

#include <QBuffer>
#include <QDate>
#include <QTemporaryDir>

namespace {

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// A grid of the three columns of TestTable, printed by a listing into a PDF file.
class Listing : public BasesFixture {
protected:
    void SetUp() override
    {
        BasesFixture::SetUp();
        table = std::make_unique<TestTable>(database());
        grid = std::make_unique<ui::DBGrid>();
        grid->bind(table->Q_Test);
        table->Q_Test.open();
    }
    void TearDown() override
    {
        // The grid goes first because it is bound to the table's query.
        grid.reset();
        table.reset();
        BasesFixture::TearDown();
    }

    void columns(int codeWidth, int nameWidth, int valueWidth)
    {
        // The order fixes the indexes the tests use: 0 is the code, 1 the name and 2 the value.
        // The name gets no alignment here, so the alignment checks can tell it from the two
        // right-aligned columns.
        grid->setColumns({ui::column("CODIGO", QStringLiteral("Código"), codeWidth, kRight),
                          ui::column("NOME", QStringLiteral("Nome"), nameWidth),
                          ui::column("VALOR", QStringLiteral("Valor"), valueWidth, kRight)});
    }
    // Pages written; 0 when nothing was previewed.
    int print(TF_Listagem& listing)
    {
        // Exceptions from building or previewing pass straight through to the test, which the
        // cases without records and given up halfway rely on.
        listing.CriaRelatorio(*grid);
        listing.setTitle(QStringLiteral("Listagem Testes"));
        report::PdfFileOutput out(pdf.fileName);
        // Declared after the output it points to, so it is destroyed first.
        const runtime::Services printing({.printer = &out});
        listing.preview();
        return out.previewed() ? out.pages() : 0;
    }
    static QStringList heads(const TF_Listagem& listing)
    {
        // Read from the report object, not the PDF, so a column left out shows as a missing title.
        QStringList titles;
        for (const report::Text& t : listing.report().columnHeader.texts)
            titles << t.text;
        return titles;
    }

    std::unique_ptr<TestTable> table;
    std::unique_ptr<ui::DBGrid> grid;
    // Must stay above pdf, whose initializer asks it for the path: members are initialized in
    // order of declaration.
    QTemporaryDir dir;
    testsupport::Pdf pdf{dir.filePath(QStringLiteral("listagem.pdf"))};
};

TEST_F(Listing, VisibleColumnsOfTheGridOnAPortraitPageLeavingTheCurrentRecord)
{
    columns(60, 200, 80);
    grid->setColumnHidden(2, true);
    // All three records are printed, yet the position set here must be found again afterwards.
    table->Q_Test.setRecNo(1);
    TF_Listagem listing;
    ASSERT_EQ(print(listing), 1);

    EXPECT_EQ(heads(listing), (QStringList{"Código", "Nome"}));
    // A4 portrait in points.
    EXPECT_EQ(pdf.pageSize(), QSize(595, 842));
    const QString text = pdf.flatText();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const QString& expected : {QStringLiteral("Listagem Testes Código Nome 1 UM 2 DOIS 3 TRES"),
                                    QStringLiteral("VALNA - Sistemas Corporativos Emissão: ") + today,
                                    QStringLiteral("Página: 1")})
        EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Valor"))) << "a hidden column is not printed";
    EXPECT_EQ(table->Q_Test.recNo(), 1);
    // The grid's own alignments: the titles', and each column's for its values.
    const report::Band& detail = listing.report().detail;
    EXPECT_EQ(detail.texts[0].alignment, kRight);
    EXPECT_EQ(detail.texts[1].alignment, Qt::AlignLeft | Qt::AlignVCenter);
    // The mask leaves the vertical flags out of the comparison.
    EXPECT_EQ(listing.report().columnHeader.texts[0].alignment & Qt::AlignHorizontal_Mask,
              grid->titleAlignment(0) & Qt::AlignHorizontal_Mask);
}

TEST_F(Listing, AWideGridTurnsThePageAndDropsTheColumnThatStillDoesNotFit)
{
    struct Case {
        const char* edition;
        std::function<std::unique_ptr<TF_Listagem>()> make;
        double issuedAt;
    };
    const Case cases[] = {
        {"first", [] { return std::make_unique<TF_Listagem>(); }, 435},
        {"5", [] { return std::make_unique<TF_Listagem5>(TF_Listagem5::View::Table); }, 393},
    };
    // The widths add up to 1200. The turned page takes the first two, 800 together, and drops the
    // third.
    columns(300, 500, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        std::unique_ptr<TF_Listagem> listing = c.make();
        ASSERT_EQ(print(*listing), 1);
        EXPECT_EQ(pdf.pageSize(), QSize(842, 595));
        EXPECT_EQ(heads(*listing), (QStringList{"Código", "Nome"}));
        const QString text = pdf.flatText();
        EXPECT_TRUE(text.contains(QStringLiteral("Código Nome 1 UM"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Valor")));
        // "Emissão:" and the three items after it move right by the width the band gains.
        const std::vector<report::Text>& footer = listing->report().pageFooter.texts;
        // For the first edition 435 + 328 = 763 screen units, for edition 5 393 + 328 = 721, both
        // converted to the report's units.
        EXPECT_DOUBLE_EQ(footer[1].box.left(), report::fromScreenUnits(c.issuedAt + 328));
        EXPECT_DOUBLE_EQ(footer[0].box.left(), 0) << "the product label stays";
    }
}

TEST_F(Listing, TheViewsOfEdition5ChooseColumnsAndAlignThemByType)
{
    columns(60, 200, 80);
    // The hidden column tells the views apart: Table prints it all the same, Banded leaves it out.
    grid->setColumnHidden(2, true);
    struct Case {
        TF_Listagem5::View view;
        QStringList heads;
    };
    for (const Case& c : {Case{TF_Listagem5::View::Table, {"Código", "Nome", "Valor"}},
                          Case{TF_Listagem5::View::Banded, {"Código", "Nome"}}}) {
        TF_Listagem5 listing(c.view);
        ASSERT_EQ(print(listing), 1);
        EXPECT_EQ(heads(listing), c.heads);
        // The first row runs on to its value, 10, only when the third column is printed.
        EXPECT_EQ(pdf.flatText().contains(QStringLiteral("1 UM 10")), c.view == TF_Listagem5::View::Table)
            << pdf.flatText().toStdString();
        // Text is right-aligned here, whatever the grid does.
        EXPECT_EQ(listing.report().detail.texts[1].alignment, kRight);
        EXPECT_EQ(listing.report().columnHeader.texts[1].alignment, kRight);
    }
}

// Without records neither edition opens a preview; the browse tells the user why.
TEST_F(Listing, WithoutRecordsNothingIsPreviewed)
{
    columns(60, 200, 80);
    // The new MINIMO takes effect on reopening, which leaves the dataset open but without records.
    table->Q_Test.close();
    table->Q_Test.paramByName(QStringLiteral("MINIMO")).setAsFloat(100);
    table->Q_Test.open();

    TF_Listagem first;
    TF_Listagem5 fifth(TF_Listagem5::View::Table);
    // The cast gives both elements one type, without which the braced list would not compile.
    for (TF_Listagem* listing : {&first, static_cast<TF_Listagem*>(&fifth)}) {
        EXPECT_THROW(print(*listing), framework::NothingToList);
        EXPECT_FALSE(QFile::exists(pdf.fileName));
    }
}

// Given up halfway, the listing stops there and writes nothing.
TEST_F(Listing, AListingGivenUpWritesNothing)
{
    columns(60, 200, 80);
    TF_Listagem listing;
    user->giveUpProgressAt(2);
    EXPECT_THROW(print(listing), ui::SilentAbort);
    // Progress went no further than the step where the user gave up.
    EXPECT_EQ(user->progressReached(), 2);
    EXPECT_FALSE(QFile::exists(pdf.fileName));
}

TEST_F(Listing, TheCompanyLogoWhenItHasOne)
{
    columns(60, 200, 80);
    DataModule_Library->SetEmpresa(2);
    QImage logo(40, 12, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    logo.save(&buffer, "PNG");
    // The pass without a logo has to come first, because the update stays in the database for the
    // pass after it.
    for (const bool stored : {false, true}) {
        if (stored)
            db.exec("UPDATE valna_fis.empresa SET logotipo = decode('" + QString::fromLatin1(png.toHex())
                    + "', 'hex') WHERE codigo_empresa = 2");
        TF_Listagem listing;
        ASSERT_EQ(print(listing), 1);
        EXPECT_EQ(pdf.images(), stored ? 1 : 0);
    }
}

} // namespace
