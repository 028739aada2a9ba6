/*
 * Checks what ui::guard does with whatever escapes a callback: the value it returns, the text it
 * passes to the installed exception handler and the error boxes it shows. Each table row holds a
 * body to run and the expected outcome. One parameterized test installs the handler through
 * runtime::Services, runs the body under guard and compares the results, with ScriptedUi recording
 * the boxes.
 */
#include "support/QtPrinters.h"
#include "db/DbError.h"
#include "ui/Guard.h"
#include "support/ScriptedUi.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

struct GuardCase {
    const char* name;
    std::function<void()> body;
    bool handlerInstalled;
    // Expected return value of guard: true if the body returned normally, false for anything
    // thrown, a SilentAbort included.
    bool completes;
    QString handlerSaw;     // text the exception handler received ("" = not called)
    QStringList boxes;      // plain message boxes shown
};

class GuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(GuardTest, RoutesWhatEscapesAHandler)
{
    const GuardCase& c = GetParam();
    testsupport::ScriptedUi user;
    QObject sender;
    QString saw;
    QObject* sawSender = nullptr;
    ui::ExceptionHandler handler;
    if (c.handlerInstalled)
        handler = [&](QObject* s, const std::exception& e) {
            sawSender = s;
            saw = core::errorText(e);
            // Makes one case fail inside the handler itself. The text is saved before the throw,
            // so that case can expect both the handler's text and a box with "falha no tratador".
            if (saw == QLatin1String("o tratador falha"))
                throw std::runtime_error("falha no tratador");
        };
    // An empty handler counts as none installed, and the error's text then goes to a box.
    const runtime::Services services({.uncaught = handler});
    const bool completed = ui::guard(&sender, c.body);

    EXPECT_EQ(completed, c.completes);
    EXPECT_EQ(saw, c.handlerSaw);
    if (!c.handlerSaw.isEmpty()) {
        EXPECT_EQ(sawSender, &sender);
    }
    EXPECT_EQ(user.messageTexts(), c.boxes);
    for (const auto& m : user.messages())
        EXPECT_EQ(m.icon, ui::Icon::Error);
}

// Combines the code, primary text and detail that the databaseTextWithoutHandler case puts into
// its DbError.
const QString kDbText = QStringLiteral("ERROR:  23505: duplicate key value\nDETAIL:  Key (a)=(1) already exists.");

// The name of each case becomes part of the test's name, so it must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuardTest,
    ::testing::Values(
        GuardCase{"completed", [] {}, true, true, {}, {}},
        GuardCase{"silentWithHandler", [] { throw ui::SilentAbort(); }, true, false, {}, {}},
        GuardCase{"silentWithoutHandler", [] { throw ui::SilentAbort(); }, false, false, {}, {}},
        GuardCase{"errorToHandler", [] { throw std::runtime_error("Código inválido"); }, true,
                  false, QStringLiteral("Código inválido"), {}},
        GuardCase{"errorWithoutHandler", [] { throw std::runtime_error("Código inválido"); },
                  false, false, {}, {QStringLiteral("Código inválido")}},
        GuardCase{"databaseTextWithoutHandler",
                  [] {
                      db::ServerText server;
                      server.primary = QStringLiteral("duplicate key value");
                      server.detail = QStringLiteral("Key (a)=(1) already exists.");
                      throw db::DbError(QStringLiteral("23505"), server);
                  }, false, false, {},
                  {kDbText}},
        GuardCase{"notAnException", [] { throw 42; }, true, false,
                  QStringLiteral("Erro inesperado."), {}},
        GuardCase{"failingHandler", [] { throw std::runtime_error("o tratador falha"); }, true,
                  false, QStringLiteral("o tratador falha"), {QStringLiteral("falha no tratador")}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
