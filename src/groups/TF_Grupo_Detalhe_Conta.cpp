/*
 * Edits one account record of a product group: a company, an account and a history for each of
 * twelve kinds, a cost object and two category lists. The constructor builds the controls, and
 * createLookupField wires each code field to its lookup and its exit handler. The exit handlers
 * look up the typed code and write its description into the record; some of them also warn or
 * refuse. On saving, resolveAccounts goes through the kinds again and stores the ids. Controls,
 * lookups, exits and saving all share the current row of m_record.
 */
#include "groups/TF_Grupo_Detalhe_Conta.h"

#include "db/Query.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "groups/AccountCategories.h"
#include "groups/AccountKinds.h"
#include "groups/AccountRules.h"
#include "groups/Controls.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"
#include "ui/Guard.h"
#include "ui/Refusal.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace {

// A statement fragment that aliases the company as E and ends inside its WHERE clause: companyExit
// continues it with AND, the lookup with ORDER BY. It stands above kCompanyLookup because the
// constants of one source file are initialized in the order they are written.
const QString kCompaniesWithChart = groups::companiesWithChart();

const QString kCompanyAccounts = groups::companyAccountsCondition();

const QString kCompanyLookup = QStringLiteral(
    "SELECT /*PRG # 1672*/ E.Codigo_Empresa \"Código\", E.Razao_Social \"Razão Social\"\n")
    + kCompaniesWithChart + QStringLiteral(" ORDER BY E.RAZAO_SOCIAL");

const QString kHistoryLookup = QStringLiteral(
    "SELECT /*PRG # 1672*/ codigo_historico \"Código\", descricao \"Descrição\", tipo \"Tipo\"\n"
    "  FROM VALNA_FIS.HISTORICO");

const QString kCostObjectLookup = QStringLiteral(
    "SELECT /*PRG # 1672*/ codigo_objeto_custo \"Código\", descricao \"Descrição\"\n"
    "  FROM VALNA_GER.OBJETO_CUSTO\n"
    " WHERE ativo = 1\n"
    " ORDER BY descricao");

const char* const kExpenseNote = QT_TRANSLATE_NOOP(
    "TF_Grupo_Detalhe_Conta", "*Conta Contábil para as Notas Referenciadas de Serviço, Frete, Complemento, etc.. que são lançadas fora "
    "do mês de competência.");

// Last-level active accounts of the company; expense accounts only when the kind asks so.
QString accountLookup(groups::ExpenseRule despesa)
{
    // For ExpenseRule::None the statement goes from the possui_filhos line straight to ORDER BY.
    // For any other rule the TIPO_CLASSIFICACAO = 'D' line comes in between. The company condition
    // needs its parameter bound, which lookUp does when porEmpresa is true.
    return QStringLiteral("SELECT /*PRG # 1672*/ C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\", "
                          "C.DESCRICAO \"Descrição\"\n"
                          "  FROM VALNA_FIS.CONTA_CONTABIL C\n"
                          " WHERE ")
           + kCompanyAccounts
           + QStringLiteral("\n   AND C.ATIVA = 1\n"
                            "   AND valna_fis.pkg_conta_contabil.possui_filhos(C.CODIGO_CONTA_CONTABIL) = 0\n")
           + (despesa == groups::ExpenseRule::None ? QString() : QStringLiteral("   AND C.TIPO_CLASSIFICACAO = 'D'\n"))
           + QStringLiteral(" ORDER BY C.CLASSIFICACAO");
}

void bindNumber(db::Query& q, const QString& nome, const QVariant& valor)
{
    // The type is set explicitly because a null value carries none of its own.
    db::Param& p = q.paramByName(nome);
    p.setDataType(db::FieldType::Float);
    p.setValue(valor);
}

// An error the user reads, with the focus put back into the field it is about.
void warnAt(const QString& text, QWidget& field)
{
    // Unlike ui::refuse, this returns to the caller, so accountExit can go on to its next check.
    ui::error(TF_Grupo_Detalhe_Conta::tr("Erro"), text);
    field.setFocus(Qt::OtherFocusReason);
}

} // namespace

struct TF_Grupo_Detalhe_Conta::Ui {
    LookupField company;
    LookupField costObject;
    // Where the category lists of stock entries and of sales orders go.
    QWidget* pnlCategoriaEntrada;
    QWidget* pnlCategoriaVenda;
    groups::AccountCategories* entryCategories;
    groups::AccountCategories* salesCategories;
};

