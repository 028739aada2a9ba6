/*
 * Edits a transfer row made of a company, an order category and a carrier. Each of the three is
 * described by a CodeField constant, from which the constructor builds the line and its handlers.
 * The lookup button runs the constant's statement in the shared search dialog, and leaving the
 * field makes describe refresh the description in the row. The carrier gets one more check on
 * exit: checkCarrierEntity refuses it when its entity is missing or inactive.
 */
#include "groups/TF_Grupo_Detalhe_Transferencia.h"

#include "framework/TF_PesquisaGlobal.h"
#include "groups/Controls.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"
#include "ui/Guard.h"
#include "ui/Refusal.h"
#include "ui/Ui.h"

#include <QGridLayout>
#include <QToolButton>
#include <functional>
#include <tuple>

namespace {

// A code field of the row with the description the list shows for it: where the description
// is read and which statement its lookup lists.
struct CodeField {
    // The first two are field names in the edited row: the code typed and the description shown
    // beside it.
    const char* field;
    const char* description;
    // These four go to BuscaValor in describe: read column from table where key equals the code,
    // narrowed by condition if there is one.
    const char* table;
    const char* column;
    const char* key;
    const char* condition;
    // Must contain :wordsearch for the typed word and list the code as its first column.
    const char* lookup;
};

const CodeField kCompany = {
    .field = "CODIGO_EMPRESA",
    .description = "DESCRICAO_EMPRESA",
    .table = "VALNA_FIS.EMPRESA",
    .column = "RAZAO_SOCIAL",
    .key = "CODIGO_EMPRESA",
    .condition = "",
    // Every company, also those the user may not work in.
    .lookup = "select /* PRG # 8073 */ E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Descrição\"\n"
                "  from VALNA_FIS.EMPRESA E\n"
                " where E.RAZAO_SOCIAL like :wordsearch",
};

// The active condition stands both here and in the lookup statement; the two must agree, or a
// category could be listed and then show no description.
const CodeField kCategory = {
    .field = "CATEGORIA_SAIDA",
    .description = "DESCRICAO_CATEGORIA",
    .table = "VALNA_VEN.CATEGORIA_PEDIDO",
    .column = "DESCRICAO",
    .key = "SEQUENCIAL_CATEGORIA_PEDIDO",
    .condition = " ativa = 1 ",   // an inactive category reads as no category
    .lookup = "select /* PRG # 8073 */ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\"\n"
                "  from VALNA_VEN.CATEGORIA_PEDIDO C\n"
                " where C.DESCRICAO like :wordsearch\n"
                "   and c.ativa = 1",
};

// The lookup joins V_ENTIDADE, so carriers without a row in that view are not listed. The
// description is read from TRANSPORTADORA alone, so such a carrier can still be typed and
// described.
const CodeField kCarrier = {
    .field = "SEQUENCIAL_TRANSPORTADORA",
    .description = "DESCRICAO_TRANSPORTADORA",
    .table = "VALNA_VEN.TRANSPORTADORA",
    .column = "RAZAO_SOCIAL",
    .key = "SEQUENCIAL_TRANSPORTADORA",
    .condition = "",
    .lookup = "select /* PRG # 8073 */ T.SEQUENCIAL_TRANSPORTADORA \"Código\", T.RAZAO_SOCIAL \"Razão Social\"\n"
                "  from VALNA_VEN.TRANSPORTADORA T\n"
                "  join VALNA_VEN.V_ENTIDADE E on T.ID_ENTIDADE = E.ID_ENTIDADE\n"
                " where T.RAZAO_SOCIAL like :wordsearch",
};

// The lookup statements hold accented column titles, which a Latin-1 conversion would garble.
QString utf8(const char* s) { return QString::fromUtf8(s); }

// The search dialog lists the line's statement, narrowed by the word typed; the chosen row's
// code, or null when the user gave up.
QVariant lookUp(const CodeField& codigo)
{
    // The dialog is shared, so the statement and both settings are assigned before every opening
    // instead of relying on what an earlier caller left.
    F_PesquisaGlobal->Query.setSqlText(utf8(codigo.lookup));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

// The description of the code the row holds; empty when nothing matches.
void describe(db::Query& q, const CodeField& c)
{
    // For kCompany this reads RAZAO_SOCIAL from VALNA_FIS.EMPRESA where CODIGO_EMPRESA equals the
    // row's code, and stores it in DESCRICAO_EMPRESA.
    q.fieldByName(utf8(c.description))
        .setValue(BuscaValor(utf8(c.table), utf8(c.column), utf8(c.key), q.fieldByName(utf8(c.field)).value(),
                             utf8(c.condition)));
}

} // namespace

struct TF_Grupo_Detalhe_Transferencia::Ui {
    ui::DBEdit* DBEdit1;
    QToolButton* b_Empresa;
    ui::DBText* DBText1;
    ui::DBEdit* DBEdit2;
    QToolButton* b_Categoria;
    ui::DBText* DBText2;
    ui::DBEdit* DBEdit3;
    QToolButton* b_Transportadora;
    ui::DBText* DBText3;
};

TF_Grupo_Detalhe_Transferencia::TF_Grupo_Detalhe_Transferencia(db::Query& transferencia, QWidget* parent)
    : TF_DetailGrid5(parent), m_record(transferencia),
      m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe_Transferencia"));
    m_captions.windowTitle(this, QT_TR_NOOP("Transferências  Detalhe"));

