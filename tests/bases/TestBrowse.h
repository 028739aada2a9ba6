/*
 * Ties a table, a grid and a detail form together: the grid and the form are bound to the same
 * query that the base gets as MainTable, so the record buttons act on the record the grid shows.
 */
#pragma once

#include "BasesFixture.h"
#include "TestDetail.h"

#include "framework/TF_DetailGrid2.h"
#include "framework/TF_EntryGrid2.h"
#include "ui/Guard.h"

// A browse over TestTable whose record buttons open a detail form of edition 2.
class TestBrowse : public TF_EntryGrid2 {
public:
    explicit TestBrowse(db::Connection& connection) : table(connection)
    {
        setObjectName(QStringLiteral("F_Teste_Lista"));
        setWindowTitle(QStringLiteral("Testes"));
        // The query is a member, so it is destroyed, and leaves the child list, before the QObject
        // base deletes its children.
        table.Q_Test.setParent(this);
        MainTable = &table.Q_Test;
        DBGrid1 = new ui::DBGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->bind(table.Q_Test);
        clientLayout()->addWidget(DBGrid1);
        connect(DBGrid1, &ui::DBGrid::titleClicked, this,
                [this](int column) { ui::guard(this, [&] { OnCliqueTitulo(*DBGrid1, column); }); });
        detail.bindTo(table.Q_Test);
    }

    void B_NovoClick() override { detail.NovoRegistro(*MainTable); }
    void B_AlteraClick() override { detail.AlteraRegistro(*MainTable); }
    void B_ExcluiClick() override { detail.ExcluiRegistro(*MainTable); }

    TestTable table;
    ui::DBGrid* DBGrid1;
    TestDetail<TF_DetailGrid2> detail;
};
