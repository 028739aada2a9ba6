/*
 * Drives the error dialog as a running program would: an exception thrown inside ui::guard reaches
 * the uncaught handler given to runtime::Services, which passes it to TF_Erro::Translate, while
 * ScriptedUi plays the user on the form that opens. The dialog and the tests' queries share one
 * session, so the host's wording and rows can be compared with what the dialog did. A form script
 * has to be registered before the throw, because the form opens and closes within guard. For
 * accounting errors a fake window logs its calls in order.
 */
#include "support/HostSession.h"
#include "support/QtPrinters.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "errors/TF_Erro.h"
#include "ui/Guard.h"
#include "support/ScriptedUi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order: the session before the dialog that takes its connection,
// and the services last, since their handler calls the dialog. Destruction runs backwards, so the
// handler goes before the dialog it uses.
class ErrorDialog : public ::testing::Test {
protected:
    ErrorDialog() : dialog(session.conn) {}

    // Shows the error as a handler would let it escape; returns what the memo held.
    template <class Error>
    QString raise(const Error& error, bool copy = false)
    {
        QString memo;
        // Writes to memo by reference while the form is open, so it must run before raise()
        // returns. Had no form opened, memo would stay empty and the caller's comparison would
        // fail.
        user.onForm([&](testsupport::FormDriver& d) {
            memo = d.find<QPlainTextEdit>(QStringLiteral("Memo1")).toPlainText();
            if (copy)
                d.trigger(QStringLiteral("Copiarinformaestcnicas1"));
            d.key(QStringLiteral("Memo1"), Qt::Key_Return);   // Fechar
            EXPECT_FALSE(d.isOpen());
        });
        // The template keeps the static type of the error: a DbError is thrown as a DbError, not
        // sliced to a base class.
        ui::guard(nullptr, [&] { throw error; });
        return memo;
    }

    testsupport::HostSession session;
    testsupport::ScriptedUi user;
    TF_Erro dialog;
    const runtime::Services services{{.uncaught = [this](QObject* sender, const std::exception& e) {
        dialog.Translate(sender, e);
    }}};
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
        // The expected wording is asked of the host function itself, so the test holds no copy of
        // it. Dollar quoting lets the quotes inside a database message through unescaped.
        const QString wording = session.database.scalar(
            QStringLiteral("select valna.pkg_erro_mensagem_erro($txt$%1$txt$)").arg(e.text()));
        EXPECT_EQ(raise(e), wording);
        // Without this the test would also pass if the host gave the raw text back untranslated.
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
    // Never opened, so the translation has no host to ask.
    db::Connection lost;
    TF_Erro orphan(lost);
    const runtime::Services orphanHandles({.uncaught = [&](QObject* s, const std::exception& e) { orphan.Translate(s, e); }});
    EXPECT_EQ(raise(std::runtime_error("ORA-03113: fim de arquivo no canal")),
              QStringLiteral("ORA-03113: fim de arquivo no canal"));
    // A lost link is said in words; its raw text stays to be copied.
    const db::DbError lostLink(QStringLiteral("08006"), QStringLiteral("server closed the connection"));
    EXPECT_EQ(raise(lostLink),
              QString::fromUtf8("A conexão com o banco de dados foi perdida. Feche o programa e entre novamente."));
    EXPECT_EQ(orphan.sMensagemTecnica, lostLink.text());
}

// Records what the accounting branch shows and counts the rows it was given.
struct FakeReport : errors::InconsistencyReport {
    db::Connection& conn;
    QStringList& log;
    FakeReport(db::Connection& c, QStringList& l) : conn(c), log(l) {}
    // True when there are rows to show. The count logged here also proves the rows were still
    // there when the window was asked.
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

// What stands in for the inconsistency window.
enum class Window { Fake, None, Failing };

struct AccountingCase {
    const char* name;
    int inconsistencies;
    Window window;
    QStringList log;
    bool errorShown;      // the error dialog tells the user instead
};

class AccountingBranch : public ErrorDialog, public ::testing::WithParamInterface<AccountingCase> {};

TEST_P(AccountingBranch, RecordsShowsAndResetsAndNeverFailsInSilence)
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
    if (c.window == Window::Fake)
        dialog.setInconsistencyReportFactory(
            [&] { return std::make_unique<FakeReport>(session.conn, log); });
    if (c.window == Window::Failing)
        dialog.setInconsistencyReportFactory(
            []() -> std::unique_ptr<errors::InconsistencyReport> { throw std::runtime_error("Janela indisponível"); });

    const QString raw = QStringLiteral("ORA-20100: CTB_ONLINE: lançamento recusado");
    // Thrown without raise(), whose script looks for Memo1: in the case with rows no error form
    // opens to run it.
    ui::guard(nullptr, [&] { throw std::runtime_error(raw.toStdString()); });

    EXPECT_EQ(log, c.log);
    if (c.errorShown) {
        EXPECT_EQ(user.formsShown(), QStringList{QStringLiteral("F_Erro")});
        // Only the start is compared, since a failing window adds its own message to the raw text.
        EXPECT_TRUE(dialog.sMensagemTecnica.startsWith(raw));
        EXPECT_EQ(dialog.sMensagemTecnica.contains(QStringLiteral("Janela indisponível")),
                  c.window == Window::Failing);
    } else {
        EXPECT_TRUE(user.formsShown().isEmpty());
        EXPECT_TRUE(dialog.sMensagemTecnica.isEmpty());
    }
    // Both tables must end empty on each path, even when the window was absent or failed: two rows
    // registered, none left.
    EXPECT_EQ(session.database.count(
                  QStringLiteral("select count(*) from valna_fis.inconsistencia_contabilizacao")),
              0);
    EXPECT_EQ(session.database.count(
                  QStringLiteral("select count(*) from valna_fis.inconsistencia_pendente")),
              0);
}

// With no rows reopen() returns false, so showModal() is skipped, the fake is released and the
// error dialog speaks instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountingBranch,
    ::testing::Values(
        AccountingCase{"withRows", 2, Window::Fake,
                       {QStringLiteral("reopen 2"), QStringLiteral("show"), QStringLiteral("released")}, false},
        AccountingCase{"withoutRows", 0, Window::Fake,
                       {QStringLiteral("reopen 0"), QStringLiteral("released")}, true},
        AccountingCase{"withoutTheWindow", 1, Window::None, {}, true},
        AccountingCase{"whenTheWindowFails", 1, Window::Failing, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorDialog, TheMarkerInLowerCaseIsAnOrdinaryError)
{
    QStringList log;
    // The factory is set so that an empty log proves the accounting branch was not taken; without
    // a factory the log would be empty anyway.
    dialog.setInconsistencyReportFactory([&] { return std::make_unique<FakeReport>(session.conn, log); });
    EXPECT_EQ(raise(std::runtime_error("ctb_online: texto qualquer")),
              QStringLiteral("ctb_online: texto qualquer"));
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
