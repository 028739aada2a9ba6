// The three functions the host calls, with C linkage and pointer-sized arguments so that the
// host's connection handle fits. No exception crosses them: a host in any language calls in,
// and the module reports its own failures.
#include "plugin/LifeCycle.h"

#include <cstdint>

#define VALNA_EXPORT extern "C" __attribute__((visibility("default")))

VALNA_EXPORT void DBSync(std::intptr_t a, std::intptr_t handle, std::intptr_t c) noexcept
{
    plugin::atBoundary("DBSync", [&] { plugin::DBSync(a, handle, c); });
}

VALNA_EXPORT void executa_grupo(std::intptr_t a, std::intptr_t modal) noexcept
{
    plugin::atBoundary("executa_grupo", [&] { plugin::executa_grupo(a, modal); });
}

VALNA_EXPORT void LibExit() noexcept
{
    plugin::atBoundary("LibExit", [] { plugin::LibExit(); });
}

// Library start-up runs when the host loads the library. A failure is told on stderr and
// every export then refuses to run.
__attribute__((constructor)) static void libraryStartUp()
{
    plugin::atBoundary("carga", [] { plugin::startUp(); });
}
