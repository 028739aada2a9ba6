#pragma once

#include "runtime/Services.h"
#include "ui/Ui.h"

#include <QDialog>
#include <QStringList>

namespace testsupport {

// Records message boxes, answering OK, and closes every modal form at once; in force while it
// lives. For tests that only look at what the module said; ScriptedUi plans answers and drives
// forms.
class RecordingUi : public ui::Ui {
public:
    QStringList messages;
    int modalRuns = 0;

    ui::Answer message(ui::Icon, const QString&, const QString& text, ui::Buttons, ui::Answer) override
    {
        messages << text;
        return ui::Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    int runModal(QDialog&) override
    {
        ++modalRuns;
        return QDialog::Rejected;
    }

private:
    const runtime::Services m_services{{.user = this}};
};

} // namespace testsupport
