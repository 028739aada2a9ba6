#pragma once

#include "ui/Guard.h"

namespace runtime {
class Services;
}

namespace ui {

class Ui;

// What the controls and forms find outside themselves: the user, and what becomes of an error
// that escapes a handler. Only the module's services (runtime::Services) fill it, for as long
// as they live; empty, production Qt dialogs and a plain message box serve.
class Seam {
public:
    static Ui* user();
    static ExceptionHandler uncaught();

private:
    friend class runtime::Services;
    // uncaught points into the services that name it, which fill the seam again when they go.
    static void fill(Ui* user, const ExceptionHandler* uncaught);
};

} // namespace ui
