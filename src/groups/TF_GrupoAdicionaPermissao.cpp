#include "groups/TF_GrupoAdicionaPermissao.h"

#include "framework/TF_PesquisaGlobal2.h"
#include "groups/Controls.h"
#include "groups/GroupFilter.h"
#include "groups/PermissionGrants.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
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
    // The inner select yields 1 for a pair the user holds and null otherwise, where NVL puts
    // :SELECIONADO: with 0 only the held pairs are checked, with 1 the others are checked as well.
    // A group whose ATIVO is null counts as active. With :ATIVO at 2 the column is compared with
    // itself, so active and inactive groups both pass; another value passes only the groups that
    // have it.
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

// A group with materials of both kinds is in this list and in the product one, since each asks for
// just one matching material. A group without materials is in the third list alone.
const QString Q_Familia_GrupoMateriaisServicos = listStatement(QStringLiteral("<> 'P'"));
const QString Q_FamiliaGrupoProduto = listStatement(QStringLiteral("= 'P'"));
const QString Q_FamiliaGrupoTodos = listStatement({});

const QString kUserSearch = QStringLiteral(
    "SELECT U.USERNAME \"Usuário\", F.NOME \"Funcionário\" FROM ALL_USERS U, VALNA_RH.FUNCIONARIO F, "
    "VALNA_VEN.V_ENTIDADE E WHERE U.USERNAME = F.USERNAME AND F.ID_ENTIDADE = E.ID_ENTIDADE");

} // namespace

struct TF_GrupoAdicionaPermissao::Ui {
    QLabel* usuario;
    ui::DBEdit* Edit_Usuario;
    QToolButton* b_usuario;
    QGroupBox* GroupBox1;
    QCheckBox* CBoxTodos;
    QCheckBox* CBoxAutReq;
    QCheckBox* CBoxRequisitar;
    QCheckBox* CBoxPermiteCompraDireta;
    QCheckBox* CBoxConfCom;
    QCheckBox* CBoxManut;
    QCheckBox* CBoxSolicitaCompra;
    groups::GroupFilterBox* GroupBox2;
    QGroupBox* GroupBox3;
    ui::DBGrid* CXG_Familias;
    QPushButton* B_SelecionaTodos;
    QPushButton* B_DesmarcarTodos;
    QPushButton* B_InverterSelecao;
};

// translateTexts comes after the create methods because retranslateUi uses the controls of all
// three without testing them.
TF_GrupoAdicionaPermissao::TF_GrupoAdicionaPermissao(db::Connection& conn, QWidget* parent)
    : TFilter(parent), Q_FamiliaGrupo(conn, this), m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_GrupoAdicionaPermissao"));
    Q_FamiliaGrupo.setObjectName(QStringLiteral("Q_FamiliaGrupo"));

    m_ui->Edit_Usuario = groups::control<ui::DBEdit>("Edit_Usuario", this);
    // Oracle keeps unquoted user names in upper case and the list compares USUARIO exactly, so a
    // name typed in lower case has to be raised to match.
    m_ui->Edit_Usuario->setUpperCase(true);
    m_ui->Edit_Usuario->setFixedWidth(200);
    m_ui->Edit_Usuario->onExit = [this] { Edit_UsuarioExit(); };
    m_ui->b_usuario = groups::lookupButton("b_usuario", this);
    groups::connectLookup(*m_ui->Edit_Usuario, *m_ui->b_usuario, *this, [this] { b_usuarioClick(); });
    m_ui->usuario = groups::label({}, this);
    clientLayout()->addLayout(groups::controlRow({m_ui->usuario, m_ui->Edit_Usuario, m_ui->b_usuario}));

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(createPermissions());
    boxes->addWidget(createFilters(), 1);
    clientLayout()->addLayout(boxes);
    clientLayout()->addWidget(createList(), 1);
    resize(940, 560);
    translateTexts([this] { retranslateUi(); });
}

TF_GrupoAdicionaPermissao::~TF_GrupoAdicionaPermissao() = default;

