/*
 * Builds the dialog for one user row of a group: a user field with its lookup button, and a box of
 * permission check boxes, each bound to its own column. The constructor binds the controls
 * straight to the query it is given, so no code here copies values back and forth. Before the
 * dialog is shown, prepareShow decides from the state of the main table whether the user can still
 * be chosen.
 */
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

struct TF_Grupo_Detalhe_Usuario::Ui {
    ui::DBEdit* DBEdit1;
    QToolButton* b_Usuario;
    QGroupBox* GroupBox1;
    ui::DBCheckBox* DBCheckBox1;
    ui::DBCheckBox* DBCheckBox2;
    ui::DBCheckBox* DBCheckBox3;
    ui::DBCheckBox* DBCheckBox4;
    ui::DBCheckBox* DBCheckBox5;
    ui::DBCheckBox* DBCheckBox6;
};

TF_Grupo_Detalhe_Usuario::TF_Grupo_Detalhe_Usuario(db::Query& usuario, QWidget* parent)
    : TF_DetailGrid2(parent), m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe_Usuario"));
    m_captions.windowTitle(this, QT_TR_NOOP("Detalhe Grupo Usuário"));
    resize(420, 240);

    m_ui->DBEdit1 = groups::fieldEdit("DBEdit1", usuario, "USUARIO", 200, this);
    m_ui->DBEdit1->setUpperCase(true);
    m_ui->b_Usuario = groups::lookupButton("b_Usuario", this);
    groups::connectLookup(*m_ui->DBEdit1, *m_ui->b_Usuario, *this, [this] { b_UsuarioClick(); });

    m_ui->GroupBox1 = new QGroupBox(this);
    m_captions.title(m_ui->GroupBox1, QT_TR_NOOP("Opções:"));
    m_ui->GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* opcoes = new QGridLayout(m_ui->GroupBox1);
    // Each entry holds the address of a Ui pointer, so the loop below can create the box and store
    // it in its member in one step. The object name comes from the loop index, so the entries must
    // stay in the order DBCheckBox1 to DBCheckBox6.
    const struct {
        ui::DBCheckBox** marca;
        const char* legenda;
        const char* campo;
    } opcoesUsuario[] = {{&m_ui->DBCheckBox1, QT_TR_NOOP("Autoriza Requisição"), "AUTORIZA_REQUISICAO"},
                         {&m_ui->DBCheckBox2, QT_TR_NOOP("Requisitar"), "REQUISITAR"},
                         {&m_ui->DBCheckBox3, QT_TR_NOOP("Autoriza Solicitação"), "CONFIRMA_COMPRA"},
                         {&m_ui->DBCheckBox4, QT_TR_NOOP("Manutenção"), "MANUTENCAO"},
                         {&m_ui->DBCheckBox5, QT_TR_NOOP("Permite Compra Direta"), "PERMITE_COMPRA_DIRETA"},
                         {&m_ui->DBCheckBox6, QT_TR_NOOP("Solicita Compra"), "SOLICITA_COMPRA"}};
    int i = 0;
    for (const auto& o : opcoesUsuario) {
        auto* c = new ui::DBCheckBox(m_ui->GroupBox1);
        c->setObjectName(QStringLiteral("DBCheckBox%1").arg(i + 1));
        m_captions.text(c, o.legenda);
        c->bind(usuario, QString::fromLatin1(o.campo));
        *o.marca = c;
        // Two boxes to a row: i = 3 lands in row 1, column 1, and the last box, i = 5, in row 2,
        // column 1.
        opcoes->addWidget(c, i / 2, i % 2);
        ++i;
    }

    auto* linha = new QHBoxLayout;
    linha->addWidget(m_captions.label(QT_TR_NOOP("Usuário"), this));
    linha->addWidget(m_ui->DBEdit1);
    linha->addWidget(m_ui->b_Usuario);
    linha->addStretch();
    clientLayout()->addLayout(linha);
    clientLayout()->addWidget(m_ui->GroupBox1);
    clientLayout()->addStretch();
    translateTexts([this] { retranslateUi(); });
}

TF_Grupo_Detalhe_Usuario::~TF_Grupo_Detalhe_Usuario() = default;

void TF_Grupo_Detalhe_Usuario::retranslateUi()
{
    m_captions.apply();
}

// The user of a stored row stays; only the permissions change.
void TF_Grupo_Detalhe_Usuario::prepareShow()
{
    // MainTable is tested before its state is read; with no table set, the user field stays open,
    // as it does for a new row.
    FirstTabField = m_ui->DBEdit1;
    const bool alterando = MainTable && MainTable->state() == db::Query::State::Edit;
    m_ui->DBEdit1->setReadOnly(alterando);
    m_ui->b_Usuario->setEnabled(!alterando);
}

void TF_Grupo_Detalhe_Usuario::b_UsuarioClick()
{
    // ALL_USERS is a view of the database's own dictionary, so the lookup offers database accounts
    // and not rows of an application table.
    m_ui->DBEdit1->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT user_id \"Código\", USERNAME \"Usuário\" FROM ALL_USERS"), 2, 1, 1, pgWordSearch));
}