TF_Grupo_Detalhe_Conta::TF_Grupo_Detalhe_Conta(db::Query& conta, QWidget* parent)
    : TF_DetailGrid2(parent), m_record(conta),
      m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe_Conta"));
    m_captions.windowTitle(this, QT_TR_NOOP("Grupo Conta Contábil"));
    resize(960, 680);

    clientLayout()->addWidget(createCompanyRow());
    // Seven group boxes are taller than the screen: they scroll under the company.
    auto* rolagem = groups::control<QScrollArea>("ScrollBox1", this);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus);
    // createBoxes has to run first: it fills m_kinds and the two panel pointers that
    // createCategoryList dereferences. The numbers 2 and 8 are the last kinds of the stock box and
    // of the sales box.
    QWidget* caixas = createBoxes();
    m_ui->entryCategories = createCategoryList(groups::kEntryCategories, *m_ui->pnlCategoriaEntrada, 2);
    m_ui->salesCategories = createCategoryList(groups::kSalesCategories, *m_ui->pnlCategoriaVenda, 8);
    rolagem->setWidget(caixas);
    clientLayout()->addWidget(rolagem, 1);
    translateTexts([this] { retranslateUi(); });
}

TF_Grupo_Detalhe_Conta::~TF_Grupo_Detalhe_Conta() = default;

void TF_Grupo_Detalhe_Conta::retranslateUi()
{
    // There are two sets because the kind labels are translated in the context of
    // groups::AccountKinds and the other texts in that of this class.
    m_captions.apply();
    m_kindLabels.apply();
}

// In the tab order a list follows the last field of its box.
groups::AccountCategories* TF_Grupo_Detalhe_Conta::createCategoryList(const groups::CategoryList& tipo, QWidget& painel,
                                                                      int tipoAnterior)
{
    auto* lista = new groups::AccountCategories(tipo, *this, *this, m_record.connection(), &painel);
    painel.layout()->addWidget(lista);
    lista->followInTabOrder(m_kinds.at(tipoAnterior).history.edit);
    return lista;
}

QWidget* TF_Grupo_Detalhe_Conta::createCompanyRow()
{
    auto* painel = groups::control<QWidget>("Panel1", this);
    LookupField& empresa = m_ui->company;
    empresa = createLookupField("CODIGO_EMPRESA", "RAZAO_SOCIAL", 60, painel, kCompanyLookup, false,
                                [this] { companyExit(); });
    auto* linha = groups::controlRow(
        {m_captions.label(QT_TR_NOOP("Empresa"), painel), empresa.edit, empresa.button, empresa.description});
    linha->setContentsMargins(8, 4, 8, 0);
    painel->setLayout(linha);
    return painel;
}

