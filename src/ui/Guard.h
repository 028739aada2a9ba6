#pragma once

#include "core/Error.h"

#include <QString>
#include <exception>
#include <functional>

class QObject;

namespace ui {

// Ends the current step without a word: what the user had to read was already shown (a
// validation's message), or the user gave the step up.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

// The module's exception handler: receives every error that escapes an event handler. The
// module's services name it (ui/Seam.h); while they name none, a plain message box shows the
// error text.
using ExceptionHandler = std::function<void(QObject* sender, const std::exception& error)>;

// Runs one event handler body. A SilentAbort is swallowed; any other exception goes to the
// exception handler; nothing crosses the Qt event loop. Returns whether the body completed.
bool guard(QObject* sender, const std::function<void()>& body);

// A slot that runs its handler inside the guard (for connect()).
inline auto guarded(QObject* sender, std::function<void()> body)
{
    return [sender, body = std::move(body)] { guard(sender, body); };
}

} // namespace ui
