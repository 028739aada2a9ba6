#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>

class TDataModule_Library;
class TF_Erro;
class TF_Grupo;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;

// Module-wide objects: created once at library start-up, destroyed by LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;
// The most recent group browse opened by executa_grupo.
extern TF_Grupo* F_Grupo;

// The module's life cycle behind the three exports.
namespace Module {

// Library start-up: the module-wide objects and the short date format.
void StartUp();
// Attaches the module to the host's session (a PGconn*), takes over the parameters the host
// published, selects the language and installs the error dialog as the exception handler.
void DBSync(std::intptr_t, std::intptr_t handle, std::intptr_t);
// Opens a new group browse; modal (low byte of the flag not 0) after the clock check.
void executa_grupo(std::intptr_t, std::intptr_t modal);
// Releases the module-wide objects.
void LibExit();

// Whether StartUp ran and LibExit did not.
bool IsLoaded();

// Runs the body of the export `name` so that nothing leaves it: a failure is reported the
// module's way and the call returns. Once DBSync has attached the module the error dialog
// shows it; before that (or after LibExit) it is one line on standard error.
void AtBoundary(const char* name, const std::function<void()>& body) noexcept;

// Clocks of the modal check (server, then local). Tests replace them; empty restores the
// database server's clock and the computer's.
void SetClocks(std::function<QDateTime()> server, std::function<QDateTime()> local);

} // namespace Module