void TF_GrupoAdicionaPermissao::retranslateUi()
{
    setWindowTitle(tr("Adicionar Permissões"));
    okButton()->setText(tr("&Confirmar"));
    cancelButton()->setText(tr("&Sair"));
    m_ui->usuario->setText(tr("Usuário"));
    m_ui->GroupBox1->setTitle(tr("Permissões"));
    m_ui->GroupBox2->retranslate();
    m_ui->GroupBox3->setTitle(tr("Selecione as Famílias e Grupos"));
    const std::pair<QAbstractButton*, const char*> captions[] = {
        {m_ui->CBoxTodos, QT_TR_NOOP("Todos")},
        {m_ui->CBoxAutReq, QT_TR_NOOP("Autoriza Requisição")},
        {m_ui->CBoxRequisitar, QT_TR_NOOP("Requisitar")},
        {m_ui->CBoxPermiteCompraDireta, QT_TR_NOOP("Permite Compra Direta")},
        {m_ui->CBoxConfCom, QT_TR_NOOP("Autoriza Solicitação")},
        {m_ui->CBoxManut, QT_TR_NOOP("Manutenção")},
        {m_ui->CBoxSolicitaCompra, QT_TR_NOOP("Solicita Compra")},
        {m_ui->B_SelecionaTodos, QT_TR_NOOP("Todos")},
        {m_ui->B_DesmarcarTodos, QT_TR_NOOP("Nenhum")},
        {m_ui->B_InverterSelecao, QT_TR_NOOP("Inverter")},
    };
    for (const auto& [button, caption] : captions)
        button->setText(tr(caption));
    m_ui->B_SelecionaTodos->setToolTip(tr("Selecionar Todos"));
    m_ui->B_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    m_ui->B_InverterSelecao->setToolTip(tr("Inverter Seleção"));
    showListColumns();
}

QGroupBox* TF_GrupoAdicionaPermissao::createPermissions()
{
    auto* box = m_ui->GroupBox1 = groups::control<QGroupBox>("GroupBox1", this);
    m_ui->CBoxTodos = groups::control<QCheckBox>("CBoxTodos", box);
    m_ui->CBoxAutReq = groups::control<QCheckBox>("CBoxAutReq", box);
    m_ui->CBoxRequisitar = groups::control<QCheckBox>("CBoxRequisitar", box);
    m_ui->CBoxPermiteCompraDireta = groups::control<QCheckBox>("CBoxPermiteCompraDireta", box);
    m_ui->CBoxConfCom = groups::control<QCheckBox>("CBoxConfCom", box);
    m_ui->CBoxManut = groups::control<QCheckBox>("CBoxManut", box);
    m_ui->CBoxSolicitaCompra = groups::control<QCheckBox>("CBoxSolicitaCompra", box);
    auto* grid = new QGridLayout(box);
    QCheckBox* order[] = {m_ui->CBoxTodos, m_ui->CBoxAutReq, m_ui->CBoxRequisitar, m_ui->CBoxPermiteCompraDireta,
                          m_ui->CBoxConfCom, m_ui->CBoxManut, m_ui->CBoxSolicitaCompra};
    for (int i = 0; i < 7; ++i)
        grid->addWidget(order[i], i < 4 ? i : i - 3, i < 4 ? 0 : 1);
    // toggled also fires when code changes a box, not only on a click, which is why the two
    // handlers need l_marca.
    connect(m_ui->CBoxTodos, &QCheckBox::toggled, this, [this] { CBoxTodosClick(); });
    for (QCheckBox* c : {m_ui->CBoxAutReq, m_ui->CBoxRequisitar, m_ui->CBoxPermiteCompraDireta, m_ui->CBoxConfCom,
                         m_ui->CBoxManut, m_ui->CBoxSolicitaCompra})
        connect(c, &QCheckBox::toggled, this, [this](bool checked) { permissionClick(checked); });
    return box;
}

QGroupBox* TF_GrupoAdicionaPermissao::createFilters()
{
    m_ui->GroupBox2 = new groups::GroupFilterBox("GroupBox2", groups::GroupMaterial::MaterialsAndServices, this);
    // A change of filter reads the list again and drops marks not yet confirmed, as they live only
    // in the query's memory.
    connect(m_ui->GroupBox2, &groups::GroupFilterBox::changed, this,
            ui::guarded(this, [this] { SelecionaRadioGrupo(); }));
    return m_ui->GroupBox2;
}

