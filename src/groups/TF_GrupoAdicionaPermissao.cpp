#include "groups/TF_GrupoAdicionaPermissao.h"

#include "framework/TF_PesquisaGlobal2.h"
#include "groups/Controls.h"
#include "groups/PermissionGrants.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

namespace {

// The user's name when the field is blank: it matches no permission row.
const QString kNoUser = QStringLiteral("xxxxxxxxxx");
// The name "select all" and "deselect all" read with: no permission row either.
const QString kNoUserMarks = QStringLiteral("xxxxxxxxx");

// The three list templates share one shape; they differ in the kind of material the group has.
QString listStatement(const QString& materialCondition)
{
    return QStringLiteral(
               "SELECT NVL((SELECT 1 FROM VALNA_MAT.grupo_usuario GU WHERE GU.USUARIO = :USUARIO\n"
               "   AND GU.CODIGO_FAMILIA = F.CODIGO_FAMILIA AND GU.CODIGO_GRUPO = G.CODIGO_GRUPO), :SELECIONADO) SELECIONADO,\n"
               "  ROWNUM, F.CODIGO_FAMILIA, F.NOME NOME_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO\n"
               "FROM VALNA_MAT.FAMILIA F, VALNA_MAT.GRUPO G\n"
               "WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA\n"
               "  AND NVL(G.ATIVO, 1) = DECODE(:ATIVO, 2, NVL(G.ATIVO, 1), :ATIVO)\n")
           + (materialCondition.isEmpty()
                  ? QString()
                  : QStringLiteral("  AND EXISTS (SELECT 1 FROM VALNA_MAT.V_Material M WHERE M.codigo_grupo = G.CODIGO_GRUPO\n"
                                   "   AND M.codigo_familia = F.CODIGO_FAMILIA AND M.tipo_material ")
                        + materialCondition + QStringLiteral(")\n"))
           + QStringLiteral("ORDER BY F.CODIGO_FAMILIA, G.CODIGO_GRUPO");
}

const QString Q_Familia_GrupoMateriaisServicos = listStatement(QStringLiteral("<> 'P'"));
const QString Q_FamiliaGrupoProduto = listStatement(QStringLiteral("= 'P'"));
const QString Q_FamiliaGrupoTodos = listStatement({});

const QString kUserSearch = QStringLiteral(
    "SELECT U.USERNAME \"Usuário\", F.NOME \"Funcionário\" FROM ALL_USERS U, VALNA_RH.FUNCIONARIO F, "
    "VALNA_VEN.V_ENTIDADE E WHERE U.USERNAME = F.USERNAME AND F.ID_ENTIDADE = E.ID_ENTIDADE");

QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent)
{
    auto* c = groups::control<QCheckBox>(name, parent);
    c->setText(caption);
    return c;
}

QRadioButton* radio(const char* name, const QString& caption, QWidget* parent)
{
    auto* r = groups::control<QRadioButton>(name, parent);
    r->setText(caption);
    return r;
}

} // namespace

TF_GrupoAdicionaPermissao::TF_GrupoAdicionaPermissao(db::Connection& conn, QWidget* parent)
    : TFilter(parent), Q_FamiliaGrupo(conn, this)
{
    setObjectName(QStringLiteral("F_GrupoAdicionaPermissao"));
    setWindowTitle(tr("Adicionar Permissões"));
    B_OK->setText(tr("&Confirmar"));
    B_Cancela->setText(tr("&Sair"));
    Q_FamiliaGrupo.setObjectName(QStringLiteral("Q_FamiliaGrupo"));

    Edit_Usuario = groups::control<ui::DBEdit>("Edit_Usuario", this);
    Edit_Usuario->setUpperCase(true);
    Edit_Usuario->setFixedWidth(200);
    Edit_Usuario->onExit = [this] { Edit_UsuarioExit(); };
    b_usuario = groups::lookupButton("b_usuario", this);
    groups::connectLookup(*Edit_Usuario, *b_usuario, *this, [this] { b_usuarioClick(); });
    clientLayout()->addLayout(groups::controlRow({groups::label(tr("Usuário"), this), Edit_Usuario, b_usuario}));

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(createPermissions());
    boxes->addWidget(createFilters(), 1);
    clientLayout()->addLayout(boxes);
    clientLayout()->addWidget(createList(), 1);
    resize(940, 560);
}

