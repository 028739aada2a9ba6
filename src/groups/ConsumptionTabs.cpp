#include "groups/ConsumptionTabs.h"

#include "framework/DetailForm.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "groups/Controls.h"
#include "groups/GroupKey.h"
#include "groups/ListTab.h"
#include "groups/TF_Grupo_Detalhe_Assistente.h"
#include "groups/TF_Grupo_Detalhe_Objeto_Empenho.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/ChoiceGroup.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBText.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

namespace groups {
namespace {

using State = db::Query::State;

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
      Q_Objeto_Empenho(group.connection(), this),
      Q_GrupoObjetoEmpenho(group.connection(), this),
      m_form(form),
      m_group(group)
{
    createQueries();
    createCommitmentTab(abas, abaEmpenho);
    createAccountTab(abaConta);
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
    const QString mesmoPar = QStringLiteral(
        " WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO\n"
        "   AND (CODIGO_OBJETO_CUSTO = :OLD_CODIGO_OBJETO_CUSTO\n"
        "        OR (CODIGO_OBJETO_CUSTO IS NULL AND :OLD_CODIGO_OBJETO_CUSTO IS NULL))\n"
        "   AND CODIGO_EMPENHO = :OLD_CODIGO_EMPENHO");
    Upd_Objeto_Empenho.insertSql = {
        QStringLiteral("INSERT /*PRG # 1672*/ INTO VALNA_MAT.GRUPO_OBJETO_EMPENHO"),
        QStringLiteral("  (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO)"),
        QStringLiteral("VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO)")};
    Upd_Objeto_Empenho.modifySql =
        QStringLiteral("UPDATE /*PRG # 1672*/ VALNA_MAT.GRUPO_OBJETO_EMPENHO\n"
                       "   SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO,\n"
                       "       CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO\n")
            .append(mesmoPar)
            .split(QLatin1Char('\n'));
    Upd_Objeto_Empenho.deleteSql =
        (QStringLiteral("DELETE /*PRG # 1672*/ FROM VALNA_MAT.GRUPO_OBJETO_EMPENHO\n") + mesmoPar).split(QLatin1Char('\n'));
    Q_Objeto_Empenho.setUpdateObject(&Upd_Objeto_Empenho);
    Q_Objeto_Empenho.afterInsert = [this](db::Query& q) { copyGroupKey(q, group()); };

    Q_GrupoObjetoEmpenho.setObjectName(QStringLiteral("Q_GrupoObjetoEmpenho"));
    Q_GrupoObjetoEmpenho.setSqlText(
        QStringLiteral("SELECT /*PRG # 1672*/ GRUPO_OBJETO_EMPENHO.ID_GRUPO_OBJETO_EMPENHO,\n"
                       "       GRUPO_OBJETO_EMPENHO.CODIGO_FAMILIA, GRUPO_OBJETO_EMPENHO.CODIGO_GRUPO,\n"
                       "       GRUPO_OBJETO_EMPENHO.CODIGO_OBJETO_CUSTO, OBJETO_CUSTO.DESCRICAO,\n"
                       "       GRUPO_OBJETO_EMPENHO.CODIGO_EMPENHO, EMPENHO.DESCRICAO DESCRICAO_EMPENHO,\n"
                       "       GRUPO_OBJETO_EMPENHO.PADRAO\n") +
        kGroupRows);
    Upd_GrupoObjetoEmpenho.insertSql = {
        QStringLiteral("INSERT /*PRG # 1672*/ INTO VALNA_MAT.GRUPO_OBJETO_EMPENHO"),
        QStringLiteral("  (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ID_GRUPO_OBJETO_EMPENHO, PADRAO)"),
        QStringLiteral("VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO,"),
        QStringLiteral("        :ID_GRUPO_OBJETO_EMPENHO, :PADRAO)")};
    Upd_GrupoObjetoEmpenho.modifySql = {
        QStringLiteral("UPDATE /*PRG # 1672*/ VALNA_MAT.GRUPO_OBJETO_EMPENHO"),
        QStringLiteral("   SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO,"),
        QStringLiteral("       CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, PADRAO = :PADRAO"),
        QStringLiteral(" WHERE ID_GRUPO_OBJETO_EMPENHO = :ID_GRUPO_OBJETO_EMPENHO")};
    Upd_GrupoObjetoEmpenho.deleteSql = {
        QStringLiteral("DELETE /*PRG # 1672*/ FROM VALNA_MAT.GRUPO_OBJETO_EMPENHO"),
        QStringLiteral(" WHERE ID_GRUPO_OBJETO_EMPENHO = :OLD_ID_GRUPO_OBJETO_EMPENHO")};
    Q_GrupoObjetoEmpenho.setUpdateObject(&Upd_GrupoObjetoEmpenho);
    Q_GrupoObjetoEmpenho.afterInsert = [this](db::Query& q) {
        q.fieldByName(QStringLiteral("ID_GRUPO_OBJETO_EMPENHO"))
            .setAsFloat(ProximaSequencia(QStringLiteral("VALNA_MAT.SQ_GRUPO_OBJETO_EMPENHO")));
        copyGroupKey(q, group());
        q.fieldByName(QStringLiteral("PADRAO")).setAsFloat(0);
    };
    Q_GrupoObjetoEmpenho.beforePost = [this](db::Query& q) { Q_GrupoObjetoEmpenhoBeforePost(q); };
    Q_GrupoObjetoEmpenho.afterPost = [this](db::Query& q) { Q_GrupoObjetoEmpenhoAfterPost(q); };
    Q_GrupoObjetoEmpenho.afterDelete = [](db::Query& q) { writeListChange(q); };
    // A code typed into the list is taken as if it had been chosen.
    connect(&Q_GrupoObjetoEmpenho, &db::Query::fieldChanged, this, [this](db::Field* f) {
        if (!m_typing && f->fieldName().compare(QLatin1String("CODIGO_EMPENHO"), Qt::CaseInsensitive) == 0)
            ui::guard(&m_form, [this, f] { accountCode(f->value()); });
    });
}

// The single code of a tab: its edit, lookup button and the commitment's name.
QWidget* ConsumptionTabs::createCodeRow(QWidget& aba, ui::DBEdit*& edit, const char* nomeEdit, QToolButton*& botao,
                                  const char* nomeBotao, ui::DBText*& texto, const char* nomeTexto)
{
    auto* painel = new QWidget(&aba);
    edit = fieldEdit(nomeEdit, group(), "CODIGO_EMPENHO", 100, painel);
    edit->onExit = [this] { codeExit(); };
    edit->onLookup = [this] {
        if (B_Empenho->isEnabled())
            B_Empenho->click();
    };
    botao = lookupButton(nomeBotao, painel);
    texto = fieldText(nomeTexto, group(), "DESCRICAO", painel);
    QHBoxLayout* linha = controlRow({edit, botao, texto});
    linha->setContentsMargins(0, 0, 0, 0);
    painel->setLayout(linha);
    return painel;
}

// The three choices in a row above the code.
static void layOutChoices(QWidget& painel, std::initializer_list<QRadioButton*> escolhas, QWidget* codigo)
{
    auto* linha = new QHBoxLayout;
    for (QRadioButton* r : escolhas)
        linha->addWidget(r);
    linha->addStretch();
    auto* layout = new QVBoxLayout(&painel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(linha);
    layout->addWidget(codigo);
}

void ConsumptionTabs::createCommitmentTab(QTabWidget& abas, QWidget& aba)
{
    auto* topo = new QWidget(&aba);
    EscolhasEmpenho = new ui::ChoiceGroup(m_form);
    RadioButton1 = EscolhasEmpenho->add("RadioButton1", QStringLiteral("Empenho Único"), *topo, [this] { RadioButton1Click(); });
    RadioButton2 = EscolhasEmpenho->add("RadioButton2", QStringLiteral("Diversos"), *topo, [this] { RadioButton2Click(); });
    RadioButton5 = EscolhasEmpenho->add("RadioButton5", QStringLiteral("Todas as Contas"), *topo, [this] { RadioButton5Click(); });
    QWidget* codigo = createCodeRow(*topo, DBEdit6, "DBEdit6", B_Empenho, "B_Empenho", DBText2, "DBText2");
    connect(B_Empenho, &QToolButton::clicked, this, ui::guarded(&m_form, [this] { B_EmpenhoClick(); }));
    layOutChoices(*topo, {RadioButton1, RadioButton2, RadioButton5}, codigo);

    DBGrid2 = tabGrid("DBGrid2", Q_Objeto_Empenho, aba);
    DBGrid2->setColumns({ui::column("CODIGO_OBJETO_CUSTO", QStringLiteral("Código"), 60),
                         ui::column("DESCRICAO", QStringLiteral("Objeto de Custo"), 220),
                         ui::column("CODIGO_EMPENHO", QStringLiteral("Código"), 60),
                         ui::column("DESCRICAO_EMPENHO", QStringLiteral("Empenho"), 220)});
    orderByTitle(*DBGrid2, m_form);

    B_Adiciona_Objeto_Empenho = tabButton("B_Adiciona_Objeto_Empenho", QStringLiteral("Ad&iciona"), aba, m_form, [this] { B_Adiciona_Objeto_EmpenhoClick(); });
    B_Exclui_Objeto_Empenho = tabButton("B_Exclui_Objeto_Empenho", QStringLiteral("Excl&ui"), aba, m_form, [this] { B_Exclui_Objeto_EmpenhoClick(); });
    btnAssistente = tabButton("btnAssistente", QStringLiteral("Assis&tente"), aba, m_form, [this] { btnAssistenteClick(); });
    B_Adiciona_Objeto_Empenho->setEnabled(false);
    B_Exclui_Objeto_Empenho->setEnabled(false);

    PopupMenu6 = new QMenu(&aba);
    PopupMenu6->setObjectName(QStringLiteral("PopupMenu6"));
    AdicionaObjeto1 = m_form.addMenuItem(PopupMenu6, QStringLiteral("AdicionaObjeto1"), QStringLiteral("&Adiciona"),
                                         {QKeySequence(Qt::Key_Insert)}, [this] { addObject(); });
    ExcluiObjeto1 = m_form.addMenuItem(PopupMenu6, QStringLiteral("ExcluiObjeto1"), QStringLiteral("&Exclui"),
                                       {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, [this] { removeObject(); });
    AdicionaObjeto1->setEnabled(false);
    ExcluiObjeto1->setEnabled(false);
    m_form.setPopupMenu(DBGrid2, PopupMenu6);
    m_form.setPopupMenu(&abas, PopupMenu6);

    layOutTab(aba, topo, *DBGrid2, {B_Adiciona_Objeto_Empenho, B_Exclui_Objeto_Empenho, btnAssistente});
}

void ConsumptionTabs::createAccountTab(QWidget& aba)
{
    auto* topo = new QWidget(&aba);
    EscolhasConta = new ui::ChoiceGroup(m_form);
    RadioButton3 = EscolhasConta->add("RadioButton3", QStringLiteral("Conta Contábil Única"), *topo, [this] { RadioButton3Click(); });
    RadioButton4 = EscolhasConta->add("RadioButton4", QStringLiteral("Diversos"), *topo, [this] { RadioButton4Click(); });
    RadioButton6 = EscolhasConta->add("RadioButton6", QStringLiteral("Todas as Contas"), *topo, [this] { RadioButton6Click(); });
    EscolhasConta->setInitial(RadioButton3);
    QWidget* codigo = createCodeRow(*topo, DBEdit10, "DBEdit10", SpeedButton4, "SpeedButton4", DBText5, "DBText5");
    connect(SpeedButton4, &QToolButton::clicked, this, ui::guarded(&m_form, [this] { SpeedButton4Click(); }));
    layOutChoices(*topo, {RadioButton3, RadioButton4, RadioButton6}, codigo);

    cxGrid1 = tabGrid("cxGrid1", Q_GrupoObjetoEmpenho, aba);
    ui::GridColumn padrao = ui::column("PADRAO", QStringLiteral("Padrão"), 60, Qt::AlignCenter);
    padrao.checkBox = true;
    ui::GridColumn descricao = ui::column("DESCRICAO_EMPENHO", QStringLiteral("Conta Contábil"), 300);
    descricao.readOnly = true;
    cxGrid1->setColumns({ui::column("CODIGO_EMPENHO", QStringLiteral("Código"), 90), descricao, padrao});
    cxGrid1->setGridReadOnly(false);
    cxGrid1->setCellButton(0, [this] { lookUpAccount(); });

    SpeedButton5 = tabButton("SpeedButton5", QStringLiteral("Ad&iciona"), aba, m_form, [this] { SpeedButton5Click(); });
    SpeedButton6 = tabButton("SpeedButton6", QStringLiteral("Excl&ui"), aba, m_form, [this] { SpeedButton6Click(); });
    b_modificaconsumo = tabButton("b_modificaconsumo", QStringLiteral("M&odifica"), aba, m_form, [this] { b_modificaconsumoClick(); });
    for (QToolButton* b : {SpeedButton5, SpeedButton6, b_modificaconsumo})
        b->setEnabled(false);

    layOutTab(aba, topo, *cxGrid1, {SpeedButton5, SpeedButton6, b_modificaconsumo});
}

db::Query& ConsumptionTabs::group() const { return m_group; }

bool ConsumptionTabs::codeIsNull() const { return group().fieldByName(QStringLiteral("CODIGO_EMPENHO")).isNull(); }

double ConsumptionTabs::allowAllAccounts() const
{
    return group().fieldByName(QStringLiteral("PERMITE_TODAS_CONTAS_CONSUMO")).asFloat();
}

void ConsumptionTabs::reopen()
{
    reopenForGroup(Q_Objeto_Empenho, group());
    reopenForGroup(Q_GrupoObjetoEmpenho, group());
}

// Choices change the group's record only while it is being inserted or changed.
void ConsumptionTabs::clearCode()
{
    if (group().state() == State::Browse)
        return;
    group().fieldByName(QStringLiteral("CODIGO_EMPENHO")).clear();
    group().fieldByName(QStringLiteral("DESCRICAO")).clear();
}

void ConsumptionTabs::setAllowAll(int valor)
{
    if (group().state() != State::Browse)
        group().fieldByName(QStringLiteral("PERMITE_TODAS_CONTAS_CONSUMO")).setAsFloat(valor);
}

bool ConsumptionTabs::hasRows(const QString& aviso)
{
    reopenForGroup(Q_Objeto_Empenho, group());
    if (Q_Objeto_Empenho.isEmpty())
        return false;
    ui::warning(QStringLiteral("Atenção"), aviso + QLatin1Char('\r') + QStringLiteral("Processamento cancelado !"));
    return true;
}

void ConsumptionTabs::enableCommitmentList(bool diversos)
{
    for (QWidget* w : std::initializer_list<QWidget*>{B_Adiciona_Objeto_Empenho, B_Exclui_Objeto_Empenho, btnAssistente})
        w->setEnabled(diversos);
    AdicionaObjeto1->setEnabled(diversos);
    ExcluiObjeto1->setEnabled(diversos);
    DBEdit6->setEnabled(!diversos);
    B_Empenho->setEnabled(!diversos);
}

void ConsumptionTabs::enableAccountList(bool diversos)
{
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton5, SpeedButton6, b_modificaconsumo})
        w->setEnabled(diversos);
    DBEdit10->setEnabled(!diversos);
    SpeedButton4->setEnabled(!diversos);
}

// "Empenho Único": not while the group has cost-object rows.
void ConsumptionTabs::RadioButton1Click()
{
    if (!(B_Adiciona_Objeto_Empenho->isEnabled() && B_Exclui_Objeto_Empenho->isEnabled() && DBEdit6->isEnabled())) {
        if (hasRows(QStringLiteral("Existe Objeto(s) de Custo e/ou Empenho(s) cadastrados."))) {
            EscolhasEmpenho->setSelected(RadioButton2, true);
            RadioButton2->setFocus(Qt::OtherFocusReason);
        } else {
            enableCommitmentList(false);
        }
    }
    setAllowAll(0);
}

// "Diversos": the rows of the list instead of a single code.
void ConsumptionTabs::RadioButton2Click()
{
    enableCommitmentList(true);
    clearCode();
    DBGrid2->setEnabled(true);
    setAllowAll(0);
}

void ConsumptionTabs::allAccounts(ui::DBEdit& edit, QToolButton& botao)
{
    setAllowAll(1);
    clearCode();
    edit.setEnabled(false);
    botao.setEnabled(false);
}

void ConsumptionTabs::RadioButton5Click()
{
    allAccounts(*DBEdit6, *B_Empenho);
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid2, B_Adiciona_Objeto_Empenho, B_Exclui_Objeto_Empenho,
                                                       btnAssistente})
        w->setEnabled(false);
}