QWidget* TF_Grupo_Detalhe_Conta::createBoxes()
{
    // The group boxes top to bottom, each with its kinds in the order shown.
    struct Caixa {
        const char* titulo;
        std::array<int, 2> tipos;   // 0: none
        const char* nota;           // under the box's accounts
        bool objetoCusto;
        QWidget** categorias;       // the place kept for the box's category list
        const char* nomeCategorias;
    };
    const Caixa caixas[] = {
        {QT_TR_NOOP("Estoque"), {1, 2}, kExpenseNote, false, &m_ui->pnlCategoriaEntrada, "pnlCategoriaEntrada"},
        {QT_TR_NOOP("Balanço"), {9, 10}, nullptr, false, nullptr, nullptr},
        {QT_TR_NOOP("Transferência"), {3, 4}, nullptr, false, nullptr, nullptr},
        {QT_TR_NOOP("Devolução"), {5, 6}, nullptr, false, nullptr, nullptr},
        {QT_TR_NOOP("Venda"), {7, 8}, nullptr, false, &m_ui->pnlCategoriaVenda, "pnlCategoriaVenda"},
        {QT_TR_NOOP("Ordem Produção"), {11, 0}, nullptr, false, nullptr, nullptr},
        {QT_TR_NOOP("Ajuste Recepção Física (Saída)"), {12, 0}, nullptr, true, nullptr, nullptr},
    };

    auto* corpo = groups::control<QWidget>("Panel2", this);
    auto* coluna = new QVBoxLayout(corpo);
    for (const Caixa& c : caixas) {
        auto* caixa = new QGroupBox(corpo);
        m_captions.title(caixa, c.titulo);
        // The grid must be the box's layout before createKindRow runs, which fetches it back from
        // the box.
        auto* grade = new QGridLayout(caixa);
        grade->setColumnMinimumWidth(0, 110);
        grade->setColumnStretch(3, 1);
        // A kind row takes eight columns: label, field, button and description of the account in 0
        // to 3, and the same for the history in 4 to 7. The two descriptions, 3 and 7, share the
        // spare width.
        grade->setColumnStretch(7, 1);
        for (int numero : c.tipos)
            if (numero)
                createKindRow(groups::accountKind(numero), *caixa);
        if (c.nota) {
            QLabel* nota = m_captions.label(c.nota, caixa);
            nota->setWordWrap(true);
            // An empty QGridLayout reports one row, so row 0 stays unused and rowCount() gives the
            // next free row. In the stock box kinds 1 and 2 take rows 1 and 2, this note row 3 and
            // the category panel row 4. A column span of -1 reaches the right edge.
            grade->addWidget(nota, grade->rowCount(), 1, 1, -1);
        }
        if (c.objetoCusto) {
            m_ui->costObject = createLookupField("CODIGO_OBJ_CUSTO_AJUSTE_SAIDA", "DESCRICAO_OBJ_AJUSTE", 80, caixa,
                                       kCostObjectLookup, false, [this] { costObjectExit(); });
            const int linha = grade->rowCount();
            grade->addWidget(m_captions.label(QT_TR_NOOP("Objeto De Custo"), caixa), linha, 0);
            grade->addWidget(m_ui->costObject.edit, linha, 1);
            grade->addWidget(m_ui->costObject.button, linha, 2);
            grade->addWidget(m_ui->costObject.description, linha, 3, 1, -1);
        }
        if (c.categorias) {
            *c.categorias = groups::control<QWidget>(c.nomeCategorias, caixa);
            (new QVBoxLayout(*c.categorias))->setContentsMargins(0, 0, 0, 0);
            grade->addWidget(*c.categorias, grade->rowCount(), 0, 1, -1);
        }
        coluna->addWidget(caixa);
    }
    coluna->addStretch();
    return corpo;
}

// One line per kind: the account, then its history.
void TF_Grupo_Detalhe_Conta::createKindRow(const groups::AccountKind& tipo, QGroupBox& caixa)
{
    // The entry is created here by []; later code reads it with at(). The exit handlers below
    // capture tipo by reference, so it must live as long as the form.
    KindFields& campos = m_kinds[tipo.number];
    campos.account = createLookupField(tipo.accountNumber, tipo.accountName, 80, &caixa, accountLookup(tipo.expense), true,
                                [this, &tipo] { accountExit(tipo); });
    campos.history = createLookupField(tipo.historyCode, tipo.historyName, 60, &caixa, kHistoryLookup,
                                    false, [this, &tipo] { historyExit(tipo); });

    auto* grade = static_cast<QGridLayout*>(caixa.layout());
    const int linha = grade->rowCount();
    int coluna = 0;
    const std::initializer_list<QWidget*> linhaConta = {
        m_kindLabels.label(tipo.label, &caixa), campos.account.edit, campos.account.button,
        campos.account.description, m_captions.label(QT_TR_NOOP("Histórico"), &caixa), campos.history.edit,
        campos.history.button, campos.history.description};
    for (QWidget* w : linhaConta)
        grade->addWidget(w, linha, coluna++);
}

TF_Grupo_Detalhe_Conta::LookupField TF_Grupo_Detalhe_Conta::createLookupField(const char* fieldName,
                                                                            const char* descricao, int largura,
                                                                            QWidget* parent, const QString& sql,
                                                                            bool porEmpresa,
                                                                            std::function<void()> saida)
{
    // The name of the record field also names the controls: CODIGO_EMPRESA gives an edit of that
    // name and a button b_CODIGO_EMPRESA.
    LookupField p{groups::fieldEdit(fieldName, m_record, fieldName, largura, parent),
                  groups::lookupButton(QByteArray("b_").append(fieldName).constData(), parent),
                  groups::fieldText(descricao, m_record, descricao, parent)};
    p.edit->onExit = std::move(saida);
    // sql is captured by value because the handler outlives this call, and createKindRow passes a
    // temporary string.
    groups::connectLookup(*p.edit, *p.button, *this, [this, edit = p.edit, sql, porEmpresa] { lookUp(*edit, sql, porEmpresa); });
    return p;
}

