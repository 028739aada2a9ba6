// The three functions the host calls, with C linkage and pointer-sized arguments so that the
// host's connection handle fits. No exception crosses them: a host in any language calls in,
// and the module reports its own failures.
#include "plugin/Module.h"

#include <cstdint>

#define VALNA_EXPORT extern "C" __attribute__((visibility("default")))

VALNA_EXPORT void DBSync(std::intptr_t a, std::intptr_t handle, std::intptr_t c) noexcept
{
    Module::AtBoundary("DBSync", [&] { Module::DBSync(a, handle, c); });
}

VALNA_EXPORT void executa_grupo(std::intptr_t a, std::intptr_t modal) noexcept
{
    Module::AtBoundary("executa_grupo", [&] { Module::executa_grupo(a, modal); });
}

VALNA_EXPORT void LibExit() noexcept
{
    Module::AtBoundary("LibExit", [] { Module::LibExit(); });
}

// Library start-up runs when the host loads the library. A failure is told on stderr and
// every export then refuses to run.
__attribute__((constructor)) static void libraryStartUp()
{
    Module::AtBoundary("carga", [] { Module::StartUp(); });
}
