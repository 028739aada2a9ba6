#pragma once

#include "ui/Ui.h"

#include <QDialog>
#include <stdexcept>
#include <string>

namespace bench {

// Nobody answers boxes in a benchmark: a message means the work measured failed, and it ends
// the program with what the module said.
class NoUser : public ui::Ui {
public:
    explicit NoUser(std::string program) : m_program(std::move(program)) {}

    ui::Answer message(ui::Icon, const QString&, const QString& text, ui::Buttons, ui::Answer) override
    {
        throw std::runtime_error(m_program + ": the module said: " + text.toStdString());
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    int runModal(QDialog&) override { return QDialog::Rejected; }

private:
    std::string m_program;
};

} // namespace bench
