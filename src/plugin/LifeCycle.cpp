#include "plugin/LifeCycle.h"

#include "core/Error.h"
#include "db/Query.h"
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "framework/TF_PesquisaGlobal5Report.h"
#include "groups/GroupRoutines.h"
#include "groups/HistoryTable.h"
#include "groups/TF_Grupo.h"
#include "integration/OutboxWatch.h"
#include "runtime/ModuleObjects.h"
#include "runtime/Services.h"
#include "runtime/SharedRoutines.h"
#include "runtime/TDataModule_Library.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QApplication>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <utility>

TF_Grupo* F_Grupo = nullptr;

namespace plugin {
namespace {

// The module's application object: the host's when it has one, else our own.
struct State {
    std::unique_ptr<QApplication> ownApplication;
    std::unique_ptr<runtime::Services> services;   // made by DBSync, ended by LibExit
    std::unique_ptr<integration::OutboxWatch> outbox;   // delivers queued documents, likewise
    bool loaded = false;
    bool attached = false;      // a DBSync completed since startUp
    bool callRunning = false;   // an executa_grupo has not returned yet
    bool exitPending = false;   // LibExit came meanwhile: the module goes when that call returns
};

State& state()
{
    static State s;
    return s;
}

void ensureApplication()
{
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            throw core::Error("O programa hospedeiro não é uma aplicação gráfica.");
        return;
    }
    static int argc = 1;
    static char name[] = "valna_grupos";
    static char* argv[] = {name, nullptr};
    state().ownApplication = std::make_unique<QApplication>(argc, argv);
}

constexpr qint64 kClockTolerance = 3 * 60 * 60 * 1000;   // 0.125 day

void tellOnStandardError(const char* name, const QString& message) noexcept
{
    try {
        std::fprintf(stderr, "valna_grupos: %s: %s\n", name, message.simplified().toLocal8Bit().constData());
    } catch (...) {
        // Nothing is left to tell it with.
    }
}

// The browse goes when the call that made it ends, whatever happens in it.
struct BrowseReleased {
    BrowseReleased() = default;
    BrowseReleased(const BrowseReleased&) = delete;
    BrowseReleased& operator=(const BrowseReleased&) = delete;
    ~BrowseReleased() { runtime::release(F_Grupo); }
};

// The group browse's files written with nothing shown, for scripts: its listing to the PDF file
// the host names in VALNA_LISTING_PDF, what "Exportar CSV…" writes to the file named in
// VALNA_CSV_FILE. Nobody is there to read a dialog, so a failure is told on standard error.
void writeFiles(const QString& listing, const QString& csv)
{
    const BrowseReleased released;
    const auto tellFailure = [](const std::function<void()>& write) {
        try {
            write();
        } catch (const std::exception& e) {
            tellOnStandardError("executa_grupo", core::errorText(e));
        }
    };
    if (!listing.isEmpty())
        tellFailure([&] { F_Grupo->writeListing(listing); });
    if (!csv.isEmpty())
        tellFailure([&] { F_Grupo->writeCsv(csv); });
}

// The browse the user is working in: shown, or held by the call that opened it and has not
// returned yet (a modal call's clock warning comes before the browse shows). Its show steps or
// its modal loop may be running, so it is not destroyed from outside.
bool browseInUse() { return F_Grupo && (F_Grupo->isVisible() || state().callRunning); }

void bringToFront(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

void releaseModule()
{
    runtime::release(F_Grupo);
    runtime::release(F_PesquisaGlobal);
    runtime::release(F_PesquisaGlobal2);
    runtime::release(F_PesquisaGlobal5);
    runtime::release(F_PesquisaGlobal5Report);
    runtime::release(F_Erro);
    // The error dialog stops handling errors, and the integration's own sessions and their
    // connections to the service go with the module; a delivery under way is given up.
    state().outbox.reset();
    state().services.reset();
    runtime::shutDown();
    groups::HistoryTable::forget();
    if (state().loaded)
        state().ownApplication.reset();
    state().loaded = false;
    state().attached = false;
}

// An executa_grupo on its way: the browse it opens runs its show steps (which let the host's
// timers in) and, modal, its loop. A LibExit the host calls meanwhile is carried out when the
// call returns, with nothing of the module left on the stack.
class RunningCall {
public:
    RunningCall() { state().callRunning = true; }
    ~RunningCall()
    {
        state().callRunning = false;
        if (std::exchange(state().exitPending, false))
            releaseModule();
    }
    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;
};

} // namespace

void startUp()
{
    if (state().loaded)
        return;
    ensureApplication();
    // The data module comes first: the dialogs keep a reference to its connection.
    runtime::startUp();
    db::Connection& dataBase = runtime::dataBase();
    F_PesquisaGlobal = new TF_PesquisaGlobal(dataBase);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(dataBase);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(dataBase);
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(dataBase);
    F_Erro = new TF_Erro(dataBase);
    F_Erro->setInconsistencyReportFactory(TF_ProcessarContabilizacaoInconsistencia::factory(
        dataBase, {&RetornaEmpresaAtual, &RetornaNomeEmpresa, &RetornaDataServidor, &RetornaLogotipoEmpresa}));
    state().loaded = true;
}

bool isLoaded() { return state().loaded; }

void atBoundary(const char* name, const std::function<void()>& body) noexcept
{
    try {
        if (state().attached) {
            ui::guard(nullptr, body);
            return;
        }
        body();
    } catch (const ui::SilentAbort&) {
    } catch (const std::exception& e) {
        tellOnStandardError(name, core::errorText(e));
    } catch (...) {
        tellOnStandardError(name, QStringLiteral("Erro inesperado."));
    }
}

void DBSync(std::intptr_t, std::intptr_t handle, std::intptr_t)
{
    if (!DataModule_Library)
        throw core::Error("DBSync chamado antes da carga do módulo ou depois de LibExit.");
    if (!state().services)
        state().services = std::make_unique<runtime::Services>(runtime::Services::Parts{
            .uncaught = [](QObject* sender, const std::exception& error) {
                if (F_Erro)
                    F_Erro->Translate(sender, error);
            }});
    db::Connection& db = DataModule_Library->Database1;
    db.closeDatasets();
    db.close();
    db.attach(reinterpret_cast<PGconn*>(handle));
    const QString text = DataModule_Library->CarregaParametrosSessao();
    db.detach();
    db.setParams(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    db.attach(reinterpret_cast<PGconn*>(handle));
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(
        runtime::LanguageDispatcher::fromParameter(db.param(QStringLiteral("LANGUAGE"))));
    // The change history names the program that wrote: the session's writes are the module's now.
    db.execute(QStringLiteral("SELECT set_config('application_name', 'valna_grupos', false) FROM DUAL"), {});
    groups::HistoryTable::detect(db);
    state().outbox.reset();
    state().outbox = groups::outboxWatch(db);
    state().attached = true;
}

void executa_grupo(std::intptr_t, std::intptr_t modal)
{
    if (!DataModule_Library)
        throw core::Error("executa_grupo chamado antes da carga do módulo ou depois de LibExit.");
    // One browse at a time: the one in use comes to the front instead of a new one; a
    // non-modal one its user closed goes before the new one comes.
    if (browseInUse()) {
        bringToFront(*F_Grupo);
        return;
    }
    const RunningCall call;
    runtime::release(F_Grupo);
    F_Grupo = new TF_Grupo(DataModule_Library->Database1);
    const QString listing = qEnvironmentVariable("VALNA_LISTING_PDF");
    const QString csv = qEnvironmentVariable("VALNA_CSV_FILE");
    if (!listing.isEmpty() || !csv.isEmpty()) {
        writeFiles(listing, csv);
        return;
    }

    if ((modal & 0xFF) == 0) {
        F_Grupo->show();
        return;
    }
    // A modal browse never outlives the call.
    const BrowseReleased released;
    const QDateTime server = runtime::Services::serverTime();
    const QDateTime local = runtime::Services::localTime();
    if (qAbs(server.msecsTo(local)) > kClockTolerance)
        ui::warning(QCoreApplication::translate("plugin::LifeCycle", "Atenção"),
                    QCoreApplication::translate("plugin::LifeCycle", "Data/hora do servidor é muito diferente do computador local."));
    else
        ui::current().runModal(*F_Grupo);
}

void LibExit()
{
    // Called while an executa_grupo runs (from a timer, a menu of the host): the browse is
    // asked to close once its loop runs (a close during its show steps, before the modal loop
    // has begun, would leave that loop waiting for ever), and the module goes when the call
    // returns.
    if (state().callRunning) {
        state().exitPending = true;
        if (F_Grupo)
            QMetaObject::invokeMethod(F_Grupo, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    releaseModule();
}

} // namespace plugin
