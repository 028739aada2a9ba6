#include "groups/TF_Grupo_Detalhe_Usuario.h"

#include "framework/TF_PesquisaGlobal2.h"
#include "groups/Controls.h"
#include "runtime/ModuleObjects.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

TF_Grupo_Detalhe_Usuario::TF_Grupo_Detalhe_Usuario(db::Query& usuario, QWidget* parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe_Usuario"));
    setWindowTitle(QStringLiteral("Detalhe Grupo Usuário"));
    resize(420, 240);

    DBEdit1 = groups::fieldEdit("DBEdit1", usuario, "USUARIO", 200, this);
    DBEdit1->setUpperCase(true);
    b_Usuario = groups::lookupButton("b_Usuario", this);
    groups::connectLookup(*DBEdit1, *b_Usuario, *this, [this] { b_UsuarioClick(); });

    GroupBox1 = new QGroupBox(QStringLiteral("Opções:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* opcoes = new QGridLayout(GroupBox1);
    const struct {
        ui::DBCheckBox** marca;
        const char* legenda;
        const char* campo;
    } opcoesUsuario[] = {{&DBCheckBox1, "Autoriza Requisição", "AUTORIZA_REQUISICAO"},
                         {&DBCheckBox2, "Requisitar", "REQUISITAR"},
                         {&DBCheckBox3, "Autoriza Solicitação", "CONFIRMA_COMPRA"},
                         {&DBCheckBox4, "Manutenção", "MANUTENCAO"},
                         {&DBCheckBox5, "Permite Compra Direta", "PERMITE_COMPRA_DIRETA"},
                         {&DBCheckBox6, "Solicita Compra", "SOLICITA_COMPRA"}};
    int i = 0;
    for (const auto& o : opcoesUsuario) {
        auto* c = new ui::DBCheckBox(GroupBox1);
        c->setObjectName(QStringLiteral("DBCheckBox%1").arg(i + 1));
        c->setText(QString::fromUtf8(o.legenda));
        c->bind(usuario, QString::fromLatin1(o.campo));
        *o.marca = c;
        opcoes->addWidget(c, i / 2, i % 2);
        ++i;
    }

    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Usuário"), this));
    linha->addWidget(DBEdit1);
    linha->addWidget(b_Usuario);
    linha->addStretch();
    clientLayout()->addLayout(linha);
    clientLayout()->addWidget(GroupBox1);
    clientLayout()->addStretch();
}

// The user of a stored row stays; only the permissions change.
void TF_Grupo_Detalhe_Usuario::FormShow()
{
    FirstTabField = DBEdit1;
    const bool alterando = MainTable && MainTable->state() == db::Query::State::Edit;
    DBEdit1->setReadOnly(alterando);
    b_Usuario->setEnabled(!alterando);
    TF_DetailGrid2::FormShow();
}

void TF_Grupo_Detalhe_Usuario::b_UsuarioClick()
{
    DBEdit1->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT user_id \"Código\", USERNAME \"Usuário\" FROM ALL_USERS"), 2, 1, 1, pgWordSearch));
}
