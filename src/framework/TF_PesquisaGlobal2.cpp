/*
 * Adds a search button and an Enter-key menu item to the word search dialog, whose base class
 * supplies the search panel, its row and the search itself. Open hands the statement and the
 * starting choices to prepare and only then runs the lookup. The button and the search() override
 * both end in the base's applySearch.
 */
#include "framework/TF_PesquisaGlobal2.h"

#include "ui/Guard.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>

struct TF_PesquisaGlobal2::Ui {
    QPushButton* B_Pesquisa;
    QAction* Localizar1;
};

TF_PesquisaGlobal2::TF_PesquisaGlobal2(db::Connection& conn, QWidget* parent)
    : framework::WordSearchDialog(conn, parent,
                       {QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                        QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
                        QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                        QStringLiteral("<>")}),
      m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    m_ui->B_Pesquisa = new QPushButton(searchPanel());
    m_ui->B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // Without this, Enter could press the button as the dialog's default; the menu action handles
    // that key.
    m_ui->B_Pesquisa->setAutoDefault(false);
    m_row->addWidget(m_ui->B_Pesquisa);
    connect(m_ui->B_Pesquisa, &QPushButton::clicked, this, ui::guarded(this, [this] { search(); }));

    m_ui->Localizar1 = addMenuItem(panelMenu(), QStringLiteral("Localizar1"), {}, ui::enterKeys(),
                                   [this] { searchAndGoToGrid(); });
    setPopupMenu(searchPanel(), panelMenu());
    // Registered last, because retranslateUi uses both the button and the action.
    translateTexts([this] { retranslateUi(); });
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

void TF_PesquisaGlobal2::retranslateUi()
{
    m_ui->B_Pesquisa->setText(tr("&Pesquisar"));
    m_ui->Localizar1->setText(tr("&Localizar"));
}

// The result is whatever runLookup returns for resultField; prepare must come first, as it
// receives the statement and its binder.
QVariant TF_PesquisaGlobal2::Open(const QString& sql, int resultField, int defaultField,
                                  int defaultOperator, pgStyle style, const Binder& bind)
{
    prepare(sql, defaultField, defaultOperator, style, {}, bind);
    return runLookup(resultField);
}

void TF_PesquisaGlobal2::search() { applySearch(); }

void TF_PesquisaGlobal2::setSearchButtonVisible(bool on) { m_ui->B_Pesquisa->setVisible(on); }