// "Conta Contábil Única": not while the group has rows in its list.
void ConsumptionTabs::RadioButton3Click()
{
    if (!(SpeedButton5->isEnabled() && SpeedButton6->isEnabled() && DBEdit10->isEnabled())) {
        if (hasRows(QStringLiteral("Existe Empenho(s) cadastrados."))) {
            EscolhasConta->setSelected(RadioButton4, true);
            RadioButton4->setFocus(Qt::OtherFocusReason);
        } else {
            enableAccountList(false);
        }
    }
    setAllowAll(0);
}

void ConsumptionTabs::RadioButton4Click()
{
    enableAccountList(true);
    clearCode();
    cxGrid1->setEnabled(true);
    setAllowAll(0);
}

void ConsumptionTabs::RadioButton6Click()
{
    allAccounts(*DBEdit10, *SpeedButton4);
    for (QWidget* w : std::initializer_list<QWidget*>{cxGrid1, SpeedButton5, SpeedButton6, b_modificaconsumo})
        w->setEnabled(false);
}

void ConsumptionTabs::severalWithoutCode()
{
    EscolhasEmpenho->setSelected(RadioButton2, codeIsNull());
    EscolhasConta->setSelected(RadioButton4, codeIsNull());
    // Each read after the previous selection's steps, which may have chosen "Diversos".
    EscolhasEmpenho->setSelected(RadioButton1, !RadioButton2->isChecked());
    EscolhasConta->setSelected(RadioButton3, !RadioButton2->isChecked());
}

