#pragma once

#include "ui/Ui.h"

#include <QString>

class QWidget;

namespace ui {

// Ends the current step because the user must change something: shows why (an error titled
// "Erro", or a warning titled "Atenção"), puts the focus where the user must act when a control
// is given, and aborts silently (the message was the whole answer).
[[noreturn]] void refuse(const QString& text, QWidget* focus = nullptr, Icon icon = Icon::Error);

} // namespace ui