void TF_GrupoAdicionaPermissao::showListColumns()
{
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
    m_ui->CXG_Familias->setColumns(std::move(columns));
}

QGroupBox* TF_GrupoAdicionaPermissao::createList()
{
    auto* box = m_ui->GroupBox3 = groups::control<QGroupBox>("GroupBox3", this);
    m_ui->CXG_Familias = groups::control<ui::DBGrid>("CXG_Familias", box);
    m_ui->CXG_Familias->bind(Q_FamiliaGrupo);
    m_ui->CXG_Familias->setGridReadOnly(false);
    m_ui->CXG_Familias->setColumnFiltersEnabled(true);
    // A click on a check mark goes into the list at once.
    connect(&Q_FamiliaGrupo, &db::Query::fieldChanged, this,
            [this] { ui::guard(this, [this] { postMark(); }); }, Qt::QueuedConnection);

    m_ui->B_SelecionaTodos = groups::control<QPushButton>("B_SelecionaTodos", box);
    m_ui->B_DesmarcarTodos = groups::control<QPushButton>("B_DesmarcarTodos", box);
    m_ui->B_InverterSelecao = groups::control<QPushButton>("B_InverterSelecao", box);
    const struct {
        QPushButton* button;
        void (TF_GrupoAdicionaPermissao::*handler)();
    } buttons[] = {{m_ui->B_SelecionaTodos, &TF_GrupoAdicionaPermissao::B_SelecionaTodosClick},
                   {m_ui->B_DesmarcarTodos, &TF_GrupoAdicionaPermissao::B_DesmarcarTodosClick},
                   {m_ui->B_InverterSelecao, &TF_GrupoAdicionaPermissao::B_InverterSelecaoClick}};
    auto* row = new QHBoxLayout;
    for (const auto& b : buttons) {
        // In a dialog, Enter presses an auto-default button, and here that would replace the
        // marks.
        b.button->setAutoDefault(false);
        row->addWidget(b.button);
        // The handler is copied into the lambda because the buttons array is gone once this method
        // returns.
        connect(b.button, &QPushButton::clicked, this, ui::guarded(this, [this, h = b.handler] { (this->*h)(); }));
    }
    row->addStretch();
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_ui->CXG_Familias, 1);
    layout->addLayout(row);
    return box;
}

// Each showing starts without a user: the field is cleared before the list is read, so
// SelecionaRadioGrupo falls back to kNoUser and the rows come unchecked.
void TF_GrupoAdicionaPermissao::formShown()
{
    l_marca = true;
    m_ui->Edit_Usuario->clear();
    PermissaoDefault();
    SelecionaRadioGrupo();
}

// The name for the marks is an argument, apart from the field, so that the mark buttons can ask
// with a name that has no permissions. With USER1 in the field, B_SelecionaTodosClick reads with
// kNoUserMarks and 1: every row comes checked, yet m_marksOf becomes USER1 and B_OKClick accepts
// the marks as that user's.
void TF_GrupoAdicionaPermissao::loadList(const QString& usuario, double selecionado)
{
    Q_FamiliaGrupo.close();
    // Emptied before the read: if opening fails, no valid user matches it and B_OKClick reads the
    // list again instead of acting on it.
    m_marksOf.clear();
    const groups::GroupMaterial material = m_ui->GroupBox2->material();
    Q_FamiliaGrupo.setSqlText(material == groups::GroupMaterial::Products ? Q_FamiliaGrupoProduto
                              : material == groups::GroupMaterial::All    ? Q_FamiliaGrupoTodos
                                                                          : Q_Familia_GrupoMateriaisServicos);
    Q_FamiliaGrupo.paramByName(QStringLiteral("ATIVO")).setAsFloat(groups::activityParam(m_ui->GroupBox2->activity()));
    Q_FamiliaGrupo.paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
    Q_FamiliaGrupo.paramByName(QStringLiteral("SELECIONADO")).setAsFloat(selecionado);
    Q_FamiliaGrupo.open();
    m_marksOf = m_ui->Edit_Usuario->text();
}

