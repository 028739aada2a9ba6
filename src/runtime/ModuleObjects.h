#pragma once

namespace db {
class Connection;
}

class TDataModule_Library;
class TF_Erro;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

// The module-wide objects: created once when the library is loaded, destroyed by LibExit. The
// registry only names the dialogs: the plug-in creates and destroys them, and a screen that
// calls one includes that dialog's own header.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;

namespace runtime {

// Creates the data module. The module's dates read and write as dd/mm/yyyy through its own
// formats (db/DisplayFormat.h), never through the process's default locale.
void startUp();
// Destroys the data module.
void shutDown();

// The data module's connection "Data_Base"; throws while the module is not started.
db::Connection& dataBase();
// The active interface language (1 Portuguese, 2 Spanish, 3 English); Portuguese while the
// module is not started.
int activeLanguage();

// Clears the variable first, then destroys what it held: nothing reaches a half-destroyed
// module-wide object through its variable.
template <typename T> void release(T*& variable)
{
    T* object = variable;
    variable = nullptr;
    delete object;
}

} // namespace runtime
