/*
 * Builds the buttons, grid and layout of a list tab and writes its list's cached changes to the
 * database. Clicks run under the guard of form, and their connections end when form is destroyed.
 */
#include "groups/AbaGrupo.h"

#include "db/Query.h"
#include "framework/ColumnOrdering.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QToolButton>

QToolButton* BotaoAba(const char* nome, const QString& legenda, QWidget& aba, QObject& form, std::function<void()> acao)
{
    auto* b = new QToolButton(&aba);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(legenda);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QObject::connect(b, &QToolButton::clicked, &form, ui::guarded(&form, std::move(acao)));
    return b;
}

ui::DBGrid* GradeAba(const char* nome, db::Query& lista, QWidget& aba)
{
    auto* grade = new ui::DBGrid(&aba);
    grade->setObjectName(QString::fromLatin1(nome));
    grade->bind(lista);
    return grade;
}

void OrdenaPeloTitulo(ui::DBGrid& grade, QObject& form)
{
    // The lambda's reference to grade holds because the signal comes from the grid's own header,
    // which does not outlive it.
    QObject::connect(grade.horizontalHeader(), &QHeaderView::sectionClicked, &form,
                     [&grade, &form](int coluna) { ui::guard(&form, [&] { OrdenaPorColuna(grade, coluna); }); });
}

void MontaAba(QWidget& aba, QWidget* topo, QWidget& lista, std::initializer_list<QToolButton*> botoes)
{
    auto* coluna = new QVBoxLayout;
    for (QToolButton* b : botoes)
        coluna->addWidget(b);
    coluna->addStretch();
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(&lista, 1);
    corpo->addLayout(coluna);
    auto* layout = new QVBoxLayout(&aba);
    if (topo)
        layout->addWidget(topo);
    layout->addLayout(corpo, 1);
}

void GravaLista(db::Query& lista)
{
    // Cancelling first keeps a refused change from being sent again by the next applyUpdates();
    // commitUpdates() is reached only when applyUpdates() has not thrown.
    try {
        lista.applyUpdates();
    } catch (...) {
        lista.cancelUpdates();
        throw;
    }
    lista.commitUpdates();
}
