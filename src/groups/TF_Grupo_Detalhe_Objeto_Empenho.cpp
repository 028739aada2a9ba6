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

TF_Grupo_Detalhe_Objeto_Empenho::TF_Grupo_Detalhe_Objeto_Empenho(db::Query& lista, QWidget* parent)
    : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe_Objeto_Empenho"));
    setWindowTitle(QStringLiteral("Detalhe Contabilidade"));
    resize(520, 160);

    DBEdit1 = groups::fieldEdit("DBEdit1", lista, "CODIGO_OBJETO_CUSTO", 80, this);
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    b_Objeto_Custo = groups::lookupButton("b_Objeto_Custo", this);
    groups::connectLookup(*DBEdit1, *b_Objeto_Custo, *this, [this] { b_Objeto_CustoClick(); });
    DBText1 = groups::fieldText("DBText1", lista, "DESCRICAO", this);

    DBEdit2 = groups::fieldEdit("DBEdit2", lista, "CODIGO_EMPENHO", 80, this);
    DBEdit2->onExit = [this] { DBEdit2Exit(); };
    B_Empenho = groups::lookupButton("B_Empenho", this);
    groups::connectLookup(*DBEdit2, *B_Empenho, *this, [this] { B_EmpenhoClick(); });
    DBText2 = groups::fieldText("DBText2", lista, "DESCRICAO_EMPENHO", this);

    auto* grid = new QGridLayout;
    grid->addWidget(groups::label(QStringLiteral("Objeto de Custo"), this), 0, 0);
    grid->addLayout(groups::controlRow({DBEdit1, b_Objeto_Custo, DBText1}), 0, 1);
    grid->addWidget(groups::label(QStringLiteral("Empenho"), this), 1, 0);
    grid->addLayout(groups::controlRow({DBEdit2, B_Empenho, DBText2}), 1, 1);
    grid->setColumnStretch(1, 1);
    clientLayout()->addLayout(grid);
    clientLayout()->addStretch();
}

void TF_Grupo_Detalhe_Objeto_Empenho::FormShow()
{
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
}

void TF_Grupo_Detalhe_Objeto_Empenho::b_Objeto_CustoClick()
{
    DBEdit1->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("Select CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" from VALNA_GER.OBJETO_CUSTO"), 1,
        2, 1, pgWordSearch));
}

void TF_Grupo_Detalhe_Objeto_Empenho::DBEdit1Exit()
{
    db::Field& codigo = MainTable->fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    MainTable->fieldByName(QStringLiteral("DESCRICAO"))
        .setValue(BuscaValor(QStringLiteral("VALNA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_OBJETO_CUSTO"), codigo.value()));
}

void TF_Grupo_Detalhe_Objeto_Empenho::B_EmpenhoClick()
{
    DBEdit2->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("Select CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" from VALNA_GER.EMPENHO"), 1, 2, 1,
        pgWordSearch));
}

void TF_Grupo_Detalhe_Objeto_Empenho::DBEdit2Exit()
{
    db::Field& codigo = MainTable->fieldByName(QStringLiteral("CODIGO_EMPENHO"));
    MainTable->fieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        .setValue(BuscaValor(QStringLiteral("VALNA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_EMPENHO"), codigo.value()));
}
