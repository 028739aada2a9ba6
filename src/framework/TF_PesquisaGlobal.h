#pragma once

#include "framework/SearchDialog.h"

#include <QVariantList>
#include <memory>


// The global search dialog, edition 1. The caller puts its own statement into Query, holding
// the text parameter wordsearch in the condition the search narrows (an upper-case column
// compared with LIKE), sets ResultField and WordSearch, and calls Open(). A title click orders
// by that column, ascending then descending.
class TF_PesquisaGlobal : public framework::SearchDialog {
    Q_OBJECT
public:
    TF_PesquisaGlobal(db::Connection& conn, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;

    // The value of column ResultField of the accepted row; null when cancelled. A statement
    // that fails to open throws before the dialog shows.
    QVariant Open();
    // Column index (1-based) of the row last accepted.
    QVariant GetResults(int index) const;

    void accept() override;

protected:
    void search() override;
    void DBGrid1TitleClick(int column, const QString& fieldName) override;
    void showEvent(QShowEvent* event) override;
    void retranslateUi();

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;

    void setWordParam();
    void reopen();
};
