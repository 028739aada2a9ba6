/*
 * Loads the module and resolves its exports into function pointers, which are valid only while
 * this object lives. Construction fails if any export is absent.
 */
#include "ModuleLibrary.h"

#include "core/Error.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace {

template <typename F> F resolve(void* handle, const char* name)
{
    if (void* sym = dlsym(handle, name))
        return reinterpret_cast<F>(sym);
    throw core::Error(std::string("o módulo não exporta ") + name);
}

} // namespace

ModuleLibrary::ModuleLibrary(const QString& path)
{
    m_handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw core::Error(std::string("não foi possível carregar o módulo: ") + dlerror());
    try {
        DBSync = resolve<decltype(DBSync)>(m_handle, "DBSync");
        executa_grupo = resolve<decltype(executa_grupo)>(m_handle, "executa_grupo");
        LibExit = resolve<decltype(LibExit)>(m_handle, "LibExit");
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        dlclose(m_handle);
        throw;
    }
}

ModuleLibrary::~ModuleLibrary()
{
    // The caller must have called LibExit by now.
    dlclose(m_handle);
}