// A stored group shows its mode; a new one starts from what the previous showing left.
void ConsumptionTabs::firstPass()
{
    if (group().state() == State::Edit && allowAllAccounts() == 0) {
        EscolhasEmpenho->setSelected(RadioButton5, false);
        severalWithoutCode();
        DBGrid2->setEnabled(true);
        cxGrid1->setEnabled(true);
    } else if (group().state() == State::Edit) {
        EscolhasEmpenho->setSelected(RadioButton5, true);
        EscolhasEmpenho->selectAgain(RadioButton5);
        for (QRadioButton* r : {RadioButton2, RadioButton1})
            EscolhasEmpenho->setSelected(r, false);
        for (QRadioButton* r : {RadioButton4, RadioButton3})
            EscolhasConta->setSelected(r, false);
        DBGrid2->setEnabled(false);
        cxGrid1->setEnabled(false);
    } else {
        EscolhasEmpenho->setSelected(RadioButton5, false);
        EscolhasConta->setSelected(RadioButton6, false);
        EscolhasEmpenho->setSelected(RadioButton1, codeIsNull());
        EscolhasEmpenho->setSelected(RadioButton2, !RadioButton1->isChecked());
        EscolhasConta->setSelected(RadioButton4, !RadioButton3->isChecked());
        DBGrid2->setEnabled(true);
        cxGrid1->setEnabled(true);
    }
}

