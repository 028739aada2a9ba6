/*
 * Lists the active or inactive groups and opens the detail form, the permission wizard, the
 * integration monitor and the history from there. One table description yields both the select's
 * group columns and the write statements. The query's events bind the filter, set display formats,
 * propose values for a new row and turn typed codes into stored ids before a post. The detail form
 * works on the same query, so it is created after the query is set up and destroyed before it.
 * beforeListOpens() reads the settings, and showColumns() applies them once the list is open and
 * again when the texts are translated.
 */
#include "groups/TF_Grupo.h"

#include "db/Connection.h"
#include "db/TableWrites.h"
#include "groups/HistoryTable.h"
#include "groups/GridTitles.h"
#include "groups/GroupKey.h"
#include "groups/GroupRoutines.h"
#include "groups/InactiveRows.h"
#include "groups/TF_GrupoAdicionaPermissao.h"
#include "groups/TF_Grupo_Detalhe.h"
#include "groups/TF_Grupo_Historico.h"
#include "groups/TF_Grupo_Integracao.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Refusal.h"
#include "ui/Ui.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

namespace {

// A 0 is a digit that is always shown, a # only when needed: 0.5 keeps its leading zero and gets a
// second decimal, and 1234.5 gets a thousands separator.
const QString kNumberFormat = QStringLiteral("##,###,##0.00");
// Position of NUMERO_CONTA in showColumns(), counted from 0. Moving columns there means changing
// this too.
constexpr int kStockAccountColumn = 6;

db::TableColumn column(const char* name) { return {.name = QString::fromLatin1(name)}; }
// A number the table keeps to two decimals, however many were typed.
db::TableColumn twoDecimals(const char* name)
{
    // A typed 12.346 is kept as 12.35. Comparing rounded numbers lets a later change still find
    // the row, which is looked up by the values as read.
    return {.name = QString::fromLatin1(name), .comparedAs = QStringLiteral("ROUND(%1, 2)")};
}

// The group as stored. Two flags are written by an insert only. A change finds the group only
// as it was read: what another workstation saved since is never written over.
db::TableWrites groupWrites()
{
    // NOME is read under the field name NOME_GRUPO, apart from the family's name, which the select
    // adds as NOME_FAMILIA. INDICE_TOLERANCIA_VALOR is read but not written. A null
    // UTILIZA_CUSTO_VENDA_PRODUTO is read as 0.
    return {.table = QStringLiteral("VALNA_MAT.GRUPO"),
            .columns = {column("CODIGO_FAMILIA"), column("CODIGO_GRUPO"), column("CODIGO_EMPENHO"),
                        {.name = QStringLiteral("NOME"), .field = QStringLiteral("NOME_GRUPO")},
                        column("SEMANA_COMPRA"), column("CONTA_CONTABIL"), twoDecimals("INDICE_TOLERANCIA"),
                        {.name = QStringLiteral("INDICE_TOLERANCIA_VALOR"), .written = false},
                        column("ID_HISTORICO"), column("ATIVO"), twoDecimals("MARGEM"),
                        column("GERA_SOLICITACAO_AUTOMATICA"), column("PERMITE_TODAS_CONTAS_CONSUMO"),
                        {.name = QStringLiteral("EXPORTAR_MODULO_PDV"), .changed = false},
                        twoDecimals("MARGEM_LUCRO"),
                        {.name = QStringLiteral("UTILIZA_CUSTO_VENDA_PRODUTO"), .changed = false,
                         .readAs = QStringLiteral("NVL(%1, 0)")}},
            .key = db::TableWrites::keyNamed({QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_GRUPO")}),
            .comparesAsRead = true,
            .tag = QStringLiteral("/*PRG # 1671*/")};
}

// The group's own columns come from the table description, under the alias GRUPO that the FROM
// clause must keep. The family is an inner join, so a group without one is not listed; the other
// three are left joins and give nulls when nothing matches. Only the family is ordered, so groups
// within a family come in no promised order.
QStringList selectStatement(const db::TableWrites& table)
{
    return {
        QStringLiteral("SELECT /*PRG # 1671*/ ") + table.selectList(QStringLiteral("GRUPO")) + QLatin1Char(','),
        QStringLiteral("       FAMILIA.NOME NOME_FAMILIA,"),
        QStringLiteral("       EMPENHO.DESCRICAO,"),
        QStringLiteral("       CONTA_CONTABIL.DESCRICAO CONTA_DESCRICAO, CONTA_CONTABIL.CONTA NUMERO_CONTA,"),
        QStringLiteral("       HISTORICO.CODIGO_HISTORICO, HISTORICO.DESCRICAO DESCRICAO_HISTORICO"),
        QStringLiteral("  FROM VALNA_MAT.GRUPO GRUPO"),
        QStringLiteral("  JOIN VALNA_MAT.FAMILIA FAMILIA ON GRUPO.CODIGO_FAMILIA = FAMILIA.CODIGO_FAMILIA"),
        QStringLiteral("  LEFT JOIN VALNA_GER.EMPENHO EMPENHO ON GRUPO.CODIGO_EMPENHO = EMPENHO.CODIGO_EMPENHO"),
        QStringLiteral("  LEFT JOIN VALNA_FIS.CONTA_CONTABIL CONTA_CONTABIL"),
        QStringLiteral("    ON GRUPO.CONTA_CONTABIL = CONTA_CONTABIL.CODIGO_CONTA_CONTABIL"),
        QStringLiteral("  LEFT JOIN VALNA_FIS.HISTORICO HISTORICO ON HISTORICO.ID_HISTORICO = GRUPO.ID_HISTORICO"),
        QStringLiteral(" WHERE GRUPO.ATIVO = :ATIVO"),
        QStringLiteral(" ORDER BY GRUPO.CODIGO_FAMILIA"),
    };
}

// Tells an edited field from an untouched one by comparing it with the value held from before the
// edit.
bool differs(const db::Field& f) { return f.value() != f.oldValue(); }

} // namespace

// Plain pointers to widgets and actions that Qt parents own. The create methods fill them, so
// nothing may go through m_ui to a control before its create method has run.
struct TF_Grupo::Ui {
    QToolButton* b_permissao;
    QWidget* Panel1;
    QLabel* Label1;
    QRadioButton* RB_Ativo;
    QRadioButton* RB_Inativo;
    ui::DBGrid* DBGrid1;

    QMenu* PopupMenu2;
    QAction* NovoIns1;
    QAction* Altera2;
    QAction* Exclui2;
    QAction* Filtro2;
    QAction* Imprime2;
    QAction* ExportarCSV2;
    QAction* Integracao2;
    QAction* Historico2;
    QAction* Sair2;
};

TF_Grupo::TF_Grupo(db::Connection& conn, QWidget* parent)
    : TF_EntryGrid2(parent), Q_Grupo(conn, this), m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_Grupo"));
    resize(832, 387);

    // These steps leave the captions empty; retranslateUi() supplies them all, so a new control
    // needs its text set there.
    createToolBar();
    createStatusPanel();
    createQuery();
    createGrid();
    createMenu();

    MainTable = &Q_Grupo;
    // The detail form is given Q_Grupo, so the query's statements and events are already in place
    // by now.
    m_detail = new TF_Grupo_Detalhe(Q_Grupo, this);
    F_Grupo_Detalhe = m_detail;
    // Comes last, because retranslateUi() touches controls from each of the create steps above.
    translateTexts([this] { retranslateUi(); });
}

void TF_Grupo::retranslateUi()
{
    setWindowTitle(tr("Grupos"));
    m_ui->b_permissao->setText(tr("&Permissões"));
    m_ui->b_permissao->setToolTip(tr("Adiciona permissão para o usuário"));
    m_ui->Label1->setText(tr("Situação"));
    m_ui->RB_Ativo->setText(tr("Ativados"));
    m_ui->RB_Inativo->setText(tr("Desativados"));
    m_ui->NovoIns1->setText(tr("&Novo"));
    m_ui->Altera2->setText(tr("&Altera"));
    m_ui->Exclui2->setText(tr("&Exclui"));
    m_ui->Filtro2->setText(tr("&Filtro"));
    m_ui->Imprime2->setText(tr("&Imprime"));
    m_ui->ExportarCSV2->setText(tr("Exportar CSV…"));
    m_ui->Integracao2->setText(tr("In&tegração…"));
    m_ui->Historico2->setText(tr("&Histórico…"));
    m_ui->Sair2->setText(tr("&Sair"));
    // The column titles are translated there, so the grid's columns are set again with the
    // settings last read.
    showColumns();
}

// F_Grupo_Detalhe is cleared only while it still points at this list's own detail form; a pointer
// set to another one since is left alone.
TF_Grupo::~TF_Grupo()
{
    // The detail form's controls are bound to Q_Grupo: it goes first.
    if (F_Grupo_Detalhe == m_detail)
        F_Grupo_Detalhe = nullptr;
    // Deleted by hand although it has a parent: Qt would delete it in the base class destructor,
    // when the member Q_Grupo is already gone.
    delete m_detail;
    Q_Grupo.close();
}

void TF_Grupo::createToolBar()
{
    enablePrinting();
    m_ui->b_permissao = addToolButton(QStringLiteral("b_permissao"), {}, {}, [this] { b_permissaoClick(); }, 90);
    makeBoldNavy(m_ui->b_permissao);
}

void TF_Grupo::createStatusPanel()
{
    m_ui->Panel1 = new QWidget(this);
    m_ui->Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(m_ui->Panel1);
    row->setContentsMargins(8, 4, 8, 4);
    m_ui->Label1 = new QLabel(m_ui->Panel1);
    m_ui->Label1->setObjectName(QStringLiteral("Label1"));
    m_ui->RB_Ativo = new QRadioButton(m_ui->Panel1);
    m_ui->RB_Ativo->setObjectName(QStringLiteral("RB_Ativo"));
    m_ui->RB_Inativo = new QRadioButton(m_ui->Panel1);
    m_ui->RB_Inativo->setObjectName(QStringLiteral("RB_Inativo"));
    for (QRadioButton* rb : {m_ui->RB_Ativo, m_ui->RB_Inativo}) {
        QFont f = rb->font();
        f.setBold(true);
        rb->setFont(f);
        // clicked is not emitted by setChecked(), so the initial choice below does not open the
        // list. It does fire for a button that is already checked, which reads the list again.
        connect(rb, &QRadioButton::clicked, this, ui::guarded(this, [this] { RB_AtivoClick(); }));
    }
    QPalette red = m_ui->RB_Inativo->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_ui->RB_Inativo->setPalette(red);
    // Buttons with the same parent exclude each other, so one of the two stays checked and
    // Q_GrupoBeforeOpen needs to look at RB_Ativo only.
    m_ui->RB_Ativo->setChecked(true);
    row->addWidget(m_ui->Label1);
    row->addSpacing(12);
    row->addWidget(m_ui->RB_Ativo);
    row->addWidget(m_ui->RB_Inativo);
    row->addStretch();
    clientLayout()->addWidget(m_ui->Panel1);
}

void TF_Grupo::createQuery()
{
    Q_Grupo.setObjectName(QStringLiteral("Q_Grupo"));
    const db::TableWrites table = groupWrites();
    Q_Grupo.setSql(selectStatement(table));
    // Only the type is fixed here; Q_GrupoBeforeOpen gives the value at each opening.
    Q_Grupo.paramByName(QStringLiteral("ATIVO")).setDataType(db::FieldType::Float);
    Upd_Grupo = table.statements();
    Q_Grupo.setUpdateObject(&Upd_Grupo);
    // The events belong to the query, so they also run when the detail form, which works on the
    // same query, inserts or posts.
    Q_Grupo.beforeOpen = [this](db::Query& q) { Q_GrupoBeforeOpen(q); };
    Q_Grupo.afterOpen = [this](db::Query& q) { Q_GrupoAfterOpen(q); };
    Q_Grupo.afterInsert = [this](db::Query& q) { Q_GrupoAfterInsert(q); };
    Q_Grupo.beforePost = [this](db::Query& q) { Q_GrupoBeforePost(q); };
}

void TF_Grupo::createGrid()
{
    m_ui->DBGrid1 = new ui::DBGrid(this);
    m_ui->DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_titles = new groups::GridTitles(m_ui->DBGrid1);
    // The title is left aligned although showColumns() aligns the numbers below it to the right.
    m_titles->setTitleAlignment(kStockAccountColumn, Qt::AlignLeft | Qt::AlignVCenter);
    m_ui->DBGrid1->setHorizontalHeader(m_titles);
    // A view does not take ownership of its delegate; the grid given as parent is what frees it.
    m_ui->DBGrid1->setItemDelegate(new groups::InactiveRows(m_ui->DBGrid1));
    m_ui->DBGrid1->bind(Q_Grupo);
    Grid = m_ui->DBGrid1;
    // The slot needs the clicked column's index, so it calls ui::guard itself instead of being
    // wrapped by ui::guarded like the double click.
    connect(m_titles, &QHeaderView::sectionClicked, this,
            [this](int column) { ui::guard(this, [&] { OnCliqueTitulo(*m_ui->DBGrid1, column); }); });
    connect(m_ui->DBGrid1, &QAbstractItemView::doubleClicked, this, ui::guarded(this, [this] { B_AlteraClick(); }));
    clientLayout()->addWidget(m_ui->DBGrid1, 1);
}

void TF_Grupo::showColumns()
{
    // When the stock accounts are hidden, both columns get width 0 instead of being left out, so
    // the positions 6 and 7 used in this file stay valid. When shown, the number gets 74 and the
    // description -1, which the end of this method replaces with the header's default size.
    const int conta = m_contasVisiveis ? 74 : 0;
    const int descricao = m_contasVisiveis ? -1 : 0;
    // Only the title depends on the setting; the column shows the DESCRICAO field either way.
    const QString tituloQuintaColuna = m_planoUnificado ? tr("Conta Contábil") : tr("Empenho");
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    m_ui->DBGrid1->setColumns({
        ui::column("CODIGO_FAMILIA", tr("Código"), 39, right),
        ui::column("NOME_FAMILIA", tr("Família"), 167),
        ui::column("CODIGO_GRUPO", tr("Código"), 40, right),
        ui::column("NOME_GRUPO", tr("Grupo"), 159),
        ui::column("DESCRICAO", tituloQuintaColuna, 157),
        ui::column("INDICE_TOLERANCIA", tr("Índice Tolerância"), 88, right),
        ui::column("NUMERO_CONTA", tr("Conta Estoque"), conta, right),
        ui::column("CONTA_DESCRICAO", tr("Descrição"), descricao),
    });
    // A column given no width of its own takes the grid's default again.
    if (descricao < 0)
        m_ui->DBGrid1->setColumnWidth(7, m_titles->defaultSectionSize());
}

void TF_Grupo::createMenu()
{
    // The items for new, change, delete, filter and exit call the same B_ methods as the form uses
    // elsewhere, so a change to one of those reaches the menu and its shortcut too.
    m_ui->PopupMenu2 = new QMenu(this);
    m_ui->PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    m_ui->NovoIns1 = addMenuItem(m_ui->PopupMenu2, QStringLiteral("NovoIns1"), {},
                           {QKeySequence(Qt::Key_Insert)}, [this] { B_NovoClick(); });
    m_ui->Altera2 = addMenuItem(m_ui->PopupMenu2, QStringLiteral("Altera2"), {}, ui::enterKeys(),
                          [this] { B_AlteraClick(); });
    m_ui->Exclui2 = addMenuItem(m_ui->PopupMenu2, QStringLiteral("Exclui2"), {},
                          {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, [this] { B_ExcluiClick(); });
    m_ui->PopupMenu2->addSeparator();
    m_ui->Filtro2 = addMenuItem(m_ui->PopupMenu2, QStringLiteral("Filtro2"), {},
                          {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { B_FiltroClick(); });
    m_ui->Imprime2 = addMenuItem(m_ui->PopupMenu2, QStringLiteral("Imprime2"), {},
                           {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { printAsked(); });
    m_ui->ExportarCSV2 = addCsvExportItem(m_ui->PopupMenu2, QStringLiteral("ExportarCSV2"));
    m_ui->PopupMenu2->addSeparator();
    m_ui->Integracao2 = addMenuItem(m_ui->PopupMenu2, QStringLiteral("Integracao2"), {},
                                    {QKeySequence(Qt::CTRL | Qt::Key_I)}, [this] { integracaoClick(); });
    m_ui->Historico2 = addMenuItem(m_ui->PopupMenu2, QStringLiteral("Historico2"), {},
                                   {QKeySequence(Qt::CTRL | Qt::Key_H)}, [this] { historicoClick(); });
    m_ui->PopupMenu2->addSeparator();
    m_ui->Sair2 = addMenuItem(m_ui->PopupMenu2, QStringLiteral("Sair2"), {},
                        {QKeySequence(Qt::ALT | Qt::Key_F4)}, [this] { B_SairClick(); });
    // Attached to the form itself, not just to the grid.
    setPopupMenu(this, m_ui->PopupMenu2);
}

// The settings (and whether the database keeps the groups' history) are read before the list
// opens, or the first screen would wait for the whole table. With stock accounts kept per
// company the group's single account means nothing.
void TF_Grupo::beforeListOpens()
{
    // Qt also disables an action that is hidden, so without the history table Ctrl+H does nothing
    // either.
    m_ui->Historico2->setVisible(groups::HistoryTable::available(Q_Grupo.connection()));
    // Note the negation: the setting at 1 hides the two stock account columns.
    m_contasVisiveis = !groups::configEquals(QStringLiteral("utiliza_grupo_contas"), 1);
    m_planoUnificado = groups::configEquals(QStringLiteral("plano_contas_unificado"), 1);
}

void TF_Grupo::listOpened()
{
    // Makes the menu items follow the state of the form's new, change and delete buttons.
    enableLikeButtons(m_ui->NovoIns1, m_ui->Altera2, m_ui->Exclui2);
    // The call made while the form was being built came before the settings were read, so the
    // columns are set again here.
    showColumns();
    m_ui->DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Serves both radio buttons. The parameter is bound in Q_GrupoBeforeOpen, so closing and opening
// is enough to switch lists.
void TF_Grupo::RB_AtivoClick()
{
    Q_Grupo.close();
    Q_Grupo.open();
}

// The list is not read again afterwards, as its select does not touch the users' permissions.
void TF_Grupo::b_permissaoClick()
{
    TF_GrupoAdicionaPermissao wizard(Q_Grupo.connection(), this);
    ui::current().runModal(wizard);
}

void TF_Grupo::integracaoClick()
{
    TF_Grupo_Integracao monitor(Q_Grupo.connection(), this);
    ui::current().runModal(monitor);
}

void TF_Grupo::historicoClick()
{
    // The history is that of the current row's group, and an empty list has none to take the key
    // from.
    if (Q_Grupo.isEmpty())
        return;
    TF_Grupo_Historico historico(Q_Grupo.connection(), groups::groupOf(Q_Grupo), this);
    ui::current().runModal(historico);
}

void TF_Grupo::Q_GrupoBeforeOpen(db::Query& q)
{
    // "Ativados" binds 1 and "Desativados" 0. As this runs at each opening, a reopen from anywhere
    // keeps the user's choice.
    q.paramByName(QStringLiteral("ativo")).setAsFloat(m_ui->RB_Ativo->isChecked() ? 1 : 0);
}

void TF_Grupo::Q_GrupoAfterOpen(db::Query& q)
{
    for (const char* campo : {"INDICE_TOLERANCIA", "MARGEM", "MARGEM_LUCRO"})
        q.fieldByName(QString::fromLatin1(campo)).setDisplayFormat(kNumberFormat);
}

void TF_Grupo::Q_GrupoAfterInsert(db::Query& q)
{
    // A first proposal only: the detail form proposes again once the family is known.
    const QVariant proximo = groups::nextGroupCode(
        q.connection(),
        {QStringLiteral("SELECT /*PRG # 1671*/ max(codigo_grupo) + 1 \"Sequencial\" from valna_mat.grupo "
                        "where codigo_familia = :familia")},
        q.fieldByName(QStringLiteral("CODIGO_FAMILIA")).value());
    // With codes 1, 2 and 7 in the family the proposal is 8, so gaps are not filled. A family
    // without groups, or one not known yet, matches no row; max is then null and 0 is proposed.
    q.fieldByName(QStringLiteral("CODIGO_GRUPO")).setAsFloat(proximo.isNull() ? 0 : proximo.toDouble());
    q.fieldByName(QStringLiteral("ativo")).setAsFloat(1);
    // Starts these fields at 0 instead of null. The last two are written by the insert only, so
    // what they hold at the first post is what this form stores for good.
    for (const char* campo : {"indice_tolerancia", "margem", "GERA_SOLICITACAO_AUTOMATICA",
                              "EXPORTAR_MODULO_PDV", "UTILIZA_CUSTO_VENDA_PRODUTO"})
        q.fieldByName(QString::fromLatin1(campo)).setAsFloat(0);
    // Whatever showing the record was started in, it is a new group.
    m_detail->Tipo_Operacao = QStringLiteral("I");
    // A new group is marked straight away; a changed one is marked in Q_GrupoBeforePost, and only
    // if its name or code differs.
    m_detail->EnviaWebHooks = QStringLiteral("S");
}

// Turns what the user typed, an account number and a history code, into the ids the table stores.
// It has to happen before the post, because the joined fields themselves are not written.
void TF_Grupo::Q_GrupoBeforePost(db::Query& q)
{
    if (groups::configEquals(QStringLiteral("utiliza_grupo_contas"), 0))
        resolveStockAccount(q);
    // Replaces whatever id the row held with the one belonging to the history code, so the code is
    // what counts when the two disagree.
    q.fieldByName(QStringLiteral("id_historico"))
        .setValue(BuscaValor(QStringLiteral("valna_fis.historico"), QStringLiteral("id_historico"),
                             QStringLiteral("codigo_historico"),
                             q.fieldByName(QStringLiteral("codigo_historico")).value()));
    // This only sets the mark and never takes it back, so one already set for a new group
    // survives.
    if (differs(q.fieldByName(QStringLiteral("NOME_GRUPO"))) || differs(q.fieldByName(QStringLiteral("CODIGO_GRUPO"))))
        m_detail->EnviaWebHooks = QStringLiteral("S");
}

void TF_Grupo::resolveStockAccount(db::Query& q)
{
    db::Query conta(q.connection());
    conta.setSql({QStringLiteral("SELECT /*PRG # 1671*/ codigo_conta_contabil, "
                                 "valna_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) possui_filhos "),
                  QStringLiteral("  FROM VALNA_FIS.Conta_Contabil "), QStringLiteral(" WHERE conta = :numero_conta ")});
    db::Param& numero = conta.paramByName(QStringLiteral("numero_conta"));
    // The type is declared explicitly, so the parameter has one even when the account number is
    // null.
    numero.setDataType(db::FieldType::Float);
    numero.setValue(q.fieldByName(QStringLiteral("numero_conta")).value());
    conta.open();
    db::Field& contaContabil = q.fieldByName(QStringLiteral("conta_contabil"));
    // In SQL a null number equals nothing, so emptying the field in the form ends here and clears
    // the account. A number that is not found clears it as well.
    if (conta.isEmpty()) {
        contaContabil.clear();
        return;
    }
    // Only an account without children may be used for stock. The assignment below relies on
    // ui::refuse not returning.
    if (conta.fieldByName(QStringLiteral("possui_filhos")).asFloat() > 0)
        ui::refuse(tr("A conta de estoque não é do último nível !"));
    contaContabil.setValue(conta.fieldByName(QStringLiteral("codigo_conta_contabil")).value());
}

void TF_Grupo::B_NovoClick()
{
    // Set before the detail form opens. Q_GrupoAfterInsert sets it again, which covers inserts
    // that do not start here.
    m_detail->Tipo_Operacao = QStringLiteral("I");
    m_detail->NovoRegistro(Q_Grupo);
}

// Reached from the menu, the Enter keys and a double click on the grid. The operation is set each
// time, since an earlier insert leaves "I" behind.
void TF_Grupo::B_AlteraClick()
{
    m_detail->Tipo_Operacao = QStringLiteral("U");
    m_detail->AlteraRegistro(Q_Grupo);
}

void TF_Grupo::B_ExcluiClick() { m_detail->ExcluiRegistro(Q_Grupo); }

void TF_Grupo::B_PrintClick()
{
    // The base form's printing goes by Grid, so it is pointed at this list again in case it was
    // changed since createGrid().
    Grid = m_ui->DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}
