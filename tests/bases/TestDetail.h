#pragma once

#include "db/Query.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"

#include <QBoxLayout>
#include <QString>

// A small record form over TestTable, derived from either edition: three edits and an
// editable grid; its show handler focuses the code and counts its runs.
template <class Base>
class TestDetail : public Base {
public:
    TestDetail()
    {
        this->setObjectName(QStringLiteral("F_Teste"));
        for (ui::DBEdit** e : {&DBEdit1, &DBEdit2, &DBEdit3}) {
            *e = new ui::DBEdit(this);
            this->clientLayout()->addWidget(*e);
        }
        DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
        DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
        DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
        DBGrid1 = new ui::DBGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setGridReadOnly(false);
        this->clientLayout()->addWidget(DBGrid1);
    }

    void bindTo(db::Query& q)
    {
        DBEdit1->bind(q, QStringLiteral("CODIGO"));
        DBEdit2->bind(q, QStringLiteral("NOME"));
        DBEdit3->bind(q, QStringLiteral("VALOR"));
        DBGrid1->bind(q);
    }

    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    ui::DBEdit* DBEdit3;
    ui::DBGrid* DBGrid1;
    int shows = 0;

protected:
    void prepareShow() override
    {
        ++shows;
        this->FirstTabField = DBEdit1;
    }
};
