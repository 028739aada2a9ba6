#include "ModuleFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include "errors/TF_Erro.h"
#include "groups/TF_Grupo.h"
#include "ui/Guard.h"
#include <dlfcn.h>

namespace {

constexpr qint64 kTolerance = 3 * 60 * 60;   // 0.125 day in seconds

struct ClockCase {
    qint64 localMinusServer;   // seconds
    bool opens;
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.localMinusServer << " s"; }
};

class ClockCheck : public ModuleFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockCheck, ModalBrowseOpensOnlyWithinAnEighthOfADay)
{
    dbSync();
    const QDateTime server(QDate(2026, 12, 15), QTime(10, 0));
    const runtime::Services clocks({.serverClock = [=] { return server; },
                                    .localClock = [=] { return server.addSecs(GetParam().localMinusServer); }});
    plugin::executa_grupo(0, 1);
    EXPECT_EQ(user.modalRuns, GetParam().opens ? 1 : 0);
    EXPECT_EQ(user.messages,
              GetParam().opens ? QStringList()
                               : QStringList{"Data/hora do servidor é muito diferente do computador local."});
    EXPECT_EQ(F_Grupo, nullptr) << "a modal browse is destroyed before the call returns";
}

INSTANTIATE_TEST_SUITE_P(Limits, ClockCheck,
                         ::testing::Values(ClockCase{0, true}, ClockCase{kTolerance, true},
                                           ClockCase{-kTolerance, true}, ClockCase{kTolerance + 1, false},
                                           ClockCase{-kTolerance - 1, false}));

TEST_F(ModuleFixture, ModalCheckReadsTheDatabaseServerClock)
{
    dbSync();
    const runtime::Services clocks({.localClock = [] { return QDateTime::currentDateTime().addDays(1); }});
    plugin::executa_grupo(0, 1);
    EXPECT_EQ(user.modalRuns, 0);
    EXPECT_EQ(user.messages.size(), 1);
}

TEST_F(ModuleFixture, NonModalBrowseNeverChecksTheClocksAndStaysAlive)
{
    dbSync();
    const runtime::Services clocks({.serverClock = []() -> QDateTime { throw std::runtime_error("clock read"); },
                                    .localClock = [] { return QDateTime(); }});
    // Only the low byte of the flag counts: 0x100 is non-modal.
    plugin::executa_grupo(0, 0x100);
    ASSERT_NE(F_Grupo, nullptr);
    EXPECT_TRUE(F_Grupo->isVisible());
    EXPECT_EQ(user.modalRuns, 0);
}

TEST_F(ModuleFixture, LibExitTwiceDestroysNothingMore)
{
    EXPECT_NE(F_PesquisaGlobal5Report, nullptr) << "created at start-up";
    plugin::LibExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    EXPECT_FALSE(plugin::isLoaded());
    plugin::LibExit();
    EXPECT_THROW(plugin::DBSync(0, reinterpret_cast<std::intptr_t>(host.get()), 0), std::exception);
}

