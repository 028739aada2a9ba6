#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class QObject;

// One entry of the view-only record.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;               // decides how the entry is restored
    bool Enabled = false;             // toolbar buttons and menu items
    bool ReadOnly = false;            // data grids
    std::function<void()> OnShow;     // entry 0: the form's show handler while detached
};

namespace framework {

// The view-only mode of a detail form: every toolbar button and menu item but the close ones
// disabled, every data grid read-only, and the form's show handler detached so that nothing
// re-enables them while the mode holds. The states the controls had before the first switch
// are recorded once and given back by restore().
//
// Only the exact classes count (a subclass is left alone): the toolbar buttons (QToolButton),
// menu items (a QAction shown in a menu) and data grids (ui::DBGrid).
class ViewOnlyRecord {
public:
    static constexpr int kMaxControls = 512;

    std::array<TSavedObject, kMaxControls + 1> SavedObjects;
    int SavedObjectsCount = 0;   // 0, or 1 (entry 0) plus one per recorded control

    // Switches the form to view-only; records the controls' states only when nothing is held.
    void enter(QObject& form, std::function<void()>& onShow);
    // Gives the form its show handler back when the mode detached it.
    void reattachShow(std::function<void()>& onShow) const;
    // Ends the mode: the show handler and every recorded state come back; nothing stays held.
    void restore(std::function<void()>& onShow);

private:
    void record(QObject& form);
    void reapply();
};

} // namespace framework