QGroupBox* TF_GrupoAdicionaPermissao::createPermissions()
{
    auto* box = groups::control<QGroupBox>("GroupBox1", this);
    box->setTitle(tr("Permissões"));
    CBoxTodos = checkBox("CBoxTodos", tr("Todos"), box);
    CBoxAutReq = checkBox("CBoxAutReq", tr("Autoriza Requisição"), box);
    CBoxRequisitar = checkBox("CBoxRequisitar", tr("Requisitar"), box);
    CBoxPermiteCompraDireta = checkBox("CBoxPermiteCompraDireta", tr("Permite Compra Direta"), box);
    CBoxConfCom = checkBox("CBoxConfCom", tr("Autoriza Solicitação"), box);
    CBoxManut = checkBox("CBoxManut", tr("Manutenção"), box);
    CBoxSolicitaCompra = checkBox("CBoxSolicitaCompra", tr("Solicita Compra"), box);
    auto* grid = new QGridLayout(box);
    QCheckBox* order[] = {CBoxTodos, CBoxAutReq, CBoxRequisitar, CBoxPermiteCompraDireta,
                                CBoxConfCom, CBoxManut, CBoxSolicitaCompra};
    for (int i = 0; i < 7; ++i)
        grid->addWidget(order[i], i < 4 ? i : i - 3, i < 4 ? 0 : 1);
    connect(CBoxTodos, &QCheckBox::toggled, this, [this] { CBoxTodosClick(); });
    for (QCheckBox* c : {CBoxAutReq, CBoxRequisitar, CBoxPermiteCompraDireta, CBoxConfCom, CBoxManut, CBoxSolicitaCompra})
        connect(c, &QCheckBox::toggled, this, [this](bool checked) { permissionClick(checked); });
    return box;
}

QGroupBox* TF_GrupoAdicionaPermissao::createFilters()
{
    auto* box = groups::control<QGroupBox>("GroupBox2", this);
    box->setTitle(tr("Filtrar Grupos"));
    RDAtivos = radio("RDAtivos", tr("Ativos"), box);
    RDInativos = radio("RDInativos", tr("Inativos"), box);
    RDTodosAtivos = radio("RDTodosAtivos", tr("Todos"), box);
    RDMateriais = radio("RDMateriais", tr("Materiais/Serviços"), box);
    RDProdutos = radio("RDProdutos", tr("Produtos"), box);
    RDTodosMatProd = radio("RDTodosMatProd", tr("Todos"), box);
    auto* grid = new QGridLayout(box);
    grid->addWidget(groups::label(tr("Situação"), box), 0, 0);
    grid->addWidget(groups::label(tr("Relacionados à: "), box), 1, 0);
    QRadioButton* rows[2][3] = {{RDAtivos, RDInativos, RDTodosAtivos}, {RDMateriais, RDProdutos, RDTodosMatProd}};
    for (int r = 0; r < 2; ++r) {
        auto* group = new QButtonGroup(box);
        for (int c = 0; c < 3; ++c) {
            QRadioButton* button = rows[r][c];
            group->addButton(button);
            grid->addWidget(button, r, c + 1);
            connect(button, &QRadioButton::clicked, this, ui::guarded(this, [this] { SelecionaRadioGrupo(); }));
        }
    }
    RDAtivos->setChecked(true);
    RDMateriais->setChecked(true);
    return box;
}