void ConsumptionTabs::secondPass(bool abaConta)
{
    const double todas = allowAllAccounts();
    if (todas == 0) {
        (abaConta ? EscolhasConta : EscolhasEmpenho)->setSelected(abaConta ? RadioButton6 : RadioButton5, false);
        severalWithoutCode();
        if (abaConta && RadioButton4->isChecked())
            cxGrid1->setEnabled(false);
        if (!abaConta && RadioButton2->isChecked())
            DBGrid2->setEnabled(true);
    } else if (todas == 1) {
        ui::ChoiceGroup* escolhas = abaConta ? EscolhasConta : EscolhasEmpenho;
        QRadioButton* allAccounts = abaConta ? RadioButton6 : RadioButton5;
        escolhas->setSelected(allAccounts, true);
        escolhas->selectAgain(allAccounts);
        for (QRadioButton* r : {RadioButton2, RadioButton1})
            EscolhasEmpenho->setSelected(r, false);
        for (QRadioButton* r : {RadioButton4, RadioButton3})
            EscolhasConta->setSelected(r, false);
        (abaConta ? static_cast<QWidget*>(cxGrid1) : DBGrid2)->setEnabled(false);
    }
}

void ConsumptionTabs::B_EmpenhoClick()
{
    DBEdit6->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("select /*PRG # 1672*/ CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" from Valna_Ger.Empenho"),
        1, 2, 1, pgWordSearch));
}