void TF_GrupoAdicionaPermissao::SelecionaRadioGrupo()
{
    const QString usuario = m_ui->Edit_Usuario->text();
    loadList(usuario.trimmed().isEmpty() ? kNoUser : usuario, 0);
}

// A blank field keeps the list as it is. A name reads the list each time, also when unchanged, and
// the stored permissions replace marks set by hand.
void TF_GrupoAdicionaPermissao::Edit_UsuarioExit()
{
    if (!m_ui->Edit_Usuario->text().trimmed().isEmpty())
        SelecionaRadioGrupo();
}

void TF_GrupoAdicionaPermissao::b_usuarioClick()
{
    const QVariant usuario = F_PesquisaGlobal2->Open(kUserSearch, 1, 1, 1, pgWordSearch);
    if (usuario.isNull())
        return;
    m_ui->Edit_Usuario->setText(usuario.toString());
    m_ui->Edit_Usuario->setFocus(Qt::OtherFocusReason);
    Edit_UsuarioExit();
}

void TF_GrupoAdicionaPermissao::CBoxTodosClick()
{
    if (!l_marca) {
        l_marca = true;
        return;
    }
    const bool on = m_ui->CBoxTodos->isChecked();
    for (QCheckBox* c : {m_ui->CBoxAutReq, m_ui->CBoxRequisitar, m_ui->CBoxPermiteCompraDireta, m_ui->CBoxConfCom,
                         m_ui->CBoxManut, m_ui->CBoxSolicitaCompra})
        c->setChecked(on);
}

void TF_GrupoAdicionaPermissao::permissionClick(bool checked)
{
    if (checked)
        return;
    l_marca = false;
    m_ui->CBoxTodos->setChecked(false);
    l_marca = true;
}

void TF_GrupoAdicionaPermissao::PermissaoDefault()
{
    l_marca = false;
    m_ui->CBoxTodos->setChecked(false);
    m_ui->CBoxAutReq->setChecked(false);
    m_ui->CBoxConfCom->setChecked(false);
    m_ui->CBoxRequisitar->setChecked(true);
    m_ui->CBoxManut->setChecked(true);
    m_ui->CBoxPermiteCompraDireta->setChecked(true);
    m_ui->CBoxSolicitaCompra->setChecked(true);
    l_marca = true;
}

// No permission row has the name kNoUserMarks, so each listed row takes the mark 1. That includes
// pairs a grid filter hides, though confirm still takes only the rows shown.
void TF_GrupoAdicionaPermissao::B_SelecionaTodosClick() { loadList(kNoUserMarks, 1); }

void TF_GrupoAdicionaPermissao::B_DesmarcarTodosClick() { loadList(kNoUserMarks, 0); }

// Acts only while a row is being edited, because it is called more often than needed: queued after
// each field change, and directly by B_InverterSelecaoClick and B_OKClick, so that a mark just
// clicked is not missed. The queued call lets the field change finish before the row is posted.
void TF_GrupoAdicionaPermissao::postMark()
{
    if (Q_FamiliaGrupo.state() == db::Query::State::Edit)
        Q_FamiliaGrupo.post();
}

void TF_GrupoAdicionaPermissao::B_InverterSelecaoClick()
{
    postMark();
    ui::WaitCursor wait;
    m_ui->CXG_Familias->setUpdatesEnabled(false);
    // Its destructor runs on every way out, so a post that throws does not leave the grid frozen.
    struct Resume {
        QWidget* grid;
        ~Resume() { grid->setUpdatesEnabled(true); }
    } resume{m_ui->CXG_Familias};
    for (int row : m_ui->CXG_Familias->shownRows()) {
        Q_FamiliaGrupo.setRecNo(row);
        Q_FamiliaGrupo.edit();
        db::Field& mark = Q_FamiliaGrupo.fieldByName(QStringLiteral("SELECIONADO"));
        // 1 becomes |1 - 1| = 0 and 0 becomes |0 - 1| = 1.
        mark.setValue(std::fabs(mark.asFloat() - 1));
        Q_FamiliaGrupo.post();
    }
    Q_FamiliaGrupo.first();
}