    auto* grade = new QGridLayout;
    // Builds one line and returns its three controls. Capturing the locals by reference works
    // because the lambda is called only inside the constructor.
    const auto linha = [&](const char* rotulo, const CodeField& c, const char* edit, const char* botao,
                           const char* descricao, std::function<void()> saida) {
        auto* e = groups::fieldEdit(edit, transferencia, c.field, 70, this);
        auto* b = groups::lookupButton(botao, this);
        auto* d = groups::fieldText(descricao, transferencia, c.description, this);
        d->setMinimumWidth(320);
        e->onExit = std::move(saida);
        // This handler outlives the constructor: e is copied, and c refers to one of the constants
        // above, which last as long as the program.
        groups::connectLookup(*e, *b, *this, [e, &c] { e->setFromLookup(lookUp(c)); });
        // An empty QGridLayout reports one row, so the three lines land in rows 1, 2 and 3 and row
        // 0 stays unused.
        const int posicao = grade->rowCount();
        grade->addWidget(m_captions.label(rotulo, this), posicao, 0);
        grade->addLayout(groups::controlRow({e, b, d}), posicao, 1);
        return std::tuple{e, b, d};
    };
    // The order in std::tie must match the tuple: edit, button, description.
    std::tie(m_ui->DBEdit1, m_ui->b_Empresa, m_ui->DBText1) = linha(QT_TR_NOOP("Empresa"), kCompany, "DBEdit1", "b_Empresa",
                                                  "DBText1", [this] { describe(m_record, kCompany); });
    std::tie(m_ui->DBEdit2, m_ui->b_Categoria, m_ui->DBText2) = linha(QT_TR_NOOP("Categoria"), kCategory, "DBEdit2", "b_Categoria",
                                                    "DBText2", [this] { describe(m_record, kCategory); });
    std::tie(m_ui->DBEdit3, m_ui->b_Transportadora, m_ui->DBText3) = linha(QT_TR_NOOP("Transportadora"), kCarrier, "DBEdit3",
                                                         "b_Transportadora", "DBText3", [this] { DBEdit3Exit(); });
    grade->setColumnStretch(1, 1);
    clientLayout()->addLayout(grade);
    clientLayout()->addStretch();

    FirstTabField = m_ui->DBEdit1;
    translateTexts([this] { retranslateUi(); });
}

TF_Grupo_Detalhe_Transferencia::~TF_Grupo_Detalhe_Transferencia() = default;

void TF_Grupo_Detalhe_Transferencia::retranslateUi()
{
    m_captions.apply();
}

// A carrier not on file is let through here; the save refuses it.
void TF_Grupo_Detalhe_Transferencia::DBEdit3Exit()
{
    // The description is refreshed first, because the next test reads it to tell whether the
    // carrier is on file.
    describe(m_record, kCarrier);
    if (m_record.fieldByName(utf8(kCarrier.description)).asString().isEmpty())
        return;
    checkCarrierEntity(m_record.fieldByName(utf8(kCarrier.field)).value());
}

void TF_Grupo_Detalhe_Transferencia::checkCarrierEntity(const QVariant& transportadora)
{
    // The null test comes before the conversion, as a null entity id would turn into 0. A carrier
    // number that is not on file also yields null, so a caller passing one gets the same refusal.
    const QVariant entidade = BuscaValor(QStringLiteral("VALNA_VEN.TRANSPORTADORA"), QStringLiteral("ID_ENTIDADE"),
                                         QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), transportadora);
    if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) != 0)
        return;
    // No field is passed with this refusal, unlike those in the account form, so it names no
    // control to focus.
    ui::refuse(tr("Atenção! Essa Transportadora encontra-se inativada no Sistema. "
                              "Verificar o Cadastro de Entidades! "));
}
