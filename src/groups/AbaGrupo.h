#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QObject;
class QToolButton;
class QWidget;

namespace db {
class Query;
}

namespace ui {
class DBGrid;
}

// The pieces the list tabs of the group detail form are made of.

// A text button of a tab; its action runs inside the guard of form.
QToolButton* BotaoAba(const char* nome, const QString& legenda, QWidget& aba, QObject& form, std::function<void()> acao);
// A read-only grid on a child list.
ui::DBGrid* GradeAba(const char* nome, db::Query& lista, QWidget& aba);
// A title click orders the grid by that column.
void OrdenaPeloTitulo(ui::DBGrid& grade, QObject& form);
// The tab's layout: what goes above the list (may be null), the list, and its buttons on the
// right, top-aligned.
void MontaAba(QWidget& aba, QWidget* topo, QWidget& lista, std::initializer_list<QToolButton*> botoes);

// Writes the list's cached change to the database at once; a change the database refuses is
// undone in the list and its error goes on.
void GravaLista(db::Query& lista);