// The checks come before any write: the user must exist with an employee record, and the list must
// be the one read for that user. After the attempt the form is reset for the next one.
void TF_GrupoAdicionaPermissao::B_OKClick()
{
    postMark();
    const QString usuario = m_ui->Edit_Usuario->text();
    if (BuscaValor(QStringLiteral("Valna_Rh.Funcionario F, ALL_USERS U"), QStringLiteral("U.Username"),
                   QStringLiteral("U.Username"), usuario, QStringLiteral("F.Username = U.UserName"))
            .isNull()) {
        ui::error(tr("Erro"), tr("Atenção! Informe um usuário válido."));
        m_ui->Edit_Usuario->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A user typed without leaving the field: the marks shown are someone else's.
    if (usuario != m_marksOf) {
        // Unchecked rows are removed, so confirming USER2 on the marks of USER1 would take away
        // permissions USER2 holds. The reload sets m_marksOf to USER2, and the next confirmation
        // passes.
        SelecionaRadioGrupo();
        ui::warning(tr("Atenção"), tr("A lista foi carregada com as permissões de %1. Confira as marcas e "
                                      "confirme novamente.")
                                       .arg(usuario));
        return;
    }
    try {
        confirm(usuario);
        ui::information(tr("Informação"), tr("Permissão concluída!"));
    } catch (const std::exception& e) {
        ui::error(tr("Erro"), tr("Permissão não concluída !") + QLatin1Char('\r') + core::errorText(e));
    }
    // Reached after success and after failure alike, so a failed run has to be entered again. The
    // field is cleared before the reload, which then records an empty name in m_marksOf.
    PermissaoDefault();
    m_ui->Edit_Usuario->clear();
    B_DesmarcarTodosClick();
    m_ui->Edit_Usuario->setFocus(Qt::OtherFocusReason);
}

// The rows the grid shows: the checked ones granted, the others removed, with the count shown.
void TF_GrupoAdicionaPermissao::confirm(const QString& usuario)
{
    const int marca = Q_FamiliaGrupo.fieldByName(QStringLiteral("SELECIONADO")).index();
    const int familia = Q_FamiliaGrupo.fieldByName(QStringLiteral("CODIGO_FAMILIA")).index();
    const int grupo = Q_FamiliaGrupo.fieldByName(QStringLiteral("CODIGO_GRUPO")).index();
    std::vector<groups::GroupPair> grant, remove;
    for (int row : m_ui->CXG_Familias->shownRows()) {
        // A mark other than 1 sends the pair to the removals; rows hidden by a filter go to
        // neither list.
        const groups::GroupPair pair{Q_FamiliaGrupo.valueAt(row, familia).toDouble(),
                                     Q_FamiliaGrupo.valueAt(row, grupo).toDouble()};
        (Q_FamiliaGrupo.valueAt(row, marca).toDouble() == 1 ? grant : remove).push_back(pair);
    }
    const Ui& u = *m_ui;
    // Filled by position, in an order that is not the one on the screen: CBoxConfCom is second
    // here and fifth there. Two swapped arguments still compile and grant the wrong permission.
    const groups::PermissionFlags flags{u.CBoxAutReq->isChecked(), u.CBoxConfCom->isChecked(),
                                        u.CBoxRequisitar->isChecked(), u.CBoxManut->isChecked(),
                                        u.CBoxPermiteCompraDireta->isChecked(), u.CBoxSolicitaCompra->isChecked()};

    const int total = int(grant.size() + remove.size());
    ui::WaitCursor wait;
    QProgressDialog progress(tr("Gravando permissões..."), QString(), 0, total, this);
    progress.setObjectName(QStringLiteral("ProgressoPermissoes"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // The callback below only reports progress and has no way to stop the run halfway, so no
    // button offers it.
    progress.setCancelButton(nullptr);
    groups::PermissionGrants(Q_FamiliaGrupo.connection(), usuario, flags).run(grant, remove, [&](std::size_t done) {
        progress.setValue(int(done));
        progress.setLabelText(tr("Gravando permissões: %1 de %2").arg(done).arg(total));
    });
    Q_FamiliaGrupo.first();
}
