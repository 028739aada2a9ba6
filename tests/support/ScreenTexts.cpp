/*
 * Walks the widget tree of one window and gathers its captions and cell values, each with a path
 * telling where it was found. screenTexts drives the walk and hands widgets and menus to a
 * Collector, whose readers all end in push, the one place that stores a text. Widgets lead to
 * their actions, actions to their submenus, and menus back to actions; the set of objects already
 * seen ends that recursion and keeps shared actions from being read twice.
 */
#include "support/ScreenTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidgetAction>
#include <functional>
#include <set>

namespace testsupport {
namespace {

QString nameOf(const QObject& o)
{
    const QString cls = QString::fromLatin1(o.metaObject()->className());
    return o.objectName().isEmpty() ? cls : QStringLiteral("%1 (%2)").arg(o.objectName(), cls);
}

// Serves one walk over one window. It holds a reference to the window and stores bare pointers to
// the objects read, so the results' sources are good only while those objects live.
class Collector {
public:
    explicit Collector(const QWidget& window) : m_window(window), m_windowName(window.objectName())
    {
        // A window without a name of its own (a message box) is named after the one it belongs to.
        if (m_windowName.isEmpty()) {
            // A nameless QMessageBox owned by a window named "Main" becomes "Main/QMessageBox".
            m_windowName = nameOf(window);
            if (const QWidget* owner = window.parentWidget())
                m_windowName.prepend(owner->window()->objectName() + QLatin1Char('/'));
        }
    }

    // The casts form one chain, so a widget is read by the first class that fits. The tool tip and
    // the actions lie outside the chain and are read for every widget passed in.
    void widget(const QWidget& w)
    {
        if (w.isWindow())
            add(w, "title", w.windowTitle());
        add(w, "tool tip", w.toolTip());
        if (auto* b = qobject_cast<const QAbstractButton*>(&w))
            add(w, "text", b->text());
        else if (auto* l = qobject_cast<const QLabel*>(&w))
            add(w, "text", l->text());
        else if (auto* g = qobject_cast<const QGroupBox*>(&w))
            add(w, "title", g->title());
        else if (auto* e = qobject_cast<const QLineEdit*>(&w))
            add(w, "placeholder", e->placeholderText());
        else if (auto* c = qobject_cast<const QComboBox*>(&w)) {
            for (int i = 0; i < c->count(); ++i)
                add(w, "item", c->itemText(i));
        } else if (auto* t = qobject_cast<const QTabWidget*>(&w)) {
            for (int i = 0; i < t->count(); ++i) {
                add(w, "tab", t->tabText(i));
                add(w, "tab tip", t->tabToolTip(i));
            }
        } else if (auto* bar = qobject_cast<const QTabBar*>(&w)) {
            // A tab widget's own bar was read with it.
            if (!qobject_cast<const QTabWidget*>(bar->parentWidget()))
                for (int i = 0; i < bar->count(); ++i)
                    add(w, "tab", bar->tabText(i));
        } else if (auto* v = qobject_cast<const QAbstractItemView*>(&w)) {
            view(*v);
        }
        for (const QAction* a : w.actions())
            action(w, *a);
    }

    // A menu can be reached both as a child of a widget and through the action that opens it; the
    // first visit wins. The mark is set before the actions are read, so a menu that leads back to
    // itself ends here.
    void menu(const QMenu& m)
    {
        if (!m_seen.insert(&m).second)
            return;
        add(m, "title", m.title());
        for (const QAction* a : m.actions())
            action(m, *a);
    }

