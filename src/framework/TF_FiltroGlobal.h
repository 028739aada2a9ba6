#pragma once

#include "db/Query.h"
#include "framework/FilterBuilder.h"
#include "framework/TFilter.h"

#include <QPointer>
#include <memory>
#include <vector>


// The dialog "Filtro": the user composes a selection criterion and an order over the fields of
// a browse's main query; the browse's base statement is wrapped with them, checked against the
// database and handed back. The criterion is SQL the user writes: it runs as one statement on
// the user's own session, with the user's rights, never more, and only to select rows: the
// check and the list it filters run read-only and with a time limit (framework::FilterGuard).
class TF_FiltroGlobal : public TFilter {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr);
    ~TF_FiltroGlobal() override;

    // Set by the caller.
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    // Captured from the main query when the dialog starts; read back by the caller.
    QPointer<db::Query> MTable;
    int ParametersCount = 0;
    std::vector<framework::FilterBuilder::Parameter> ParametersValues;
    QString StrWhere;
    QString ResultCommand;

    // Returns the composed statement; the caller has set the inputs, the criterion and the
    // chosen order. Oculto composes without showing the dialog: a criterion the database
    // refuses is told and the caller's operation stops silently. Cancelling returns the main
    // query's statement as it stands.
    QString Filtro(db::Query& MainTable, bool Oculto);
    // The criterion, as typed.
    QString criterion() const;
    void setCriterion(const QString& text);
    // The chosen order, item by item.
    QStringList chosenOrder() const;
    void setChosenOrder(const QStringList& items);

    void B_OKClick() override;

    // The builder the browses use: this dialog, created for each use.
    static std::unique_ptr<framework::FilterBuilder> builder(QWidget* owner);

protected:
    void retranslateUi();

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;

    QWidget* createCriterionTab();
    QWidget* createOrderTab();
    // Composes ResultCommand and checks it against the database; false when the database
    // refused it (the user was told).
    bool composeAndCheck();

    QString selectedField() const;
    // The literal of a typed value for the selected field's kind; nothing for an invalid date.
    std::optional<QString> valueLiteral(const QString& field, const QString& typed) const;
    void append(const QString& text);
    void compare(const QString& prompt, const QString& op);
    void pattern(const QString& prompt, const QString& before, const QString& after);
    void period();
    void addOrder();
    void removeOrder();
};
