/*
 * Builds the module's global objects, ties them to the host's database connection, opens the group
 * browse and takes it all down again. StartUp has to come first, because DBSync and executa_grupo
 * throw while DataModule_Library is null. DBSync then attaches the host's PGconn and marks the
 * shared State as attached, which is what AtBoundary looks at to choose between the error dialog
 * and standard error. LibExit undoes this in dependency order and resets both flags.
 */
#include "plugin/Module.h"

#include "db/Query.h"
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "groups/TF_Grupo.h"
#include "integration/ServiceLink.h"
#include "ui/Guard.h"
#include "plugin/SharedRoutines.h"
#include "plugin/TDataModule_Library.h"
#include "ui/Ui.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;
TF_Grupo* F_Grupo = nullptr;

namespace Module {
namespace {

// The module's application object: the host's when it has one, else our own.
struct State {
    std::unique_ptr<QApplication> ownApplication;
    std::function<QDateTime()> serverClock;
    std::function<QDateTime()> localClock;
    bool loaded = false;
    bool attached = false;   // a DBSync completed since StartUp
};

State& state()
{
    static State s;
    return s;
}

// Widgets need a QApplication, so a host running only a QCoreApplication is refused with an
// exception.
void ensureApplication()
{
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            throw std::runtime_error("O programa hospedeiro não é uma aplicação gráfica.");
        return;
    }
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than locals.
    static int argc = 1;
    static char name[] = "valna_grupos";
    static char* argv[] = {name, nullptr};
    state().ownApplication = std::make_unique<QApplication>(argc, argv);
}

// Clears the variable first, then destroys what it held.
template <typename T> void release(T*& variable)
{
    // Code that runs during the destructor already finds the global null. Releasing a null
    // variable does nothing, so it may be repeated.
    T* object = variable;
    variable = nullptr;
    delete object;
}

constexpr qint64 kClockTolerance = 3 * 60 * 60 * 1000;   // 0.125 day

void tellOnStandardError(const char* name, const QString& message) noexcept
{
    try {
        // simplified() folds line breaks into spaces, which keeps a message of several lines on
        // one line of output.
        std::fprintf(stderr, "valna_grupos: %s: %s\n", name, message.simplified().toLocal8Bit().constData());
    } catch (...) {
        // Nothing is left to tell it with.
    }
}

} // namespace

void StartUp()
{
    // A second call while loaded changes nothing. The flag is set last, so a start that throws
    // half way doesn't count as loaded.
    if (state().loaded)
        return;
    ensureApplication();
    // The data module comes first: the dialogs keep a reference to its connection.
    DataModule_Library = new TDataModule_Library;
    db::Connection& dataBase = DataModule_Library->Database1;
    F_PesquisaGlobal = new TF_PesquisaGlobal(dataBase);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(dataBase);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(dataBase);
    F_Erro = new TF_Erro(dataBase);
    F_Erro->setInconsistencyReportFactory(TF_ProcessarContabilizacaoInconsistencia::factory(
        dataBase, {&RetornaEmpresaAtual, &RetornaNomeEmpresa, &RetornaDataServidor, &RetornaLogotipoEmpresa}));
    // Dates are written and read as dd/mm/yyyy throughout the module.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    state().loaded = true;
}

bool IsLoaded() { return state().loaded; }

void AtBoundary(const char* name, const std::function<void()>& body) noexcept
{
    try {
        // Whatever still gets out of the guard lands in the handlers below. A SilentAbort is
        // dropped without a message.
        if (state().attached) {
            ui::guard(nullptr, body);
            return;
        }
        body();
    } catch (const ui::SilentAbort&) {
    } catch (const std::exception& e) {
        tellOnStandardError(name, ui::errorText(e));
    } catch (...) {
        tellOnStandardError(name, QStringLiteral("Erro inesperado."));
    }
}

void DBSync(std::intptr_t, std::intptr_t handle, std::intptr_t)
{
    if (!DataModule_Library)
        throw std::runtime_error("DBSync chamado antes da carga do módulo ou depois de LibExit.");
    // The handler looks up F_Erro at the time of the error instead of capturing it, so it does
    // nothing once the dialog is released.
    ui::setExceptionHandler([](QObject* sender, const std::exception& error) {
        if (F_Erro)
            F_Erro->Translate(sender, error);
    });
    db::Connection& db = DataModule_Library->Database1;
    db.closeDatasets();
    db.close();
    // The first attachment serves only to read the session's parameters. They are set while
    // detached, and the same handle is then attached again with them in place.
    db.attach(reinterpret_cast<PGconn*>(handle));
    const QString text = DataModule_Library->CarregaParametrosSessao();
    db.detach();
    // One parameter per line, blank lines dropped: "A=1\n\nB=2" gives the two entries "A=1" and
    // "B=2".
    db.setParams(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    db.attach(reinterpret_cast<PGconn*>(handle));
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(
        LanguageDispatcher::fromParameter(db.param(QStringLiteral("LANGUAGE"))));
    // Set last, so when the first DBSync fails its error goes to standard error.
    state().attached = true;
}

void SetClocks(std::function<QDateTime()> server, std::function<QDateTime()> local)
{
    state().serverClock = std::move(server);
    state().localClock = std::move(local);
}

void executa_grupo(std::intptr_t, std::intptr_t modal)
{
    if (!DataModule_Library)
        throw std::runtime_error("executa_grupo chamado antes da carga do módulo ou depois de LibExit.");
    // One browse at a time: an earlier non-modal one goes before the new one comes.
    release(F_Grupo);
    F_Grupo = new TF_Grupo;

    // Only the low byte counts: 0x100 opens a non-modal browse, 0x101 a modal one. The non-modal
    // browse stays in F_Grupo until the next call or LibExit.
    if ((modal & 0xFF) == 0) {
        F_Grupo->show();
        return;
    }
    // A modal browse never outlives the call, whatever happens in it.
    struct Destroy {
        ~Destroy() { release(F_Grupo); }
    } destroy;
    const QDateTime server = state().serverClock ? state().serverClock() : RetornaDataServidor();
    const QDateTime local = state().localClock ? state().localClock() : QDateTime::currentDateTime();
    // The difference counts in either direction and must exceed the tolerance: 12:00 against 15:00
    // still opens the browse, one millisecond more shows the warning in its place.
    if (qAbs(server.msecsTo(local)) > kClockTolerance)
        ui::warning(QStringLiteral("Atenção"),
                    QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    else
        ui::current().runModal(*F_Grupo);
}

void LibExit()
{
    // The browse and the dialogs go before the data module, whose connection the dialogs refer to.
    // The exception handler is removed before the F_Erro it uses.
    release(F_Grupo);
    ui::setExceptionHandler({});
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_Erro);
    // The integration's own session and its connection to the service go with the module.
    integration::ServiceLink::releaseShared();
    release(DataModule_Library);
    // The application goes after the widgets, which must not outlive it. The pointer is null when
    // the host supplied the application, and the reset then does nothing.
    if (state().loaded)
        state().ownApplication.reset();
    state().loaded = false;
    state().attached = false;
}

} // namespace Module
