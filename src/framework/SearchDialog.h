#pragma once

#include "db/Query.h"
#include "framework/TF_Global_Form.h"

#include <QVariant>
#include <memory>

class QMenu;
class QVBoxLayout;

namespace ui {
class DBGrid;
}

// Style of a lookup: the search panel hidden or shown.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

namespace framework {

// What the three global search dialogs share: the toolbar with OK and Cancela, the search panel
// (filled by each edition), the read-only grid over the dialog's query (the columns of the
// module's lookups titled in the interface language, the others by their names), the menus and
// the keys (Enter in the grid accepts, Esc cancels, F3 searches, a double click accepts).
class SearchDialog : public TF_Global_Form {
    Q_OBJECT
public:
    // The statement markers the dialogs rewrite.
    static const QString kWhereMarker;
    static const QString kOrderByMarker;

    SearchDialog(db::Connection& conn, QWidget* parent);
    ~SearchDialog() override;

    db::Query Query;

protected:
    // The word search of the edition (its search button and menu items).
    virtual void search() = 0;
    // A click on a column title.
    virtual void DBGrid1TitleClick(int column, const QString& fieldName) = 0;

    // Column `resultField` (1-based) of the current row; null when there is none.
    QVariant currentValue(int resultField);
    // Shows the dialog modally: the value of the accepted row or null; the query is closed
    // afterwards whatever happens.
    QVariant runLookup(int resultField);

    // Runs the search from Enter in the search area, then the grid takes the focus.
    void searchAndGoToGrid();
    // Accepts the current row as the OK button does.
    void clickOk();

    // The search panel (Panel1), its layout and its menu (PopupMenu2), filled by each edition.
    QWidget* searchPanel() const;
    QVBoxLayout* panelLayout() const { return m_panelLayout; }
    QMenu* panelMenu() const;
    // The menu item that runs the search (Pesquisar1).
    QAction* searchItem() const;
    ui::DBGrid* grid() const;

    void retranslateUi();

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;
    QVBoxLayout* m_panelLayout;
};

// Position of the last line holding `marker`, -1 when none does.
qsizetype lastLineHolding(const QStringList& lines, const QString& marker);

} // namespace framework