QGroupBox* TF_GrupoAdicionaPermissao::createList()
{
    auto* box = groups::control<QGroupBox>("GroupBox3", this);
    box->setTitle(tr("Selecione as Famílias e Grupos"));
    CXG_Familias = groups::control<ui::DBGrid>("CXG_Familias", box);
    CXG_Familias->bind(Q_FamiliaGrupo);
    CXG_Familias->setGridReadOnly(false);
    ui::GridColumn selecionado = ui::column("SELECIONADO", QStringLiteral(" "), 40, Qt::AlignCenter);
    selecionado.checkBox = true;
    selecionado.filterable = false;
    std::vector<ui::GridColumn> columns{selecionado,
                                        ui::column("CODIGO_FAMILIA", tr("Código"), 76, Qt::AlignRight | Qt::AlignVCenter),
                                        ui::column("NOME_FAMILIA", tr("Família"), 250),
                                        ui::column("CODIGO_GRUPO", tr("Código"), 84, Qt::AlignRight | Qt::AlignVCenter),
                                        ui::column("NOME_GRUPO", tr("Grupo"), 251),
                                        ui::column("ROWNUM", tr("Sequencia"))};
    for (size_t i = 1; i < columns.size(); ++i)
        columns[i].readOnly = true;
    CXG_Familias->setColumns(std::move(columns));
    CXG_Familias->setColumnFiltersEnabled(true);
    // A click on a check mark goes into the list at once.
    connect(&Q_FamiliaGrupo, &db::Query::fieldChanged, this,
            [this] { ui::guard(this, [this] { postMark(); }); }, Qt::QueuedConnection);

    B_SelecionaTodos = groups::control<QPushButton>("B_SelecionaTodos", box);
    B_DesmarcarTodos = groups::control<QPushButton>("B_DesmarcarTodos", box);
    B_InverterSelecao = groups::control<QPushButton>("B_InverterSelecao", box);
    const struct {
        QPushButton* button;
        QString caption;
        QString hint;
        void (TF_GrupoAdicionaPermissao::*handler)();
    } buttons[] = {{B_SelecionaTodos, tr("Todos"), tr("Selecionar Todos"), &TF_GrupoAdicionaPermissao::B_SelecionaTodosClick},
                   {B_DesmarcarTodos, tr("Nenhum"), tr("Desmarcar Todos"), &TF_GrupoAdicionaPermissao::B_DesmarcarTodosClick},
                   {B_InverterSelecao, tr("Inverter"), tr("Inverter Seleção"), &TF_GrupoAdicionaPermissao::B_InverterSelecaoClick}};
    auto* row = new QHBoxLayout;
    for (const auto& b : buttons) {
        b.button->setText(b.caption);
        b.button->setToolTip(b.hint);
        b.button->setAutoDefault(false);
        row->addWidget(b.button);
        connect(b.button, &QPushButton::clicked, this, ui::guarded(this, [this, h = b.handler] { (this->*h)(); }));
    }
    row->addStretch();
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(CXG_Familias, 1);
    layout->addLayout(row);
    return box;
}

void TF_GrupoAdicionaPermissao::formShown()
{
    l_marca = true;
    Edit_Usuario->clear();
    PermissaoDefault();
    SelecionaRadioGrupo();
}

void TF_GrupoAdicionaPermissao::loadList(const QString& usuario, double selecionado)
{
    Q_FamiliaGrupo.close();
    Q_FamiliaGrupo.setSqlText(RDProdutos->isChecked()       ? Q_FamiliaGrupoProduto
                              : RDTodosMatProd->isChecked() ? Q_FamiliaGrupoTodos
                                                            : Q_Familia_GrupoMateriaisServicos);
    Q_FamiliaGrupo.paramByName(QStringLiteral("ATIVO"))
        .setAsFloat(RDInativos->isChecked() ? 0 : RDTodosAtivos->isChecked() ? 2 : 1);
    Q_FamiliaGrupo.paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
    Q_FamiliaGrupo.paramByName(QStringLiteral("SELECIONADO")).setAsFloat(selecionado);
    Q_FamiliaGrupo.open();
}

void TF_GrupoAdicionaPermissao::SelecionaRadioGrupo()
{
    const QString usuario = Edit_Usuario->text();
    loadList(usuario.trimmed().isEmpty() ? kNoUser : usuario, 0);
}

void TF_GrupoAdicionaPermissao::Edit_UsuarioExit()
{
    if (!Edit_Usuario->text().trimmed().isEmpty())
        SelecionaRadioGrupo();
}

void TF_GrupoAdicionaPermissao::b_usuarioClick()
{
    const QVariant usuario = F_PesquisaGlobal2->Open(kUserSearch, 1, 1, 1, pgWordSearch);
    if (usuario.isNull())
        return;
    Edit_Usuario->setText(usuario.toString());
    Edit_Usuario->setFocus(Qt::OtherFocusReason);
    Edit_UsuarioExit();
}

void TF_GrupoAdicionaPermissao::CBoxTodosClick()
{
    if (!l_marca) {
        l_marca = true;
        return;
    }
    const bool on = CBoxTodos->isChecked();
    for (QCheckBox* c : {CBoxAutReq, CBoxRequisitar, CBoxPermiteCompraDireta, CBoxConfCom, CBoxManut, CBoxSolicitaCompra})
        c->setChecked(on);
}

void TF_GrupoAdicionaPermissao::permissionClick(bool checked)
{
    if (checked)
        return;
    l_marca = false;
    CBoxTodos->setChecked(false);
    l_marca = true;
}