// Only the financial commitments that are active.
void ConsumptionTabs::SpeedButton4Click()
{
    DBEdit10->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("select /*PRG # 1672*/ E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" "
                       "from Valna_Ger.Empenho E where e.tipo_empenho_financeiro = 1 and e.ativo = 1"),
        1, 2, 1, pgWordSearch));
}

void ConsumptionTabs::codeExit()
{
    group().fieldByName(QStringLiteral("DESCRICAO"))
        .setValue(BuscaValor(QStringLiteral("Valna_Ger.Empenho"), QStringLiteral("Descricao"),
                             QStringLiteral("Codigo_Empenho"), group().fieldByName(QStringLiteral("CODIGO_EMPENHO")).value()));
}

void ConsumptionTabs::B_Adiciona_Objeto_EmpenhoClick()
{
    DBGrid2->setEnabled(true);
    saveNewGroup(m_form);
    addObject();
}

void ConsumptionTabs::B_Exclui_Objeto_EmpenhoClick()
{
    DBGrid2->setEnabled(true);
    removeObject();
}

void ConsumptionTabs::addObject() { F_Grupo_Detalhe_Objeto_Empenho->NovoRegistro(Q_Objeto_Empenho); }

void ConsumptionTabs::removeObject() { F_Grupo_Detalhe_Objeto_Empenho->ExcluiRegistro(Q_Objeto_Empenho); }

