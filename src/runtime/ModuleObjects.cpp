/*
 * Defines the module-wide pointers and ties the data module's life to startUp and shutDown; the
 * connection and the language are read through it.
 */
#include "runtime/ModuleObjects.h"

#include "core/Error.h"
#include "runtime/TDataModule_Library.h"

#include <stdexcept>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;
TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;

namespace runtime {

void startUp()
{
    // A repeated call keeps the existing data module, and with it the connection others hold by
    // reference.
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library;
}

void shutDown() { release(DataModule_Library); }

db::Connection& dataBase()
{
    if (!DataModule_Library)
        throw core::Error("O módulo não foi iniciado.");
    return DataModule_Library->Database1;
}

int activeLanguage()
{
    return DataModule_Library ? DataModule_Library->siLangDispatcher_Main.activeLanguage()
                              : LanguageDispatcher::Portuguese;
}

} // namespace runtime
