#pragma once

#include "framework/WordSearchDialog.h"

#include <memory>
#include <optional>


// What a caller asks of the multi-select search, filled before each Open.
struct TParametrosPesquisa {
    QString SQL;                        // the caller's select statement
    int ResultField = 1;                // column returned, from 1, a leading SEL not counted
    int DefaultField = 2;               // search field at start, from 1
    int DefaultOperator = 3;            // operator at start, from 1 ("Contendo")
    QString nomeCampoAtivo;             // column of the active flag (1 active, 0 inactive)
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;   // the statement then starts with a 0/1 column SEL
};

// The search of edition 5 driven by a parameter record: it can let the user tick several rows
// and return the values of all of them, and it filters and colours rows by an active flag.
class TF_PesquisaGlobal5Report : public framework::WordSearchDialog {
    Q_OBJECT
public:
    TF_PesquisaGlobal5Report(db::Connection& conn, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    // The values of column ResultField of the rows chosen; nothing when cancelled. The
    // parameter record is back to its defaults afterwards, whatever happened.
    std::optional<QStringList> Open();

protected:
    void search() override;
    void setSearchButtonVisible(bool on) override;
    void retranslateUi();

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;

    bool multiple() const { return parametrosPesquisa.utilizaMultiplasSelecao; }
    // The search without its ending: false when the user was told why it could not run.
    bool searchRows();
    QStringList chosenValues();
    // Every row's SEL set by `mark` from its current value; the current row kept.
    void markAll(const std::function<double(double)>& mark);
    bool isInactiveRow(int row) const;
};
