#pragma once

#include "HostSession.h"
#include "plugin/LifeCycle.h"

#include <cstdint>

namespace bench {

// The module started and handed the host's session as the host does at login: language 1,
// company 1.
inline void attachModule(HostSession& host)
{
    plugin::startUp();
    host.publishParameters(1, 1);
    plugin::DBSync(0, reinterpret_cast<std::intptr_t>(host.handle()), 0);
    host.commit();
}

} // namespace bench
