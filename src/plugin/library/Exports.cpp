// The three functions the host calls, with C linkage and pointer-sized arguments so that the
// host's connection handle fits. Errors leave them as exceptions: the host sees the call fail.
#include "plugin/Module.h"

#include <cstdint>
#include <cstdio>
#include <exception>

#define VALNA_EXPORT extern "C" __attribute__((visibility("default")))

VALNA_EXPORT void DBSync(std::intptr_t a, std::intptr_t handle, std::intptr_t c)
{
    Module::DBSync(a, handle, c);
}

VALNA_EXPORT void executa_grupo(std::intptr_t a, std::intptr_t modal)
{
    Module::executa_grupo(a, modal);
}

VALNA_EXPORT void LibExit()
{
    Module::LibExit();
}

// Library start-up runs when the host loads the library.
// Nothing may leave it: a failure is told on stderr and every export then refuses to run.
__attribute__((constructor)) static void libraryStartUp()
{
    try {
        Module::StartUp();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "valna_grupos: %s\n", e.what());
    }
}