// A failing export is reported the module's way and returns: the error dialog once DBSync
// attached the module, one line on standard error before that.
TEST_F(ModuleFixture, FailuresStopAtTheExportBoundary)
{
    const auto failing = [] { throw std::runtime_error("Falhou na carga."); };
    testing::internal::CaptureStderr();
    plugin::atBoundary("DBSync", failing);
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStderr()),
              QStringLiteral("valna_grupos: DBSync: Falhou na carga.\n"));
    EXPECT_EQ(user.modalRuns, 0);

    dbSync();
    testing::internal::CaptureStderr();
    const runtime::Services clocks(
        {.serverClock = []() -> QDateTime { throw std::runtime_error("Relógio do servidor indisponível."); },
         .localClock = [] { return QDateTime::currentDateTime(); }});
    plugin::atBoundary("executa_grupo", [] { plugin::executa_grupo(0, 1); });
    plugin::atBoundary("executa_grupo", [] { throw ui::SilentAbort(); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(user.modalRuns, 1) << "the error dialog";
    EXPECT_EQ(F_Erro->sMensagemTecnica, "Relógio do servidor indisponível.");
    EXPECT_EQ(F_Grupo, nullptr);
}

// The first modal form (the browse) runs its loop for real, as the host's user meets it; any
// later one closes at once.
struct LoopingUi : testsupport::RecordingUi {
    int runModal(QDialog& form) override
    {
        RecordingUi::runModal(form);
        return modalRuns == 1 ? form.exec() : int(QDialog::Rejected);
    }
};

// A host whose timer calls in again while executa_grupo has not returned: it fires as soon as
// events are processed, while the browse shows (its show steps let events in). The browse's
// user closes it afterwards, from inside its loop.
class WhileTheBrowseOpens : public ModuleFixture, public ::testing::WithParamInterface<int> {
protected:
    LoopingUi looping;

    void SetUp() override
    {
        ModuleFixture::SetUp();
        dbSync();
    }
};

TEST_P(WhileTheBrowseOpens, AnotherCallBringsItForward)
{
    QPointer<TF_Grupo> first;
    bool sameBrowse = false;
    QTimer::singleShot(0, [&] {
        first = F_Grupo;
        QMetaObject::invokeMethod(qApp, [] { if (F_Grupo) F_Grupo->reject(); }, Qt::QueuedConnection);
        plugin::atBoundary("executa_grupo", [this] { plugin::executa_grupo(0, GetParam()); });
        sameBrowse = first && F_Grupo == first;
    });
    plugin::executa_grupo(0, 1);
    EXPECT_TRUE(sameBrowse) << "the browse open stays the only one";
    EXPECT_EQ(looping.modalRuns, 1);
    EXPECT_TRUE(first.isNull()) << "the modal call still destroys its browse";
    EXPECT_EQ(F_Grupo, nullptr);
}

// The timer calls LibExit instead, while a modal or a non-modal call opens the browse.
TEST_P(WhileTheBrowseOpens, LibExitWaitsForTheCallToReturn)
{
    QPointer<TF_Grupo> browse;
    bool fired = false;
    bool keptDuringCall = false;
    QTimer::singleShot(0, [&] {
        fired = true;
        browse = F_Grupo;
        plugin::atBoundary("LibExit", [] { plugin::LibExit(); });
        keptDuringCall = browse && DataModule_Library && F_Erro;
    });
    plugin::executa_grupo(0, GetParam());
    ASSERT_TRUE(fired) << "the call let the host's timer in";
    EXPECT_TRUE(keptDuringCall) << "nothing is destroyed under the running call";
    EXPECT_TRUE(browse.isNull()) << "the browse closed";
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_FALSE(plugin::isLoaded());
}

INSTANTIATE_TEST_SUITE_P(ModalOrNot, WhileTheBrowseOpens, ::testing::Values(1, 0));

TEST_F(ModuleFixture, AnotherCallBringsAnOpenNonModalBrowseForward)
{
    dbSync();
    plugin::executa_grupo(0, 0);
    const QPointer<TF_Grupo> open = F_Grupo;
    QWidget hostWindow;
    hostWindow.show();
    QApplication::setActiveWindow(&hostWindow);

    plugin::executa_grupo(0, 1);
    QCoreApplication::processEvents();
    ASSERT_FALSE(open.isNull()) << "the open browse stays";
    EXPECT_EQ(F_Grupo, open);
    EXPECT_EQ(QApplication::activeWindow(), open);
    EXPECT_EQ(user.modalRuns, 0);

    // Once its user closed it, a new browse takes its place.
    open->reject();
    plugin::executa_grupo(0, 0);
    EXPECT_TRUE(open.isNull());
    ASSERT_NE(F_Grupo, nullptr);
    EXPECT_TRUE(F_Grupo->isVisible());
}

// The built library loaded as the host loads it, its three exports resolved; unloaded at the end.
struct BuiltLibrary {
    void* lib = dlopen(VALNA_MODULE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    void (*dbSync)(std::intptr_t, std::intptr_t, std::intptr_t) = nullptr;
    void (*executaGrupo)(std::intptr_t, std::intptr_t) = nullptr;
    void (*libExit)() = nullptr;

    BuiltLibrary()
    {
        if (!lib)
            return;
        dbSync = reinterpret_cast<decltype(dbSync)>(dlsym(lib, "DBSync"));
        executaGrupo = reinterpret_cast<decltype(executaGrupo)>(dlsym(lib, "executa_grupo"));
        libExit = reinterpret_cast<decltype(libExit)>(dlsym(lib, "LibExit"));
    }
    ~BuiltLibrary()
    {
        if (lib)
            dlclose(lib);
    }
    bool loaded() const { return dbSync && executaGrupo && libExit; }
};

// The built library, loaded and driven the way the host does it.
TEST(ModuleLibrary, HostLoadsAndDrivesTheThreeExports)
{
    testsupport::TestDatabase db;
    const testsupport::Session host = db.hostSession();
    PQclear(PQexec(host.get(), "BEGIN"));
    PQclear(PQexec(host.get(), "INSERT INTO valna.valna_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1)"));

    BuiltLibrary module;
    ASSERT_TRUE(module.loaded()) << dlerror();
    EXPECT_EQ(dlsym(module.lib, "_ZN6Module6DBSyncElll"), nullptr) << "only the three exports are visible";

    module.dbSync(0, reinterpret_cast<std::intptr_t>(host.get()), 0);
    PQclear(PQexec(host.get(), "COMMIT"));
    PGresult* left = PQexec(host.get(), "SELECT count(*) FROM valna.valna_session");
    EXPECT_STREQ(PQgetvalue(left, 0, 0), "0");
    PQclear(left);
    module.executaGrupo(0, 0);
    const auto windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [](QWidget* w) {
        return w->isVisible() && w->windowTitle() == QStringLiteral("Grupos");
    }));
    module.libExit();
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
}

// Calls out of order reach no database of libpq's choosing, and no exception reaches the host:
// each is told in one line on standard error.
TEST(ModuleLibrary, NoExceptionCrossesTheExports)
{
    BuiltLibrary module;
    ASSERT_TRUE(module.loaded()) << dlerror();

    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(module.dbSync(0, 0, 0));   // no host session handed over
    EXPECT_NO_THROW(module.libExit());
    EXPECT_NO_THROW(module.executaGrupo(0, 1));
    QStringList lines = QString::fromStdString(testing::internal::GetCapturedStderr()).split('\n', Qt::SkipEmptyParts);
    lines = lines.filter(QStringLiteral("valna_grupos: "));
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("valna_grupos: DBSync: Não há sessão do banco de dados: o sistema hospedeiro "
                                       "ainda não entregou os parâmetros de conexão (SERVER NAME e USER NAME)."));
    EXPECT_EQ(lines[1], QStringLiteral("valna_grupos: executa_grupo: executa_grupo chamado antes da carga do "
                                       "módulo ou depois de LibExit."));
}

} // namespace