// Created for each use and released when it closes.
void ConsumptionTabs::btnAssistenteClick()
{
    TF_Grupo_Detalhe_Assistente assistente(group(), Q_Objeto_Empenho, &m_form);
    ui::current().runModal(assistente);
}

void ConsumptionTabs::prepareAccountList()
{
    cxGrid1->setEnabled(true);
    saveRecordInEditing(m_form);
}

void ConsumptionTabs::SpeedButton5Click()
{
    prepareAccountList();
    Q_GrupoObjetoEmpenho.insert();
    cxGrid1->setFocus(Qt::OtherFocusReason);
    cxGrid1->setSelectedColumn(0);
}

void ConsumptionTabs::SpeedButton6Click()
{
    prepareAccountList();
    if (ui::confirm(QStringLiteral("Confirmação"), QStringLiteral("Deseja excluir registro?")) &&
        !Q_GrupoObjetoEmpenho.isEmpty())
        Q_GrupoObjetoEmpenho.deleteRecord();
}

void ConsumptionTabs::b_modificaconsumoClick()
{
    prepareAccountList();
    cxGrid1->setFocus(Qt::OtherFocusReason);
    Q_GrupoObjetoEmpenho.edit();   // on an empty list, a new row
}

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
    const QVariant codigo = F_PesquisaGlobal2->Open(
        QStringLiteral("select /*PRG# 7668*/ distinct E.CODIGO_EMPENHO \"Conta Contábil\", E.DESCRICAO \"Descrição\"\n"
                       "  from VALNA_GER.EMPENHO E\n"
                       "  join VALNA_FIS.CONTA_CONTABIL C on E.CODIGO_EMPENHO = C.CONTA\n"
                       " where E.TIPO_EMPENHO_FINANCEIRO = 1 and E.ATIVO = 1\n"
                       "   and VALNA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"),
        1, 2, 1, pgWordSearch);
    if (!codigo.isNull())
        accountCode(codigo);
}

