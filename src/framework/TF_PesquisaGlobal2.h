#pragma once

#include "framework/WordSearchDialog.h"

#include <memory>

// The global search dialog, edition 2: the lookup of nearly every code field.
class TF_PesquisaGlobal2 : public framework::WordSearchDialog {
    Q_OBJECT
public:
    TF_PesquisaGlobal2(db::Connection& conn, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // The value of column resultField of the row the user accepts; null when cancelled.
    // Positions are 1-based; a failing statement throws before the dialog shows. bind sets
    // the values of the statement's own parameters.
    QVariant Open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                  pgStyle style, const Binder& bind = {});

protected:
    void search() override;
    void setSearchButtonVisible(bool on) override;
    void retranslateUi();

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;
};
