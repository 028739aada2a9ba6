/*
 * Switches a form to view-only and back. enter stores the form's show handler, records the state
 * of its buttons, menu items and grids, and then disables them or makes them read-only. Later
 * calls to enter reuse that record instead of taking a new one, which would save the disabled
 * state as the original. restore puts the handler and the states back and empties the record.
 */
#include "framework/ViewOnlyRecord.h"

#include "ui/DBGrid.h"
#include "ui/QueryModel.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace framework {

namespace {

const QString kButton = QString::fromLatin1(QToolButton::staticMetaObject.className());
const QString kMenuItem = QString::fromLatin1(QAction::staticMetaObject.className());
const QString kGrid = QString::fromLatin1(ui::DBGrid::staticMetaObject.className());

bool isMenuItem(const QObject& o)
{
    const auto* action = qobject_cast<const QAction*>(&o);
    if (!action)
        return false;
    // An action counts as a menu item only when at least one menu shows it.
    for (const QObject* shown : action->associatedObjects())
        if (qobject_cast<const QMenu*>(shown))
            return true;
    return false;
}

// The class an object is recorded under, empty when it is not recorded.
QString recordedClass(const QObject& o)
{
    // The exact class name is compared, so objects of derived classes are not recorded. The two
    // exit controls are left out and stay usable.
    const QString cls = QString::fromLatin1(o.metaObject()->className());
    if (cls == kButton && o.objectName() != QLatin1String("B_Sair"))
        return cls;
    if (cls == kMenuItem && o.objectName() != QLatin1String("Sair1") && isMenuItem(o))
        return cls;
    if (cls == kGrid)
        return cls;
    return {};
}

void setEnabled(QObject& o, bool on)
{
    if (auto* w = qobject_cast<QWidget*>(&o))
        w->setEnabled(on);
    else if (auto* a = qobject_cast<QAction*>(&o))
        a->setEnabled(on);
}

bool isEnabled(const QObject& o)
{
    if (const auto* w = qobject_cast<const QWidget*>(&o))
        return w->isEnabled();
    const auto* a = qobject_cast<const QAction*>(&o);
    return a && a->isEnabled();
}

} // namespace

void ViewOnlyRecord::enter(QObject& form, std::function<void()>& onShow)
{
    // The handler is moved to slot 0 and cleared on the form. An empty handler leaves the stored
    // one in place.
    if (onShow) {
        SavedObjects[0].OnShow = std::move(onShow);
        onShow = nullptr;
    }
    if (SavedObjectsCount == 0)
        record(form);
    else
        reapply();
}

void ViewOnlyRecord::record(QObject& form)
{
    // Slot 0 belongs to the show handler, so controls start at 1, and a count of 0 means nothing
    // is recorded.
    SavedObjectsCount = 1;
    for (QObject* o : form.findChildren<QObject*>()) {
        // Once slots 1 to kMaxControls are filled, further controls are neither recorded nor
        // disabled.
        if (SavedObjectsCount > kMaxControls)
            break;
        const QString cls = recordedClass(*o);
        if (cls.isEmpty())
            continue;
        TSavedObject& entry = SavedObjects[std::size_t(SavedObjectsCount++)];
        entry.SavedObject = o;
        entry.SavedClass = cls;
        // The casts to DBGrid rely on recordedClass having matched the exact class name.
        if (cls == kGrid)
            entry.ReadOnly = static_cast<ui::DBGrid*>(o)->queryModel().isReadOnly();
        else
            entry.Enabled = isEnabled(*o);
    }
    reapply();
}

void ViewOnlyRecord::reapply()
{
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& entry = SavedObjects[std::size_t(i)];
        if (!entry.SavedObject)
            continue;
        if (entry.SavedClass == kGrid)
            static_cast<ui::DBGrid*>(entry.SavedObject.data())->setGridReadOnly(true);
        else
            setEnabled(*entry.SavedObject, false);
    }
}

void ViewOnlyRecord::reattachShow(std::function<void()>& onShow) const
{
    // A handler set on the form in the meantime wins over the stored one.
    if (!onShow && SavedObjects[0].OnShow)
        onShow = SavedObjects[0].OnShow;
}

void ViewOnlyRecord::restore(std::function<void()>& onShow)
{
    if (SavedObjectsCount == 0)
        return;
    // Has to come before slot 0 is cleared below, or the handler would be lost.
    reattachShow(onShow);
    for (int i = 1; i < SavedObjectsCount; ++i) {
        TSavedObject& entry = SavedObjects[std::size_t(i)];
        if (entry.SavedObject) {
            if (entry.SavedClass == kGrid)
                static_cast<ui::DBGrid*>(entry.SavedObject.data())->setGridReadOnly(entry.ReadOnly);
            else
                setEnabled(*entry.SavedObject, entry.Enabled);
        }
        entry = TSavedObject();
    }
    SavedObjects[0] = TSavedObject();
    SavedObjectsCount = 0;
}

} // namespace framework