void ConsumptionTabs::accountCode(const QVariant& codigo)
{
    db::Query& q = Q_GrupoObjetoEmpenho;
    if (q.state() == State::Browse)
        q.edit();
    m_typing = true;
    q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).setValue(codigo);
    m_typing = false;
    const QVariant descricao = BuscaValor(QStringLiteral("VALNA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO_EMPENHO"), codigo);
    q.fieldByName(QStringLiteral("DESCRICAO_EMPENHO")).setValue(descricao.isNull() ? QString() : descricao);
    q.post();
}

void ConsumptionTabs::Q_GrupoObjetoEmpenhoBeforePost(db::Query& q)
{
    const db::Field& codigo = q.fieldByName(QStringLiteral("CODIGO_EMPENHO"));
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
    if (!conta.isEmpty())
        return;
    ui::error(QStringLiteral("Erro"),
              QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! "
                             "É necessário configurá-la no cadastro de Plano de Contas! "));
    throw ui::SilentAbort();
}

// Written at once. A second default stops whatever posted the row, after one warning; the row
// loses its mark when it is itself a default, and is written again without a second check (the
// list may hold two defaults stored elsewhere, which no change of this row can mend).
void ConsumptionTabs::Q_GrupoObjetoEmpenhoAfterPost(db::Query& q)
{
    writeListChange(q);
    if (m_clearingDefault || singleDefault())
        return;
    db::Field& padrao = q.fieldByName(QStringLiteral("PADRAO"));
    if (padrao.asFloat() == 1) {
        m_clearingDefault = true;
        const auto fim = qScopeGuard([this] { m_clearingDefault = false; });
        q.edit();
        padrao.setAsFloat(0);
        q.post();
    }
    throw ui::SilentAbort();
}

bool ConsumptionTabs::singleDefault()
{
    db::Query& q = Q_GrupoObjetoEmpenho;
    const QVariant atual = q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
    int padroes = 0;
    bool unico = true;
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName(QStringLiteral("PADRAO")).asFloat() == 1 && ++padroes > 1) {
            ui::warning(QStringLiteral("Atenção"),
                        QStringLiteral("ATENÇÃO: É permitido informar apenas 1 (uma) conta contábil como padrão na aba "
                                       "consumo! Por favor verifique."));
            unico = false;
            break;
        }
    }
    q.locate(QStringLiteral("CODIGO_EMPENHO"), atual);
    return unico;
}

} // namespace groups
