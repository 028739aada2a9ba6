#pragma once

#include "framework/SearchDialog.h"

#include <QVariantList>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The global search dialog, edition 1. The caller puts its own statement into Query, holding
// the text parameter wordsearch in the condition the search narrows (an upper-case column
// compared with LIKE), sets ResultField and WordSearch, and calls Open(). A title click orders
// by that column, ascending then descending.
class TF_PesquisaGlobal : public framework::SearchDialog {
    Q_OBJECT
public:
    TF_PesquisaGlobal(db::Connection& conn, QWidget* parent = nullptr);

    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;

    // The value of column ResultField of the accepted row; null when cancelled. A statement
    // that fails to open throws before the dialog shows.
    QVariant Open();
    // Column index (1-based) of the row last accepted.
    QVariant GetResults(int index) const;

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLineEdit* Word_Search;
    QPushButton* B_Pesquisa;
    QAction* Pesquisar2;

    void accept() override;

protected:
    void search() override;
    void DBGrid1TitleClick(int column, const QString& fieldName) override;
    void showEvent(QShowEvent* event) override;

private:
    void setWordParam();
    void reopen();
};
