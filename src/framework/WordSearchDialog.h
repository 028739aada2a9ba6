#pragma once

#include "framework/SearchDialog.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace framework {

// Editions 2 and 5 of the global search: the caller's statement wrapped between the marker
// lines, a search on a chosen field with an operator and a case option, and ordering by the
// clicked title. The search word is always a bound parameter.
class WordSearchDialog : public SearchDialog {
    Q_OBJECT
public:
    // The search condition for an operator of the list: the comparison, with the parameter
    // standing for the word, and the parameter's value.
    struct Predicate {
        QString condition;
        QString value;
    };
    static Predicate Predicado(const QString& operador, const QString& valor);
    static const QString kWordParam;
    // Sets the values of the parameters a caller's statement carries (they stay bound through
    // the searches and orderings of that lookup).
    using Binder = std::function<void(db::Query&)>;

    ~WordSearchDialog() override;

protected:
    WordSearchDialog(db::Connection& conn, QWidget* parent, const QStringList& operators);

    // Wraps and opens the statement, prepares the panel; with orderField, a first ordering.
    // bind gives the caller's own parameters of the statement their values before it opens.
    void prepare(const QString& sql, int defaultField, int defaultOperator, pgStyle style,
                 const QString& orderField, const Binder& bind = {});
    // Rewrites the statement with the search condition (and the lines of more conditions after
    // it) and opens it again.
    void applySearch(const QStringList& moreConditions = {});

    void DBGrid1TitleClick(int column, const QString& fieldName) override;
    void showEvent(QShowEvent* event) override;
    void retranslateUi();

    // Edition 5's search: "&Localizar" in the toolbar (usable once a word is typed) and in the
    // panel's menu, the form menu's search item worded alike.
    void addLocateButton();
    void setLocateButtonVisible(bool on);

    // The search field's list (ComboBox1: each item's data is its field's name) and the word
    // (Word_Search).
    QComboBox* fieldList() const;
    QLineEdit* wordEdit() const;

    // The search button of the edition is shown and hidden with the panel.
    virtual void setSearchButtonVisible(bool on) = 0;
    // Where the focus goes when the dialog shows.
    QWidget* m_focusOnShow = nullptr;

    // The panel's row of controls, for the edition to complete.
    QHBoxLayout* m_row;

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;
};

} // namespace framework
