#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QObject;
class QToolButton;
class QWidget;

namespace db {
class Query;
}

namespace ui {
class DBCheckBox;
class DBEdit;
class DBText;
}

// Builders of the controls the group forms are made of, named as the forms name them.

template <class T> T* Controle(const char* nome, QWidget* parent)
{
    auto* t = new T(parent);
    t->setObjectName(QString::fromLatin1(nome));
    return t;
}

QLabel* Rotulo(const QString& texto, QWidget* parent);
// An edit on a field, of a fixed width.
ui::DBEdit* EditCampo(const char* nome, db::Query& q, const char* campo, int largura, QWidget* parent);
// The read-only text of a field (a looked-up description).
ui::DBText* TextoCampo(const char* nome, db::Query& q, const char* campo, QWidget* parent);
ui::DBCheckBox* MarcaCampo(const char* nome, const QString& legenda, db::Query& q, const char* campo, QWidget* parent);
// The small button beside an edit that opens its lookup; the keyboard reaches it through F3.
QToolButton* BotaoPesquisa(const char* nome, QWidget* parent);
// Ties an edit to its lookup button: F3 in the edit clicks the button while it is enabled, and
// the click runs the lookup inside the guard of form.
void LigaPesquisa(ui::DBEdit& edit, QToolButton& botao, QObject& form, std::function<void()> pesquisa);
// A row of controls, left-aligned.
QHBoxLayout* Linha(std::initializer_list<QWidget*> widgets);