void TF_GrupoAdicionaPermissao::PermissaoDefault()
{
    l_marca = false;
    CBoxTodos->setChecked(false);
    CBoxAutReq->setChecked(false);
    CBoxConfCom->setChecked(false);
    CBoxRequisitar->setChecked(true);
    CBoxManut->setChecked(true);
    CBoxPermiteCompraDireta->setChecked(true);
    CBoxSolicitaCompra->setChecked(true);
    l_marca = true;
}

void TF_GrupoAdicionaPermissao::B_SelecionaTodosClick() { loadList(kNoUserMarks, 1); }

void TF_GrupoAdicionaPermissao::B_DesmarcarTodosClick() { loadList(kNoUserMarks, 0); }

void TF_GrupoAdicionaPermissao::postMark()
{
    if (Q_FamiliaGrupo.state() == db::Query::State::Edit)
        Q_FamiliaGrupo.post();
}

void TF_GrupoAdicionaPermissao::B_InverterSelecaoClick()
{
    postMark();
    ui::WaitCursor wait;
    CXG_Familias->setUpdatesEnabled(false);
    struct Resume {
        QWidget* grid;
        ~Resume() { grid->setUpdatesEnabled(true); }
    } resume{CXG_Familias};
    for (int row : CXG_Familias->shownRows()) {
        Q_FamiliaGrupo.setRecNo(row);
        Q_FamiliaGrupo.edit();
        db::Field& mark = Q_FamiliaGrupo.fieldByName(QStringLiteral("SELECIONADO"));
        mark.setValue(std::fabs(mark.asFloat() - 1));
        Q_FamiliaGrupo.post();
    }
    Q_FamiliaGrupo.first();
}

void TF_GrupoAdicionaPermissao::B_OKClick()
{
    postMark();
    const QString usuario = Edit_Usuario->text();
    if (BuscaValor(QStringLiteral("Valna_Rh.Funcionario F, ALL_USERS U"), QStringLiteral("U.Username"),
                   QStringLiteral("U.Username"), usuario, QStringLiteral("F.Username = U.UserName"))
            .isNull()) {
        ui::error(tr("Erro"), tr("Atenção! Informe um usuário válido."));
        Edit_Usuario->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        confirm(usuario);
        ui::information(tr("Informação"), tr("Permissão concluída!"));
    } catch (const std::exception& e) {
        ui::error(tr("Erro"), tr("Permissão não concluída !") + QLatin1Char('\r') + ui::errorText(e));
    }
    PermissaoDefault();
    B_DesmarcarTodosClick();
    Edit_Usuario->clear();
    Edit_Usuario->setFocus(Qt::OtherFocusReason);
}

// The rows the grid shows: the checked ones granted, the others removed, with the count shown.
void TF_GrupoAdicionaPermissao::confirm(const QString& usuario)
{
    const int marca = Q_FamiliaGrupo.fieldByName(QStringLiteral("SELECIONADO")).index();
    const int familia = Q_FamiliaGrupo.fieldByName(QStringLiteral("CODIGO_FAMILIA")).index();
    const int grupo = Q_FamiliaGrupo.fieldByName(QStringLiteral("CODIGO_GRUPO")).index();
    std::vector<groups::GroupPair> grant, remove;
    for (int row : CXG_Familias->shownRows()) {
        const groups::GroupPair pair{Q_FamiliaGrupo.valueAt(row, familia).toDouble(),
                                     Q_FamiliaGrupo.valueAt(row, grupo).toDouble()};
        (Q_FamiliaGrupo.valueAt(row, marca).toDouble() == 1 ? grant : remove).push_back(pair);
    }
    const groups::PermissionFlags flags{CBoxAutReq->isChecked(), CBoxConfCom->isChecked(),
                                        CBoxRequisitar->isChecked(), CBoxManut->isChecked(),
                                        CBoxPermiteCompraDireta->isChecked(), CBoxSolicitaCompra->isChecked()};

    const int total = int(grant.size() + remove.size());
    ui::WaitCursor wait;
    QProgressDialog progress(tr("Gravando permissões..."), QString(), 0, total, this);
    progress.setObjectName(QStringLiteral("ProgressoPermissoes"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setCancelButton(nullptr);
    groups::PermissionGrants(Q_FamiliaGrupo.connection(), usuario, flags).run(grant, remove, [&](std::size_t done) {
        progress.setValue(int(done));
        progress.setLabelText(tr("Gravando permissões: %1 de %2").arg(done).arg(total));
    });
    Q_FamiliaGrupo.first();
}
