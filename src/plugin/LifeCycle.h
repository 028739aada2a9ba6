#pragma once

#include <cstdint>
#include <functional>

class TF_Grupo;

// The most recent group browse opened by executa_grupo.
extern TF_Grupo* F_Grupo;

// The module's life cycle behind the three exports. The module-wide objects it creates and
// destroys are registered in runtime/ModuleObjects.h.
namespace plugin {

// Library start-up: the module-wide objects and the short date format.
void startUp();
// Attaches the module to the host's session (a PGconn*), takes over the parameters the host
// published, selects the language and makes the module's services (runtime/Services.h), with
// the error dialog as the handler of uncaught errors.
void DBSync(std::intptr_t, std::intptr_t handle, std::intptr_t);
// Opens a new group browse; modal (low byte of the flag not 0) after the clock check. While a
// browse is open (or the call that opens one has not returned) it brings that one to the front
// instead. When the environment names files, VALNA_LISTING_PDF (the listing, as PDF) or
// VALNA_CSV_FILE (the list as "Exportar CSV…" writes it), the browse writes them instead, never
// shown, and a failure is one line on standard error.
void executa_grupo(std::intptr_t, std::intptr_t modal);
// Releases the module-wide objects. Called while an executa_grupo runs, it closes the browse
// and the objects go when that call returns.
void LibExit();

// Whether StartUp ran and LibExit did not.
bool isLoaded();

// Runs the body of the export `name` so that nothing leaves it: a failure is reported the
// module's way and the call returns. Once DBSync has attached the module the error dialog
// shows it; before that (or after LibExit) it is one line on standard error.
void atBoundary(const char* name, const std::function<void()>& body) noexcept;

} // namespace plugin