// The field is focused first, so the field being left runs its exit check.
void TF_Grupo_Detalhe_Conta::lookUp(ui::DBEdit& edit, const QString& sql, bool porEmpresa)
{
    edit.setFocus(Qt::OtherFocusReason);
    // The field being left refused and kept the focus: the lookup is given up.
    if (focusWidget() != &edit)
        return;
    // Stays empty unless the statement carries the company parameter; then bindCompany supplies
    // the value the record holds at that moment.
    framework::WordSearchDialog::Binder vincula;
    if (porEmpresa)
        vincula = [this](db::Query& q) { bindCompany(q); };
    edit.setFromLookup(F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch, vincula));
}

// The company of a stored record is never rewritten, so it is shown and not changed.
void TF_Grupo_Detalhe_Conta::prepareShow()
{
    FirstTabField = m_ui->company.edit;
    const bool alterando = m_record.state() == db::Query::State::Edit;
    // A read-only company also makes companyExit return at once, so its description is not looked
    // up again.
    m_ui->company.edit->setReadOnly(alterando);
    m_ui->company.button->setEnabled(!alterando);
    m_ui->salesCategories->reopen();
    m_ui->entryCategories->reopen();
}

void TF_Grupo_Detalhe_Conta::lookUpAccount(ui::DBEdit& edit) { lookUp(edit, accountLookup(groups::ExpenseRule::None), true); }

void TF_Grupo_Detalhe_Conta::saveCategoryLists()
{
    // A refusal in the sales list leaves this method, so the entry list is not saved then.
    m_ui->salesCategories->save();
    m_ui->entryCategories->save();
}

void TF_Grupo_Detalhe_Conta::B_NovoClick()
{
    saveCategoryLists();
    TF_DetailGrid2::B_NovoClick();
}

void TF_Grupo_Detalhe_Conta::B_GravaClick()
{
    saveCategoryLists();
    TF_DetailGrid2::B_GravaClick();
}

void TF_Grupo_Detalhe_Conta::closeEvent(QCloseEvent* event)
{
    // The guard turns a refusal into false, since Qt does not support exceptions leaving an event
    // handler. Ignoring the event keeps the window open, and the base class does not get to handle
    // the close.
    if (!ui::guard(this, [this] { saveCategoryLists(); })) {
        event->ignore();
        return;
    }
    TF_DetailGrid2::closeEvent(event);
}

db::Field& TF_Grupo_Detalhe_Conta::field(const char* nome) const
{
    return m_record.fieldByName(QString::fromLatin1(nome));
}

bool TF_Grupo_Detalhe_Conta::editing() const
{
    return m_record.state() == db::Query::State::Insert || m_record.state() == db::Query::State::Edit;
}

void TF_Grupo_Detalhe_Conta::bindCompany(db::Query& q) const
{
    bindNumber(q, QStringLiteral("CODIGO_EMPRESA"), field("CODIGO_EMPRESA").value());
}

// --- exits

