/*
 * Takes the accounting inconsistency window from the error that opens it, through its grid and the
 * printed PDF, to the emptied table. The fixture gives TF_Erro the window's own factory, so an
 * error with the accounting marker thrown inside ui::guard opens the real window, and a script
 * registered beforehand prints and closes it. The PDF and the table are read after guard returns.
 * Company name, clock and logo come from fixed routines, which makes the printed heading
 * predictable. The second test builds the window directly, without an error.
 */
#include "support/HostSession.h"
#include "support/Pdf.h"
#include "support/QtPrinters.h"

#include "db/Query.h"
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "report/Output.h"
#include "runtime/Services.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/QueryModel.h"
#include "support/ScriptedUi.h"

#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage logo()
{
    QImage image(146, 41, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 128));
    return image;
}

class InconsistencyWindow : public ::testing::Test {
protected:
    // The host's locale, with other date forms than the module's: the window keeps its own.
    InconsistencyWindow() : dialog(session.conn)
    {
        // The default locale is process-wide, so the destructor puts the C locale back for the
        // tests that follow. Under this one 1234 would read 1,234, where the footer must say
        // 1.234.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        dialog.setInconsistencyReportFactory(TF_ProcessarContabilizacaoInconsistencia::factory(session.conn, routines));
    }
    ~InconsistencyWindow() override { QLocale::setDefault(QLocale::c()); }

    // What the online accounting finds, as it registers it.
    void record(const QString& date, int key, const QString& kind, const QString& description)
    {
        db::Query q(session.conn);
        // The name :chave stands twice but is set once: key 7 gives chave 7 and document NF-7.
        q.setSqlText(QStringLiteral("BEGIN VALNA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra(1, "
                                    "TO_DATE(:data, 'DD/MM/YYYY'), :chave, :especie, 'NF-' || :chave, :descricao); END;"));
        q.paramByName(QStringLiteral("data")).setAsString(date);
        q.paramByName(QStringLiteral("chave")).setAsFloat(key);
        q.paramByName(QStringLiteral("especie")).setAsString(kind);
        q.paramByName(QStringLiteral("descricao")).setAsString(description);
        q.execSql();
    }

    testsupport::HostSession session;
    testsupport::ScriptedUi user;
    // The period comes from this clock, not from the rows: it reads 05/03/2024 a 05/03/2024
    // although one row is dated 04/03/2024.
    errors::CompanyRoutines routines{[] { return 1; },
                             [](double) { return QStringLiteral("VALNA DEMONSTRAÇÃO LTDA"); },
                             [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30)); }, logo};
    TF_Erro dialog;
    const runtime::Services services{{.uncaught = [this](QObject* sender, const std::exception& e) {
        dialog.Translate(sender, e);
    }}};
};

TEST_F(InconsistencyWindow, AnAccountingErrorShowsTheListThatPrintsEveryDescriptionInFull)
{
    QString longText;
    // Stops at conta15 with 321 characters, 324 with FIM: longer than the 250 the list shows. The
    // numbers make each piece different, and FIM at the end shows that the print kept the tail.
    for (int i = 1; longText.size() < 320; ++i)
        longText += QStringLiteral("conta%1 sem histórico ").arg(i);
    longText += QStringLiteral("FIM");
    // Registered with the later date first, so that the order by date can be seen.
    record(QStringLiteral("05/03/2024"), 7, QStringLiteral("Saída"), QStringLiteral("Centro de custo inativo"));
    record(QStringLiteral("04/03/2024"), 8, QStringLiteral("Entrada"), longText);

    QTemporaryDir dir;
    testsupport::Pdf pdf{dir.filePath(QStringLiteral("inconsistencias.pdf"))};
    user.onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        auto& grid = d.find<ui::DBGrid>(QStringLiteral("cxGrid1"));
        const ui::QueryModel& model = grid.queryModel();
        // Inside the script a failed ASSERT ends just the script; the test itself goes on after
        // guard.
        ASSERT_EQ(model.rowCount(), 2);
        QStringList titles;
        for (int c = 0; c < model.columnCount(); ++c)
            titles << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(titles, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
        EXPECT_EQ(grid.horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
        // Ordered by date: the long description comes first, cut at 250 in the list.
        EXPECT_EQ(model.index(0, 5).data().toString(), longText.left(250));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("cxGrid1Total")).text(), QStringLiteral("Total:2"));

        report::PdfFileOutput printer(pdf.fileName);

        const runtime::Services printing({.printer = &printer});
        d.click(QStringLiteral("B_Imprime"));
        EXPECT_EQ(printer.printed(), 1);
        EXPECT_EQ(printer.previewed(), 0);
        d.click(QStringLiteral("B_Sair"));
        EXPECT_FALSE(d.isOpen());
    });

    ui::guard(nullptr, [] { throw std::runtime_error("ORA-20100: CTB_ONLINE: lançamento recusado"); });

    EXPECT_EQ(user.formsShown(), QStringList{QStringLiteral("F_ProcessarContabilizacaoInconsistencia")});
    EXPECT_EQ(session.database.count(QStringLiteral("select count(*) from valna_fis.inconsistencia_contabilizacao")), 0);
    ASSERT_EQ(pdf.pages(), 1);
    const QString text = pdf.flatText();
    // The issue date follows the system clock, not the fixed one of the routines.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const QString& expected :
         {QStringLiteral("Relação Inconsistências Contabilização Empresa: VALNA DEMONSTRAÇÃO LTDA "
                         "Período: 05/03/2024 a 05/03/2024 Empresa Data Chave Espécie Documento Descrição "
                         "1 04/03/2024 8 Entrada NF-8 ") + longText.simplified() + QStringLiteral(" 1 05/03/2024 7 Saída NF-7"),
          QStringLiteral("Valna - Sistemas Corporativos - RB Emissão: ") + today + QStringLiteral(" Pag.: 1")})
        EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    EXPECT_EQ(pdf.images(), 1);
}

TEST_F(InconsistencyWindow, TheFooterCountsTheRowsWithThousandsSeparators)
{
    db::Query fill(session.conn);
    fill.setSqlText(QStringLiteral(
        "insert into valna_fis.inconsistencia_contabilizacao_dados (codigo_empresa, chave, especie, descricao_erro) "
        "select 1, g, 'NF', 'Erro' from generate_series(1, 1234) g"));
    fill.execSql();

    // The constructor loads the rows already: the footer is right before reopen() is called.
    TF_ProcessarContabilizacaoInconsistencia window(session.conn, routines);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("cxGrid1Total"))->text(), QStringLiteral("Total:1.234"));
    EXPECT_EQ(window.sEmpresaContabil, QStringLiteral("VALNA DEMONSTRAÇÃO LTDA"));
    EXPECT_EQ(window.sPeriodoContabil, QStringLiteral("05/03/2024 a 05/03/2024"));

    fill.setSqlText(QStringLiteral("delete from valna_fis.inconsistencia_contabilizacao_dados"));
    fill.execSql();
    // False tells the caller there is nothing to show; the footer must fall to 0 rather than keep
    // the old total.
    EXPECT_FALSE(window.reopen());
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("cxGrid1Total"))->text(), QStringLiteral("Total:0"));
}

} // namespace
