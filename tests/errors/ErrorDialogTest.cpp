#include "support/HostSession.h"
#include "support/QtPrinters.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "errors/TF_Erro.h"
#include "ui/Guard.h"
#include "ui/ScriptedUi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

class ErrorDialog : public ::testing::Test {
protected:
    ErrorDialog() : dialog(session.conn)
    {
        ui::setExceptionHandler(
            [this](QObject* sender, const std::exception& e) { dialog.Translate(sender, e); });
    }
    ~ErrorDialog() override { ui::setExceptionHandler(nullptr); }

    // Shows the error as a handler would let it escape; returns what the memo held.
    template <class Error>
    QString raise(const Error& error, bool copy = false)
    {
        QString memo;
        user.onForm([&](ui::FormDriver& d) {
            memo = d.find<QPlainTextEdit>(QStringLiteral("Memo1")).toPlainText();
            if (copy)
                d.trigger(QStringLiteral("Copiarinformaestcnicas1"));
            d.key(QStringLiteral("Memo1"), Qt::Key_Return);   // Fechar
            EXPECT_FALSE(d.isOpen());
        });
        ui::guard(nullptr, [&] { throw error; });
        return memo;
    }

    HostSession session;
    ui::ScriptedUi user;
    TF_Erro dialog;
};

TEST_F(ErrorDialog, ShowsTheHostWordingAndKeepsTheRawText)
{
    db::Query insert(session.conn);
    insert.setSqlText(QStringLiteral(
        "insert into valna_mat.familia (codigo_familia, nome) values (1, 'Repetida')"));
    try {
        insert.execSql();
        FAIL() << "the duplicate was accepted";
    } catch (const db::DbError& e) {
        const QString wording = session.database.scalar(
            QStringLiteral("select valna.pkg_erro_mensagem_erro($txt$%1$txt$)").arg(e.text()));
        EXPECT_EQ(raise(e), wording);
        EXPECT_NE(wording, e.text());
        EXPECT_EQ(dialog.sMensagemTecnica, e.text());
    }
    EXPECT_EQ(user.formsShown(), QStringList{QStringLiteral("F_Erro")});
}

TEST_F(ErrorDialog, CopiesBothMessagesInTheirLayout)
{
    // A text the host function does not know comes back as it stands: three lines.
    const std::runtime_error error("Primeira linha\r\nSegunda linha\r\nTerceira linha");
    EXPECT_EQ(raise(error, true), QStringLiteral("Primeira linha\nSegunda linha\nTerceira linha"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\r\n"
                             "Primeira linha\r\nSegunda linha\r\nTerceira linha\r\n"
                             "\r\n"
                             "\r\n"
                             "****** Mensagem Técnica ******\r\n"
                             "Primeira linha\r\nSegunda linha\r\nTerceira linha\r\n"));
}

TEST_F(ErrorDialog, ASilentAbortShowsNothing)
{
    ui::guard(nullptr, [] { throw ui::SilentAbort(); });
    EXPECT_TRUE(user.formsShown().isEmpty());
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(ErrorDialog, WhenTheTranslationFailsTheRawTextIsShown)
{
    db::Connection lost;
    TF_Erro orphan(lost);
    ui::setExceptionHandler([&](QObject* s, const std::exception& e) { orphan.Translate(s, e); });
    EXPECT_EQ(raise(std::runtime_error("ORA-03113: fim de arquivo no canal")),
              QStringLiteral("ORA-03113: fim de arquivo no canal"));
}

// Records what the accounting branch shows and counts the rows it was given.
struct FakeReport : InconsistencyReport {
    db::Connection& conn;
    QStringList& log;
    FakeReport(db::Connection& c, QStringList& l) : conn(c), log(l) {}
    bool reopen() override
    {
        db::Query q(conn);
        q.setSqlText(QStringLiteral("select count(*) n from valna_fis.inconsistencia_contabilizacao"));
        q.open();
        log << QStringLiteral("reopen %1").arg(q.fieldByName(QStringLiteral("N")).asString());
        return q.fieldByName(QStringLiteral("N")).asFloat() > 0;
    }
    void showModal() override { log << QStringLiteral("show"); }
    ~FakeReport() override { log << QStringLiteral("released"); }
};

struct AccountingCase {
    const char* name;
    int inconsistencies;
    bool report;          // a report piece is installed
    QStringList log;
};

class AccountingBranch : public ErrorDialog, public ::testing::WithParamInterface<AccountingCase> {};

TEST_P(AccountingBranch, RecordsReportsAndResetsWithoutTheDialog)
{
    const AccountingCase& c = GetParam();
    for (int i = 0; i < c.inconsistencies; ++i) {
        db::Query reg(session.conn);
        reg.setSqlText(QStringLiteral(
            "BEGIN VALNA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra(1, SYSDATE, :chave, 'NF', "
            "'123', 'Conta contábil inexistente'); END;"));
        reg.paramByName(QStringLiteral("chave")).setAsFloat(i + 1);
        reg.execSql();
    }
    QStringList log;
    if (c.report)
        dialog.setInconsistencyReportFactory(
            [&] { return std::make_unique<FakeReport>(session.conn, log); });

    ui::guard(nullptr, [] { throw std::runtime_error("ORA-20100: CTB_ONLINE: lançamento recusado"); });

    EXPECT_EQ(log, c.log);
    EXPECT_EQ(dialog.reportsNotOpened(), c.report ? 0 : 1);
    EXPECT_TRUE(user.formsShown().isEmpty());
    EXPECT_TRUE(dialog.sMensagemTecnica.isEmpty());
    EXPECT_EQ(session.database.count(
                  QStringLiteral("select count(*) from valna_fis.inconsistencia_contabilizacao")),
              0);
    EXPECT_EQ(session.database.count(
                  QStringLiteral("select count(*) from valna_fis.inconsistencia_pendente")),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccountingBranch,
    ::testing::Values(
        AccountingCase{"withRows", 2, true,
                       {QStringLiteral("reopen 2"), QStringLiteral("show"), QStringLiteral("released")}},
        AccountingCase{"withoutRows", 0, true, {QStringLiteral("reopen 0"), QStringLiteral("released")}},
        AccountingCase{"withoutTheReportPiece", 1, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorDialog, TheMarkerInLowerCaseIsAnOrdinaryError)
{
    EXPECT_EQ(raise(std::runtime_error("ctb_online: texto qualquer")),
              QStringLiteral("ctb_online: texto qualquer"));
    EXPECT_EQ(dialog.reportsNotOpened(), 0);
}

} // namespace