void TF_Grupo_Detalhe_Conta::companyExit()
{
    if (!editing() || m_ui->company.edit->isReadOnly())
        return;
    db::Query empresa(m_record.connection());
    empresa.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ E.Codigo_Empresa, E.Razao_Social\n") + kCompaniesWithChart
                       + QStringLiteral("   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    bindCompany(empresa);
    empresa.open();
    // An empty company code ends here too, since a comparison with null matches no row. The line
    // after the check counts on ui::refuse not returning.
    if (empresa.isEmpty())
        ui::refuse(tr("Empresa inexistente ou não possui plano de contas relacionado!"), m_ui->company.edit);
    // Accounts typed before a change of company are not looked up again here; resolveAccounts
    // checks them against the new company on saving.
    field("RAZAO_SOCIAL").setValue(empresa.fieldByName(QStringLiteral("Razao_Social")).value());
}

// A doubtful account is told about and keeps the focus, but a save goes on: saving refuses it.
void TF_Grupo_Detalhe_Conta::accountExit(const groups::AccountKind& tipo)
{
    if (!editing())
        return;
    const QVariant numero = field(tipo.accountNumber).value();
    // An expense kind may be left empty without a warning.
    if (tipo.expense != groups::ExpenseRule::None && numero.isNull())
        return;
    const std::optional<groups::CompanyAccount> conta = companyAccount(numero);
    field(tipo.accountName).setValue(conta ? conta->description : QVariant());
    ui::DBEdit& edit = *m_kinds.at(tipo.number).account.edit;
    // The warnings add up: for a Required kind, an account that is not an expense account and also
    // has children brings two messages. Under the other rules an unknown number only gets its
    // description cleared here, and resolveAccount decides about it on saving.
    if (tipo.expense == groups::ExpenseRule::Required) {
        if (conta && !conta->isExpense)
            warnAt(tr("A conta informada não é do tipo Despesas !"), edit);
        if (!conta) {
            warnAt(tr("A conta informada não está ativa !"), edit);
            return;
        }
    }
    if (conta && conta->hasChildren)
        warnAt(tr("A conta informada não é do último nível !"), edit);
}

void TF_Grupo_Detalhe_Conta::historyExit(const groups::AccountKind& tipo)
{
    // The code is only described here; one that is not on file is refused by resolveHistory.
    field(tipo.historyName)
        .setValue(BuscaValor(QStringLiteral("VALNA_FIS.HISTORICO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_HISTORICO"), field(tipo.historyCode).value()));
}

void TF_Grupo_Detalhe_Conta::costObjectExit()
{
    db::Field& codigo = field("CODIGO_OBJ_CUSTO_AJUSTE_SAIDA");
    // A code that reads as zero counts as no cost object and is not checked.
    if (codigo.asFloat() == 0)
        return;
    db::Query objeto(m_record.connection());
    objeto.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ DESCRICAO, ATIVO FROM VALNA_GER.OBJETO_CUSTO\n"
                                     " WHERE ATIVO = 1 AND CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"));
    bindNumber(objeto, QStringLiteral("CODIGO_OBJETO_CUSTO"), codigo.value());
    objeto.open();
    db::Field& descricao = field("DESCRICAO_OBJ_AJUSTE");
    if (objeto.isEmpty()) {
        // Both fields are emptied before the refusal, because ui::refuse does not come back.
        // companyExit, by contrast, leaves the refused code in its field.
        codigo.clear();
        descricao.clear();
        ui::refuse(tr("Atenção! Objeto de Custo inexistente! Por favor Verifique!"), m_ui->costObject.edit);
    }
    descricao.setValue(objeto.fieldByName(QStringLiteral("DESCRICAO")).value());
}

// --- saving

std::optional<groups::CompanyAccount> TF_Grupo_Detalhe_Conta::companyAccount(const QVariant& numero) const
{
    // The chart is built on each call from the company in the record, so a changed company counts
    // at once.
    return groups::CompanyChart(m_record.connection(), field("CODIGO_EMPRESA").value()).account(numero);
}

void TF_Grupo_Detalhe_Conta::resolveAccounts()
{
    // A refusal ends the loop. Ids already set for earlier kinds stay in the record, and the next
    // save derives all of them anew from the typed numbers and codes.
    for (const groups::AccountKind& tipo : groups::kAccountKinds) {
        resolveAccount(tipo);
        resolveHistory(tipo);
    }
}

void TF_Grupo_Detalhe_Conta::resolveAccount(const groups::AccountKind& tipo)
{
    db::Field& id = field(tipo.accountColumn);
    const QVariant numero = field(tipo.accountNumber).value();
    // Emptying the number also empties the stored id, and that is no failure here, whatever the
    // kind's expense rule.
    if (numero.isNull()) {
        id.clear();
        return;
    }
    try {
        // The result of companyAccount is passed on even when it is empty, so kindAccountId
        // decides about unknown accounts too. Its exception is caught here to add the field that
        // gets the focus.
        id.setValue(groups::kindAccountId(tipo, companyAccount(numero)));
    } catch (const groups::AccountRefused& e) {
        ui::refuse(e.message(), m_kinds.at(tipo.number).account.edit);
    }
}

void TF_Grupo_Detalhe_Conta::resolveHistory(const groups::AccountKind& tipo)
{
    db::Field& id = field(tipo.historyColumn);
    const QVariant codigo = field(tipo.historyCode).value();
    if (codigo.isNull()) {
        id.clear();
        return;
    }
    db::Query historico(m_record.connection());
    historico.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ ID_HISTORICO FROM VALNA_FIS.HISTORICO\n"
                                        " WHERE CODIGO_HISTORICO = :CODIGO_HISTORICO"));
    bindNumber(historico, QStringLiteral("CODIGO_HISTORICO"), codigo);
    historico.open();
    if (historico.isEmpty())
        ui::refuse(QCoreApplication::translate("groups::AccountKinds", tipo.invalidHistory), m_kinds.at(tipo.number).history.edit);
    id.setValue(historico.fieldByName(QStringLiteral("ID_HISTORICO")).value());
}
