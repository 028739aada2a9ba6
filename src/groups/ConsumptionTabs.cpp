/*
 * Builds the two consumption tabs over two queries on one table and ties their lists to the
 * group's record. firstPass and secondPass turn the group's state, single code and all-accounts
 * flag into selected choices, whose steps then change fields and controls. On the account list a
 * code, typed or looked up, goes through accountCode: the name is filled in and the row posted,
 * Q_GrupoObjetoEmpenhoBeforePost checks the code, and Q_GrupoObjetoEmpenhoAfterPost writes the row
 * and looks for a second default. Rows take their key from the group, so the add buttons store the
 * group first.
 */
#include "groups/ConsumptionTabs.h"

#include "db/TableWrites.h"
#include "framework/DetailForm.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "groups/ConsumptionTab.h"

#include "groups/GroupKey.h"
#include "groups/ListTab.h"
#include "groups/TF_Grupo_Detalhe_Assistente.h"
#include "groups/TF_Grupo_Detalhe_Objeto_Empenho.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Refusal.h"
#include "ui/Ui.h"

#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

namespace groups {
namespace {

using State = db::Query::State;
using Mode = ConsumptionMode;

// The cost-object pairs and the consumption accounts are rows of the same table.
const QString kGroupRows = QStringLiteral(
    "  FROM VALNA_MAT.GRUPO_OBJETO_EMPENHO GRUPO_OBJETO_EMPENHO\n"
    "  JOIN VALNA_GER.EMPENHO EMPENHO ON EMPENHO.CODIGO_EMPENHO = GRUPO_OBJETO_EMPENHO.CODIGO_EMPENHO\n"
    "  LEFT JOIN VALNA_GER.OBJETO_CUSTO OBJETO_CUSTO\n"
    "    ON OBJETO_CUSTO.CODIGO_OBJETO_CUSTO = GRUPO_OBJETO_EMPENHO.CODIGO_OBJETO_CUSTO\n"
    " WHERE GRUPO_OBJETO_EMPENHO.CODIGO_FAMILIA = :CODIGO_FAMILIA\n"
    "   AND GRUPO_OBJETO_EMPENHO.CODIGO_GRUPO = :CODIGO_GRUPO");

} // namespace

ConsumptionTabs::ConsumptionTabs(framework::DetailForm& form, db::Query& group, QTabWidget& abas, QWidget& abaEmpenho,
                                 QWidget& abaConta)
    : QObject(&form),
      m_form(form),
      m_group(group),
      Q_Objeto_Empenho(group.connection(), this),
      Q_GrupoObjetoEmpenho(group.connection(), this)
{
    // The order matters: the tabs keep references to the queries set up here, and the F3 handlers
    // below need both tabs to exist.
    createQueries();
    createCommitmentTab(abas, abaEmpenho);
    createAccountTab(abaConta);
    // F3 in either code edit searches as the commitment tab's button does.
    for (ConsumptionTab* tab : {m_commitment, m_account})
        tab->codeEdit().onLookup = [botao = &m_commitment->codeButton()] {
            // The commitment tab's button decides for both edits: while it is disabled, F3 does
            // nothing in either. Both edits are bound to the group's CODIGO_EMPENHO, so a code
            // found from one tab is the other's code too.
            if (botao->isEnabled())
                botao->click();
        };
    F_Grupo_Detalhe_Objeto_Empenho = new TF_Grupo_Detalhe_Objeto_Empenho(Q_Objeto_Empenho, &form);
}

void ConsumptionTabs::createQueries()
{
    Q_Objeto_Empenho.setObjectName(QStringLiteral("Q_Objeto_Empenho"));
    Q_Objeto_Empenho.setSqlText(
        QStringLiteral("SELECT /*PRG # 1672*/ GRUPO_OBJETO_EMPENHO.CODIGO_FAMILIA, GRUPO_OBJETO_EMPENHO.CODIGO_GRUPO,\n"
                       "       GRUPO_OBJETO_EMPENHO.CODIGO_OBJETO_CUSTO, OBJETO_CUSTO.DESCRICAO,\n"
                       "       GRUPO_OBJETO_EMPENHO.CODIGO_EMPENHO, EMPENHO.DESCRICAO DESCRICAO_EMPENHO\n") +
        kGroupRows);
    // A pair without a cost object is found again by its other three values.
    const QStringList pair{QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_GRUPO"),
                           QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("CODIGO_EMPENHO")};
    db::TableWrites pairs{.table = QStringLiteral("VALNA_MAT.GRUPO_OBJETO_EMPENHO"),
                          .columns = db::TableWrites::columnsNamed(pair),
                          .key = db::TableWrites::keyNamed(pair),
                          .tag = QStringLiteral("/*PRG # 1672*/")};
    // Index 2 is CODIGO_OBJETO_CUSTO in the order of pair above, so a name added before it must
    // move this index. In SQL an equality test with NULL does not match, so a plain comparison
    // would miss the pairs that have no cost object.
    pairs.key[2].nullable = true;
    Upd_Objeto_Empenho = pairs.statements();
    Q_Objeto_Empenho.setUpdateObject(&Upd_Objeto_Empenho);
    // A new pair gets the group's family and group codes at once; the query selects by these two,
    // so without them the row would not come back on the next reopen.
    Q_Objeto_Empenho.afterInsert = [this](db::Query& q) { copyGroupKey(q, m_group); };

    Q_GrupoObjetoEmpenho.setObjectName(QStringLiteral("Q_GrupoObjetoEmpenho"));
    Q_GrupoObjetoEmpenho.setSqlText(
        QStringLiteral("SELECT /*PRG # 1672*/ GRUPO_OBJETO_EMPENHO.ID_GRUPO_OBJETO_EMPENHO,\n"
                       "       GRUPO_OBJETO_EMPENHO.CODIGO_FAMILIA, GRUPO_OBJETO_EMPENHO.CODIGO_GRUPO,\n"
                       "       GRUPO_OBJETO_EMPENHO.CODIGO_OBJETO_CUSTO, OBJETO_CUSTO.DESCRICAO,\n"
                       "       GRUPO_OBJETO_EMPENHO.CODIGO_EMPENHO, EMPENHO.DESCRICAO DESCRICAO_EMPENHO,\n"
                       "       GRUPO_OBJETO_EMPENHO.PADRAO\n") +
        kGroupRows);
    // The same rows found by their own number, with the default mark.
    pairs.columns.push_back({.name = QStringLiteral("ID_GRUPO_OBJETO_EMPENHO"), .changed = false});
    pairs.columns.push_back({.name = QStringLiteral("PADRAO")});
    // The whole key is replaced, so the nullable cost object no longer takes part. Finding the row
    // by its number lets CODIGO_EMPENHO be changed in place, which the four-value key above,
    // holding that code itself, is not used for here.
    pairs.key = {{.name = QStringLiteral("ID_GRUPO_OBJETO_EMPENHO")}};
    // The statements for the first query were taken from pairs before it was extended, so these
    // additions reach only the second query.
    Upd_GrupoObjetoEmpenho = pairs.statements();
    Q_GrupoObjetoEmpenho.setUpdateObject(&Upd_GrupoObjetoEmpenho);
    Q_GrupoObjetoEmpenho.afterInsert = [this](db::Query& q) {
        // The number is drawn when the row is inserted, not when it is posted, so the row has its
        // key before the first write. A row given up before posting leaves a gap in the numbers.
        q.fieldByName(QStringLiteral("ID_GRUPO_OBJETO_EMPENHO"))
            .setAsFloat(ProximaSequencia(QStringLiteral("VALNA_MAT.SQ_GRUPO_OBJETO_EMPENHO")));
        copyGroupKey(q, m_group);
        // A new row starts unmarked, so adding an account cannot by itself create a second
        // default.
        q.fieldByName(QStringLiteral("PADRAO")).setAsFloat(0);
    };
    Q_GrupoObjetoEmpenho.beforePost = [this](db::Query& q) { Q_GrupoObjetoEmpenhoBeforePost(q); };
    Q_GrupoObjetoEmpenho.afterPost = [this](db::Query& q) { Q_GrupoObjetoEmpenhoAfterPost(q); };
    // Posting and deleting both write straight away, so this list does not wait for the group form
    // to be saved.
    Q_GrupoObjetoEmpenho.afterDelete = [](db::Query& q) { writeListChange(q); };
    // A code typed into the list is taken as if it had been chosen.
    connect(&Q_GrupoObjetoEmpenho, &db::Query::fieldChanged, this, [this](db::Field* f) {
        // accountCode sets this same field and would be called again from here; m_typing is true
        // during that set and breaks the loop. Other fields, such as PADRAO, pass without being
        // posted here.
        if (!m_typing && f->fieldName().compare(QLatin1String("CODIGO_EMPENHO"), Qt::CaseInsensitive) == 0)
            ui::guard(&m_form, [this, f] { accountCode(f->value()); });
    });
}

void ConsumptionTabs::createCommitmentTab(QTabWidget& abas, QWidget& aba)
{
    ConsumptionTabDescriptor d{
        .choices = {"RadioButton1", "RadioButton2", "RadioButton5"},
        .singleCaption = QT_TR_NOOP("Empenho Único"),
        .codeEdit = "DBEdit6",
        .codeButton = "B_Empenho",
        .codeText = "DBText2",
        .codeLookup = QStringLiteral(
            "select /*PRG # 1672*/ CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" from Valna_Ger.Empenho"),
        .rowsWarning = QT_TR_NOOP("Existe Objeto(s) de Custo e/ou Empenho(s) cadastrados."),
        .list = {.context = staticMetaObject.className(), .grid = "DBGrid2", .orderByTitle = true, .menu = "PopupMenu6"}};
    d.list.columns = {ui::column("CODIGO_OBJETO_CUSTO", QT_TR_NOOP("Código"), 60),
                      ui::column("DESCRICAO", QT_TR_NOOP("Objeto de Custo"), 220),
                      ui::column("CODIGO_EMPENHO", QT_TR_NOOP("Código"), 60),
                      ui::column("DESCRICAO_EMPENHO", QT_TR_NOOP("Empenho"), 220)};
    // Adding and deleting must stay the first two actions, in the account tab as well:
    // ConsumptionTab::chooseSingle reads button(0) and button(1) to learn whether the list is
    // open.
    d.list.actions = {
        {"B_Adiciona_Objeto_Empenho", QT_TR_NOOP("Ad&iciona"), [this] { B_Adiciona_Objeto_EmpenhoClick(); },
         "AdicionaObjeto1", QT_TR_NOOP("&Adiciona"), {QKeySequence(Qt::Key_Insert)}, [this] { addObject(); }, false},
        {"B_Exclui_Objeto_Empenho", QT_TR_NOOP("Excl&ui"), [this] { B_Exclui_Objeto_EmpenhoClick(); },
         "ExcluiObjeto1", QT_TR_NOOP("&Exclui"), {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
         [this] { removeObject(); }, false},
        {"btnAssistente", QT_TR_NOOP("Assis&tente"), [this] { btnAssistenteClick(); }}};
    // The same query serves as the list shown and as the test for existing rows, so asking whether
    // the group has rows also refreshes the grid's data.
    m_commitment = new ConsumptionTab(m_form, m_group, Q_Objeto_Empenho, Q_Objeto_Empenho, aba, std::move(d));
    m_form.setPopupMenu(&abas, m_commitment->list().menu());
}

void ConsumptionTabs::createAccountTab(QWidget& aba)
{
    ConsumptionTabDescriptor d{
        .choices = {"RadioButton3", "RadioButton4", "RadioButton6"},
        .singleCaption = QT_TR_NOOP("Conta Contábil Única"),
        .startsSingle = true,
        .codeEdit = "DBEdit10",
        .codeButton = "SpeedButton4",
        .codeText = "DBText5",
        // Only the financial commitments that are active.
        .codeLookup = QStringLiteral("select /*PRG # 1672*/ E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" "
                                     "from Valna_Ger.Empenho E where e.tipo_empenho_financeiro = 1 and e.ativo = 1"),
        .rowsWarning = QT_TR_NOOP("Existe Empenho(s) cadastrados."),
        .list = {.context = staticMetaObject.className(), .grid = "cxGrid1"}};
    ui::GridColumn padrao = ui::column("PADRAO", QT_TR_NOOP("Padrão"), 60, Qt::AlignCenter);
    padrao.checkBox = true;
    ui::GridColumn descricao = ui::column("DESCRICAO_EMPENHO", QT_TR_NOOP("Conta Contábil"), 300);
    // The name follows from the code in accountCode, so it is not typed; the code and the default
    // mark stay open to editing.
    descricao.readOnly = true;
    d.list.columns = {ui::column("CODIGO_EMPENHO", QT_TR_NOOP("Código"), 90), descricao, padrao};
    d.list.actions = {
        {"SpeedButton5", QT_TR_NOOP("Ad&iciona"), [this] { SpeedButton5Click(); }, nullptr, {}, {}, {}, false},
        {"SpeedButton6", QT_TR_NOOP("Excl&ui"), [this] { SpeedButton6Click(); }, nullptr, {}, {}, {}, false},
        {"b_modificaconsumo", QT_TR_NOOP("M&odifica"), [this] { b_modificaconsumoClick(); }, nullptr, {}, {}, {},
         false}};
    // The rows hang on the same table as the commitment list's: that list tells whether there are any.
    m_account = new ConsumptionTab(m_form, m_group, Q_GrupoObjetoEmpenho, Q_Objeto_Empenho, aba, std::move(d));
    ui::DBGrid& lista = m_account->grid();
    lista.setGridReadOnly(false);
    // Column 0 is CODIGO_EMPENHO in the order of d.list.columns. SpeedButton5Click relies on the
    // same position when it selects the cell to type in.
    lista.setCellButton(0, [this] { lookUpAccount(); });
}

bool ConsumptionTabs::codeIsNull() const { return m_group.fieldByName(QStringLiteral("CODIGO_EMPENHO")).isNull(); }

double ConsumptionTabs::allowAllAccounts() const
{
    return m_group.fieldByName(QStringLiteral("PERMITE_TODAS_CONTAS_CONSUMO")).asFloat();
}

// Both queries read the same table, so a change made through one shows in the other only after a
// reading like this one.
void ConsumptionTabs::reopen()
{
    reopenForGroup(Q_Objeto_Empenho, m_group);
    reopenForGroup(Q_GrupoObjetoEmpenho, m_group);
}

void ConsumptionTabs::severalWithoutCode()
{
    // With no single code, both tabs select "Diversos" and the two lines for Single then pass
    // false. With a code present, "Diversos" is deselected and Single selected, but chooseSingle
    // may find rows and select "Diversos" again on the commitment tab.
    m_commitment->setSelected(Mode::Several, codeIsNull());
    m_account->setSelected(Mode::Several, codeIsNull());
    // Each read after the previous selection's steps, which may have chosen "Diversos".
    m_commitment->setSelected(Mode::Single, !m_commitment->isChecked(Mode::Several));
    // This reads the commitment tab, not the account tab, so the account tab's single choice
    // follows what the commitment tab settled on.
    m_account->setSelected(Mode::Single, !m_commitment->isChecked(Mode::Several));
}

// A stored group shows its mode; a new one starts from what the previous showing left.
void ConsumptionTabs::firstPass()
{
    // Only a group in Edit is shown by its stored flag: 0 leads to the single or several codes,
    // any other value to all accounts. The other states, Insert among them, take the last branch.
    if (m_group.state() == State::Edit && allowAllAccounts() == 0) {
        m_commitment->setSelected(Mode::All, false);
        severalWithoutCode();
        m_commitment->grid().setEnabled(true);
        m_account->grid().setEnabled(true);
    } else if (m_group.state() == State::Edit) {
        m_commitment->setSelected(Mode::All, true);
        // setSelected runs the steps only if the choice was not yet selected. selectAgain runs
        // them in any case, so the controls are shut even when a previous showing had left this
        // choice on.
        m_commitment->selectAgain(Mode::All);
        for (ConsumptionTab* tab : {m_commitment, m_account})
            for (Mode m : {Mode::Several, Mode::Single})
                tab->setSelected(m, false);
        m_commitment->grid().setEnabled(false);
        m_account->grid().setEnabled(false);
    } else {
        m_commitment->setSelected(Mode::All, false);
        m_account->setSelected(Mode::All, false);
        // An empty code selects the single choice here, the reverse of severalWithoutCode, since a
        // new group has had no chance to get a code. A code already present selects "Diversos"
        // instead.
        m_commitment->setSelected(Mode::Single, codeIsNull());
        // Read after the line above has run its steps, because chooseSingle may have moved the
        // choice to "Diversos" itself.
        m_commitment->setSelected(Mode::Several, !m_commitment->isChecked(Mode::Single));
        // The account tab takes the opposite of its own single choice, which startsSingle selects
        // before the first showing.
        m_account->setSelected(Mode::Several, !m_account->isChecked(Mode::Single));
        m_commitment->grid().setEnabled(true);
        m_account->grid().setEnabled(true);
    }
}

void ConsumptionTabs::secondPass(bool abaConta)
{
    ConsumptionTab& visivel = abaConta ? *m_account : *m_commitment;
    // Read once, before any selection, because the steps write this field while the group is being
    // edited: chooseAll sets it to 1 and the other two to 0. A value that is neither 0 nor 1
    // leaves the choices as firstPass set them.
    const double todas = allowAllAccounts();
    if (todas == 0) {
        visivel.setSelected(Mode::All, false);
        severalWithoutCode();
        // This has to follow severalWithoutCode, whose chooseSeveral enables the grid. The account
        // list then stays shut until one of its buttons calls prepareAccountList, while the
        // commitment list is left open.
        if (abaConta && m_account->isChecked(Mode::Several))
            m_account->grid().setEnabled(false);
        if (!abaConta && m_commitment->isChecked(Mode::Several))
            m_commitment->grid().setEnabled(true);
    } else if (todas == 1) {
        visivel.setSelected(Mode::All, true);
        visivel.selectAgain(Mode::All);
        for (ConsumptionTab* tab : {m_commitment, m_account})
            for (Mode m : {Mode::Several, Mode::Single})
                tab->setSelected(m, false);
        // Only the visible tab's grid is shut here; firstPass has already dealt with both for a
        // group in Edit.
        visivel.grid().setEnabled(false);
    }
}

void ConsumptionTabs::B_Adiciona_Objeto_EmpenhoClick()
{
    m_commitment->grid().setEnabled(true);
    // A new pair copies the group's key on insertion, so a new group is stored before the subform
    // opens.
    saveNewGroup(m_form);
    addObject();
}

void ConsumptionTabs::B_Exclui_Objeto_EmpenhoClick()
{
    m_commitment->grid().setEnabled(true);
    removeObject();
}

// The subform works on Q_Objeto_Empenho itself, so the row it adds takes its group key from that
// query's afterInsert.
void ConsumptionTabs::addObject() { F_Grupo_Detalhe_Objeto_Empenho->NovoRegistro(Q_Objeto_Empenho); }

void ConsumptionTabs::removeObject() { F_Grupo_Detalhe_Objeto_Empenho->ExcluiRegistro(Q_Objeto_Empenho); }

// Created for each use and released when it closes.
void ConsumptionTabs::btnAssistenteClick()
{
    TF_Grupo_Detalhe_Assistente assistente(m_group, Q_Objeto_Empenho, &m_form);
    ui::current().runModal(assistente);
}

void ConsumptionTabs::prepareAccountList()
{
    m_account->grid().setEnabled(true);
    saveRecordInEditing(m_form);
}

void ConsumptionTabs::SpeedButton5Click()
{
    // Comes before the insertion because afterInsert copies the group's key into the new row, and
    // because the grid may still be disabled from secondPass.
    prepareAccountList();
    Q_GrupoObjetoEmpenho.insert();
    m_account->grid().setFocus(Qt::OtherFocusReason);
    m_account->grid().setSelectedColumn(0);
}

void ConsumptionTabs::SpeedButton6Click()
{
    prepareAccountList();
    // The question comes before the test for an empty list, so an empty list also asks, but
    // nothing is deleted. A deletion is written at once by afterDelete.
    if (ui::confirm(tr("Confirmação"), tr("Deseja excluir registro?")) &&
        !Q_GrupoObjetoEmpenho.isEmpty())
        Q_GrupoObjetoEmpenho.deleteRecord();
}

void ConsumptionTabs::b_modificaconsumoClick()
{
    prepareAccountList();
    m_account->grid().setFocus(Qt::OtherFocusReason);
    Q_GrupoObjetoEmpenho.edit();   // on an empty list, a new row
}

// Does nothing in Browse. Otherwise the post runs the checks before and after it, so the caller
// must expect ui::SilentAbort when a second default is found.
void ConsumptionTabs::postAccount()
{
    const auto state = Q_GrupoObjetoEmpenho.state();
    if (state == State::Insert || state == State::Edit)
        Q_GrupoObjetoEmpenho.post();
}

// Active financial commitments whose number is a last-level account.
void ConsumptionTabs::lookUpAccount()
{
    if (m_form.NO_Update)   // the list only shows, and a chosen code would be written at once
        return;
    // The conditions match those of Q_GrupoObjetoEmpenhoBeforePost, so a code offered here is one
    // the post accepts; change them together. The join can meet one commitment through several
    // accounts, hence the distinct.
    const QVariant codigo = F_PesquisaGlobal2->Open(
        QStringLiteral("select /*PRG# 7668*/ distinct E.CODIGO_EMPENHO \"Conta Contábil\", E.DESCRICAO \"Descrição\"\n"
                       "  from VALNA_GER.EMPENHO E\n"
                       "  join VALNA_FIS.CONTA_CONTABIL C on E.CODIGO_EMPENHO = C.CONTA\n"
                       " where E.TIPO_EMPENHO_FINANCEIRO = 1 and E.ATIVO = 1\n"
                       "   and VALNA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"),
        1, 2, 1, pgWordSearch);
    // A null result leaves the row and its state untouched.
    if (!codigo.isNull())
        accountCode(codigo);
}

void ConsumptionTabs::accountCode(const QVariant& codigo)
{
    db::Query& q = Q_GrupoObjetoEmpenho;
    // A row being inserted or edited is carried on with; only a row at rest has to be put into
    // Edit before its fields are set.
    if (q.state() == State::Browse)
        q.edit();
    // Raised around this one assignment, so that the fieldChanged handler does not start
    // accountCode again. When the code was typed, the field already holds the value and is simply
    // set once more.
    m_typing = true;
    q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).setValue(codigo);
    m_typing = false;
    const QVariant descricao = BuscaValor(QStringLiteral("VALNA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO_EMPENHO"), codigo);
    // A code without a name gets an empty text, so the name of the previous code does not stay
    // beside the new one.
    q.fieldByName(QStringLiteral("DESCRICAO_EMPENHO")).setValue(descricao.isNull() ? QString() : descricao);
    // Posting starts the whole chain of check, write and default test, so choosing a code stores
    // the row without a further step by the user.
    q.post();
}

void ConsumptionTabs::Q_GrupoObjetoEmpenhoBeforePost(db::Query& q)
{
    const db::Field& codigo = q.fieldByName(QStringLiteral("CODIGO_EMPENHO"));
    // A row without a code is not checked here; the query below would find nothing for it and lead
    // to the refusal.
    if (codigo.isNull())
        return;
    db::Query conta(q.connection());
    conta.setSql({QStringLiteral("SELECT /*PRG #1497*/ E.CODIGO_EMPENHO"),
                  QStringLiteral("  FROM VALNA_GER.EMPENHO E, VALNA_FIS.CONTA_CONTABIL CC"),
                  QStringLiteral(" WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.CODIGO_EMPENHO = CC.CONTA"),
                  QStringLiteral("   AND VALNA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"),
                  QStringLiteral("   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO")});
    conta.paramByName(QStringLiteral("CODIGO_EMPENHO")).setAsFloat(codigo.asFloat());
    conta.open();
    // One row is enough: the code is active, financial and matches an account without children. An
    // empty result means at least one of these fails.
    if (!conta.isEmpty())
        return;
    ui::refuse(tr("Conta Contábil inválida ou não visível no Módulo Financeiro! "
                              "É necessário configurá-la no cadastro de Plano de Contas! "));
}

// Written at once. A second default stops whatever posted the row, after one warning; the row
// loses its mark when it is itself a default, and is written again without a second check (the
// list may hold two defaults stored elsewhere, which no change of this row can mend).
void ConsumptionTabs::Q_GrupoObjetoEmpenhoAfterPost(db::Query& q)
{
    writeListChange(q);
    // The flag is tested first, so the nested post below writes its row and returns without
    // walking the list or warning again.
    if (m_clearingDefault || singleDefault())
        return;
    db::Field& padrao = q.fieldByName(QStringLiteral("PADRAO"));
    // For example, A is the default and B is posted with PADRAO 1: B is written with its mark,
    // singleDefault counts two, and B is edited to 0 and written again. A keeps its mark. Had B
    // been posted with 0 while two others were marked, B would stay as written.
    if (padrao.asFloat() == 1) {
        m_clearingDefault = true;
        // Lowers the flag on leaving this block, even when the nested post throws; otherwise later
        // posts would skip the default test.
        const auto fim = qScopeGuard([this] { m_clearingDefault = false; });
        q.edit();
        padrao.setAsFloat(0);
        q.post();
    }
    // Thrown in both cases, after the row has been written, so what stops is the action that
    // posted, not the write. singleDefault has already told the user why.
    throw ui::SilentAbort();
}

// Walks the query that the grid shows, so it moves the current row. It is called after a post,
// when no row is being edited that the walk could disturb.
bool ConsumptionTabs::singleDefault()
{
    db::Query& q = Q_GrupoObjetoEmpenho;
    const QVariant atual = q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
    int padroes = 0;
    bool unico = true;
    for (q.first(); !q.eof(); q.next()) {
        // The count goes up only on marked rows, because the second test runs only if the first
        // holds. Marks 0, 1, 0, 1 give a count of 1 at the second row and 2 at the fourth, where
        // the warning is shown once and the walk ends.
        if (q.fieldByName(QStringLiteral("PADRAO")).asFloat() == 1 && ++padroes > 1) {
            ui::warning(tr("Atenção"),
                        tr("ATENÇÃO: É permitido informar apenas 1 (uma) conta contábil como padrão na aba "
                                       "consumo! Por favor verifique."));
            unico = false;
            break;
        }
    }
    // Runs after a full walk and after the break alike. The caller needs the posted row to be
    // current again, since it may go on to edit that row's mark.
    q.locate(QStringLiteral("CODIGO_EMPENHO"), atual);
    return unico;
}

} // namespace groups