    // Moves the texts out, so it is to be called once, after the walk.
    std::vector<ScreenText> take() { return std::move(m_texts); }

private:
    void view(const QAbstractItemView& v)
    {
        // Stays null for views that are neither table nor tree, and for a tree whose header is
        // hidden; such views give no column titles or cells here.
        const QHeaderView* header = nullptr;
        if (auto* table = qobject_cast<const QTableView*>(&v))
            header = table->horizontalHeader();
        else if (auto* tree = qobject_cast<const QTreeView*>(&v))
            header = tree->isHeaderHidden() ? nullptr : tree->header();
        if (header && v.model()) {
            const QAbstractItemModel& m = *v.model();
            for (int c = 0; c < m.columnCount(); ++c) {
                if (header->isSectionHidden(c))
                    continue;
                add(v, "column title", m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
                // Only rows at the top level are reached, since the index is asked for without a
                // parent. Positions count from 0: "cell 0,2" is the first row's third column.
                for (int r = 0; r < m.rowCount(); ++r)
                    push(v, place(v) + QStringLiteral(" cell %1,%2").arg(r).arg(c), m.index(r, c).data().toString(),
                         true);
            }
        }
        if (auto* list = qobject_cast<const QListWidget*>(&v)) {
            for (int i = 0; i < list->count(); ++i)
                add(v, "item", list->item(i)->text());
        } else if (auto* tree = qobject_cast<const QTreeWidget*>(&v)) {
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                treeItem(v, *tree->topLevelItem(i));
        }
    }

    // Goes down depth first, reading all columns of an item before its children.
    void treeItem(const QAbstractItemView& v, const QTreeWidgetItem& item)
    {
        for (int c = 0; c < item.columnCount(); ++c)
            add(v, "item", item.text(c));
        for (int i = 0; i < item.childCount(); ++i)
            treeItem(v, *item.child(i));
    }

    // An action carried by several widgets or menus is reported once, under the owner met first.
    // Separators and widget actions are skipped before they are marked as seen, and a submenu is
    // followed only from an action that was read.
    void action(const QObject& owner, const QAction& a)
    {
        if (a.isSeparator() || qobject_cast<const QWidgetAction*>(&a) || !m_seen.insert(&a).second)
            return;
        const QString where = place(owner) + QLatin1Char('/') + nameOf(a);
        push(a, where + QStringLiteral(" text"), a.text());
        // Qt makes a tip of the text, without accelerators and ellipses, when none was set.
        QString plain = a.text();
        // With the text "&Save..." this gives "Save", so a tool tip of "Save" counts as Qt's own
        // and is not reported a second time.
        plain.remove(QStringLiteral("...")).remove(QChar(0x2026)).remove(QLatin1Char('&'));
        if (a.toolTip() != plain.trimmed())
            push(a, where + QStringLiteral(" tool tip"), a.toolTip());
        if (const QMenu* sub = a.menu())
            menu(*sub);
    }

    // The object's place: the window, the objects of ours it lies in (named, and not Qt's own
    // parts), then itself.
    QString place(const QObject& o) const
    {
        // Built from the object upwards by prepending. A button "ok" in a nameless widget in a
        // panel "box" of the window "Main" gives "Main/box/ok (QPushButton)". For the window
        // itself the loop does not run, and the path is just its name.
        QStringList path;
        for (const QObject* p = &o; p && p != &m_window; p = p->parent())
            if (p == &o)
                path.prepend(nameOf(o));
            else if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
                path.prepend(p->objectName());
        path.prepend(m_windowName);
        return path.join(QLatin1Char('/'));
    }

    void add(const QObject& o, const char* what, const QString& text)
    {
        push(o, place(o) + QLatin1Char(' ') + QLatin1String(what), text);
    }

    // Blank texts are dropped, but a text that is kept is stored untrimmed, so stray blanks remain
    // visible to the caller.
    void push(const QObject& o, const QString& where, const QString& text, bool value = false)
    {
        if (!text.trimmed().isEmpty())
            m_texts.push_back({&o, where, text, value});
    }

    const QWidget& m_window;
    QString m_windowName;
    // Holds menus and actions together; widgets need no entry, as the walk meets each once through
    // its parent.
    std::set<const QObject*> m_seen;
    std::vector<ScreenText> m_texts;
};

} // namespace

std::vector<ScreenText> screenTexts(const QWidget& window)
{
    Collector collector(window);
    // Another window among the children (a form's dialog, a combo box's popup) is a screen of
    // its own; menus are read as menus.
    const std::function<void(const QWidget&)> walk = [&](const QWidget& w) {
        collector.widget(w);
        // The test for a menu must come first: a QMenu is normally a window too, and the isWindow
        // check below would pass it over.
        for (const QObject* child : w.children()) {
            if (auto* m = qobject_cast<const QMenu*>(child))
                collector.menu(*m);
            else if (auto* c = qobject_cast<const QWidget*>(child); c && !c->isWindow())
                walk(*c);
        }
    };
    walk(window);
    return collector.take();
}

} // namespace testsupport
