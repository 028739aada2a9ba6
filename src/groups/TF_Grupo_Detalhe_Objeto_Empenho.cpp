/*
 * Edits a row that pairs a cost object with a commitment, each shown as a code field, a lookup
 * button and a description. A lookup puts the chosen code into its field. Leaving a field reads
 * the description for the code and writes it into the row, where the text control picks it up. The
 * controls are bound to the query given to the constructor, while the exit handlers write through
 * MainTable, so both must be the same query.
 */
#include "groups/TF_Grupo_Detalhe_Objeto_Empenho.h"

#include "framework/TF_PesquisaGlobal2.h"
#include "groups/Controls.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

// The first three controls serve the cost object, the last three the commitment. The pointers own
// nothing: the form is the Qt parent of the widgets.
struct TF_Grupo_Detalhe_Objeto_Empenho::Ui {
    ui::DBEdit* DBEdit1;
    QToolButton* b_Objeto_Custo;
    ui::DBText* DBText1;
    ui::DBEdit* DBEdit2;
    QToolButton* B_Empenho;
    ui::DBText* DBText2;
};

TF_Grupo_Detalhe_Objeto_Empenho::TF_Grupo_Detalhe_Objeto_Empenho(db::Query& lista, QWidget* parent)
    : TF_DetailGrid2(parent), m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe_Objeto_Empenho"));
    m_captions.windowTitle(this, QT_TR_NOOP("Detalhe Contabilidade"));
    resize(520, 160);

    m_ui->DBEdit1 = groups::fieldEdit("DBEdit1", lista, "CODIGO_OBJETO_CUSTO", 80, this);
    m_ui->DBEdit1->onExit = [this] { DBEdit1Exit(); };
    m_ui->b_Objeto_Custo = groups::lookupButton("b_Objeto_Custo", this);
    groups::connectLookup(*m_ui->DBEdit1, *m_ui->b_Objeto_Custo, *this, [this] { b_Objeto_CustoClick(); });
    m_ui->DBText1 = groups::fieldText("DBText1", lista, "DESCRICAO", this);

    m_ui->DBEdit2 = groups::fieldEdit("DBEdit2", lista, "CODIGO_EMPENHO", 80, this);
    m_ui->DBEdit2->onExit = [this] { DBEdit2Exit(); };
    m_ui->B_Empenho = groups::lookupButton("B_Empenho", this);
    groups::connectLookup(*m_ui->DBEdit2, *m_ui->B_Empenho, *this, [this] { B_EmpenhoClick(); });
    m_ui->DBText2 = groups::fieldText("DBText2", lista, "DESCRICAO_EMPENHO", this);

    // The grid is created without a parent; adding it to the client layout hands over its
    // ownership.
    auto* grid = new QGridLayout;
    grid->addWidget(m_captions.label(QT_TR_NOOP("Objeto de Custo"), this), 0, 0);
    grid->addLayout(groups::controlRow({m_ui->DBEdit1, m_ui->b_Objeto_Custo, m_ui->DBText1}), 0, 1);
    grid->addWidget(m_captions.label(QT_TR_NOOP("Empenho"), this), 1, 0);
    grid->addLayout(groups::controlRow({m_ui->DBEdit2, m_ui->B_Empenho, m_ui->DBText2}), 1, 1);
    grid->setColumnStretch(1, 1);
    clientLayout()->addLayout(grid);
    clientLayout()->addStretch();
    translateTexts([this] { retranslateUi(); });
}

// Defined here, where Ui is complete, because unique_ptr needs the full type to delete it.
TF_Grupo_Detalhe_Objeto_Empenho::~TF_Grupo_Detalhe_Objeto_Empenho() = default;

void TF_Grupo_Detalhe_Objeto_Empenho::retranslateUi()
{
    m_captions.apply();
}

void TF_Grupo_Detalhe_Objeto_Empenho::prepareShow() { FirstTabField = m_ui->DBEdit1; }

void TF_Grupo_Detalhe_Objeto_Empenho::b_Objeto_CustoClick()
{
    // The statement has no condition, so inactive cost objects are not filtered out.
    m_ui->DBEdit1->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("Select CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" from VALNA_GER.OBJETO_CUSTO"), 1,
        2, 1, pgWordSearch));
}

void TF_Grupo_Detalhe_Objeto_Empenho::DBEdit1Exit()
{
    db::Field& codigo = MainTable->fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // The description is written without a check of the result, so an unknown code does not hold
    // the user in the field.
    MainTable->fieldByName(QStringLiteral("DESCRICAO"))
        .setValue(BuscaValor(QStringLiteral("VALNA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_OBJETO_CUSTO"), codigo.value()));
}

void TF_Grupo_Detalhe_Objeto_Empenho::B_EmpenhoClick()
{
    m_ui->DBEdit2->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("Select CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" from VALNA_GER.EMPENHO"), 1, 2, 1,
        pgWordSearch));
}

void TF_Grupo_Detalhe_Objeto_Empenho::DBEdit2Exit()
{
    db::Field& codigo = MainTable->fieldByName(QStringLiteral("CODIGO_EMPENHO"));
    // The table's DESCRICAO goes into DESCRICAO_EMPENHO, because DESCRICAO in this row already
    // holds the text of the cost object.
    MainTable->fieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        .setValue(BuscaValor(QStringLiteral("VALNA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_EMPENHO"), codigo.value()));
}
