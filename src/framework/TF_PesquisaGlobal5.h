#pragma once

#include "framework/WordSearchDialog.h"

// The global search dialog, edition 5: operators starting with "Iniciado", the search button
// in the toolbar, ROWID columns hidden, and a search that finds one row accepts it at once.
class TF_PesquisaGlobal5 : public framework::WordSearchDialog {
    Q_OBJECT
public:
    TF_PesquisaGlobal5(db::Connection& conn, QWidget* parent = nullptr);

    // As edition 2; orderField (may be empty) names a result column to order by from the start.
    QVariant Open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                  pgStyle style, const QString& orderField = {});

protected:
    void search() override;
    void setSearchButtonVisible(bool on) override;
    void showEvent(QShowEvent* event) override;

private:
    void hideRowIds();
};
