#include "framework/TF_PesquisaGlobal2.h"

#include "ui/Guard.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>

TF_PesquisaGlobal2::TF_PesquisaGlobal2(db::Connection& conn, QWidget* parent)
    : framework::WordSearchDialog(conn, parent,
                       {QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                        QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
                        QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                        QStringLiteral("<>")})
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);
    m_row->addWidget(B_Pesquisa);
    connect(B_Pesquisa, &QPushButton::clicked, this, ui::guarded(this, [this] { search(); }));

    Localizar1 = addMenuItem(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                             ui::enterKeys(), [this] { searchAndGoToGrid(); });
    setPopupMenu(Panel1, PopupMenu2);
}

QVariant TF_PesquisaGlobal2::Open(const QString& sql, int resultField, int defaultField,
                                  int defaultOperator, pgStyle style, const Binder& bind)
{
    prepare(sql, defaultField, defaultOperator, style, {}, bind);
    return runLookup(resultField);
}

void TF_PesquisaGlobal2::search() { applySearch(); }

void TF_PesquisaGlobal2::setSearchButtonVisible(bool on) { B_Pesquisa->setVisible(on); }
