/*
 * Builds the widgets of a form: the data-bound ones are named through Controle and tied to one
 * field of the query passed in. The parent given owns each widget, so callers keep plain pointers.
 * LigaPesquisa then joins an edit to its button, and Linha lays finished widgets out.
 */
#include "groups/Controles.h"

#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"
#include "ui/Guard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

QLabel* Rotulo(const QString& texto, QWidget* parent) { return new QLabel(texto, parent); }

ui::DBEdit* EditCampo(const char* nome, db::Query& q, const char* campo, int largura, QWidget* parent)
{
    auto* e = Controle<ui::DBEdit>(nome, parent);
    e->bind(q, QString::fromLatin1(campo));
    e->setFixedWidth(largura);
    return e;
}

ui::DBText* TextoCampo(const char* nome, db::Query& q, const char* campo, QWidget* parent)
{
    auto* t = Controle<ui::DBText>(nome, parent);
    t->bind(q, QString::fromLatin1(campo));
    t->setMinimumWidth(200);
    return t;
}

ui::DBCheckBox* MarcaCampo(const char* nome, const QString& legenda, db::Query& q, const char* campo, QWidget* parent)
{
    auto* c = Controle<ui::DBCheckBox>(nome, parent);
    c->setText(legenda);
    c->bind(q, QString::fromLatin1(campo));
    return c;
}

QToolButton* BotaoPesquisa(const char* nome, QWidget* parent)
{
    auto* b = Controle<QToolButton>(nome, parent);
    b->setText(QStringLiteral("..."));
    // A click leaves the focus in the edit being typed in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void LigaPesquisa(ui::DBEdit& edit, QToolButton& botao, QObject& form, std::function<void()> pesquisa)
{
    // The button is held by reference, so it must outlive the edit's use of onLookup.
    edit.onLookup = [&botao] {
        if (botao.isEnabled())
            botao.click();
    };
    QObject::connect(&botao, &QToolButton::clicked, &form, ui::guarded(&form, std::move(pesquisa)));
}

QHBoxLayout* Linha(std::initializer_list<QWidget*> widgets)
{
    // The row has no parent yet; the layout or widget it is added to takes ownership.
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    row->addStretch();
    return row;
}
