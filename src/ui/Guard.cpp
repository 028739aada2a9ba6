#include "ui/Guard.h"

#include "ui/Seam.h"
#include "ui/Ui.h"

#include <QCoreApplication>

namespace ui {
namespace {

// The last resort: what the platform shows when the module has no handler (or the handler
// itself failed).
void plainBox(const std::exception& error) noexcept
{
    try {
        ui::error(QCoreApplication::translate("ui::Guard", "Erro"), core::errorText(error));
    } catch (...) {
    }
}

void dispatch(QObject* sender, const std::exception& error) noexcept
{
    try {
        // A copy: the handler may end the services that named it.
        if (const ExceptionHandler h = Seam::uncaught()) {
            h(sender, error);
            return;
        }
    } catch (const SilentAbort&) {
        return;
    } catch (const std::exception& secondary) {
        plainBox(secondary);
        return;
    } catch (...) {
        return;
    }
    plainBox(error);
}

} // namespace

bool guard(QObject* sender, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        dispatch(sender, e);
    } catch (...) {
        dispatch(sender, core::Error(QCoreApplication::translate("ui::Guard", "Erro inesperado.")));
    }
    return false;
}

} // namespace ui
