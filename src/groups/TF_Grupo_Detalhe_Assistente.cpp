/*
 * Takes typed or picked cost-object and commitment codes and has a database procedure turn them
 * into rows for the current group. The two edits hold comma-separated codes, which the pick list
 * can also fill in. On generation each text is parsed into its own keyed list in the database; the
 * procedure gets only the group and family codes as parameters, so both lists must be stored
 * before it runs. The caller's list of pairs is then reopened and the form closes.
 */
#include "groups/TF_Grupo_Detalhe_Assistente.h"

#include "groups/Controls.h"
#include "groups/GroupKey.h"
#include "runtime/SharedRoutines.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <stdexcept>

namespace {

// Keys of the lists in VALNA.CLAUSULA_IN that the procedure reads.
const int kCostObjects = 0;
const int kCommitments = 1;

// Converts one piece of the text to an int. Qt's conversion ignores surrounding spaces, so "10,
// 20" is accepted, while an empty piece, letters or a number beyond the int range throw and end
// the generation.
int toInteger(const QString& texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok)
        throw core::Error(TF_Grupo_Detalhe_Assistente::tr("'%1' não é um valor inteiro válido.").arg(texto));
    return n;
}

// Replaces the list under the key by the codes of the text. A trailing comma ends the text
// without another code; any other empty piece is an error. Codes stored before a bad piece
// stay.
void storeCodes(int chave, const QString& texto)
{
    // The old list goes first, so codes from an earlier run under the same key can't mix with the
    // new ones.
    ApagaClausulaIn(chave);
    QStringList pecas = texto.split(QLatin1Char(','));
    // Splitting always gives at least one piece, so last() is valid even for an empty text: ""
    // gives one empty piece, which is dropped, leaving the list cleared. "10,20," stores 10 and
    // 20; "10,,20" stores 10, then throws at the empty piece.
    if (pecas.last().isEmpty())
        pecas.removeLast();
    for (const QString& peca : pecas)
        InsereClausulaIn(chave, toInteger(peca));
}

} // namespace

// Plain pointers to the widgets: freeing this struct deletes none of them.
struct TF_Grupo_Detalhe_Assistente::Ui {
    QToolButton* B_Gerar;
    QLineEdit* edtObjetoCusto;
    QToolButton* b_ObjetoCusto;
    QLineEdit* edtEmpenho;
    QToolButton* b_Empenho;
};

TF_Grupo_Detalhe_Assistente::TF_Grupo_Detalhe_Assistente(db::Query& grupo, db::Query& objetosEmpenho,
                                                         QWidget* parent)
    : TF_Single_Form(parent), m_grupo(grupo), m_objetosEmpenho(objetosEmpenho),
      m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe_Assistente"));
    m_captions.windowTitle(this, QT_TR_NOOP("Assistente"));
    resize(480, 200);
    m_ui->B_Gerar = addToolButton(QStringLiteral("B_Gerar"), {}, {}, [this] { B_GerarClick(); });
    m_captions.text(m_ui->B_Gerar, QT_TR_NOOP("&Gerar"));

    QLabel* explicacao = m_captions.label(QT_TR_NOOP("Este programa permite gerar os registros combinando cada objeto "
                                                     "de custo informado com os empenhos.\n"
                                                     "Informe mais de um código utilizando vírgula como separador."),
                                          this);
    explicacao->setWordWrap(true);

    m_ui->edtObjetoCusto = groups::control<QLineEdit>("edtObjetoCusto", this);
    m_ui->b_ObjetoCusto = groups::lookupButton("b_ObjetoCusto", this);
    connect(m_ui->b_ObjetoCusto, &QToolButton::clicked, this,
            ui::guarded(this, [this] { pick(TF_Grupo_Detalhe_Assistente_Consulta::opObjetoCusto, *m_ui->edtObjetoCusto); }));
    m_ui->edtEmpenho = groups::control<QLineEdit>("edtEmpenho", this);
    m_ui->b_Empenho = groups::lookupButton("b_Empenho", this);
    connect(m_ui->b_Empenho, &QToolButton::clicked, this,
            ui::guarded(this, [this] { pick(TF_Grupo_Detalhe_Assistente_Consulta::opEmpenho, *m_ui->edtEmpenho); }));

    auto* grid = new QGridLayout;
    grid->addWidget(m_captions.label(QT_TR_NOOP("Objetos de Custos"), this), 0, 0);
    grid->addWidget(m_ui->edtObjetoCusto, 0, 1);
    grid->addWidget(m_ui->b_ObjetoCusto, 0, 2);
    grid->addWidget(m_captions.label(QT_TR_NOOP("Empenhos"), this), 1, 0);
    grid->addWidget(m_ui->edtEmpenho, 1, 1);
    grid->addWidget(m_ui->b_Empenho, 1, 2);
    clientLayout()->addWidget(explicacao);
    clientLayout()->addLayout(grid);
    clientLayout()->addStretch();
    translateTexts([this] { retranslateUi(); });
}

// Defined here because the unique_ptr needs the complete Ui to delete it, and the header only
// declares that struct.
TF_Grupo_Detalhe_Assistente::~TF_Grupo_Detalhe_Assistente() = default;

void TF_Grupo_Detalhe_Assistente::retranslateUi()
{
    m_captions.apply();
}

// The list is a local object, so its result must be read before this method returns. OperState is
// set ahead of the showing because the list chooses its query at that moment.
void TF_Grupo_Detalhe_Assistente::pick(TF_Grupo_Detalhe_Assistente_Consulta::TOperState lista, QLineEdit& edit)
{
    TF_Grupo_Detalhe_Assistente_Consulta consulta(m_grupo.connection(), this);
    consulta.OperState = lista;
    ui::current().runModal(consulta);
    edit.setText(consulta._Seq_Consulta);
}

// An exception at any step skips the rest, so the form stays open with the typed texts. A bad
// commitment code stops the run before the procedure, though the cost objects are stored by then.
void TF_Grupo_Detalhe_Assistente::B_GerarClick()
{
    storeCodes(kCostObjects, m_ui->edtObjetoCusto->text());
    storeCodes(kCommitments, m_ui->edtEmpenho->text());

    db::Query gera(m_grupo.connection());
    gera.setSql({QStringLiteral("begin"),
                 QStringLiteral("   valna_mat.pkg_grupo.gera_grupo_empenho(:p_grupo, :p_familia);"),
                 QStringLiteral("end;")});
    gera.paramByName(QStringLiteral("p_familia")).setAsFloat(m_grupo.fieldByName(QStringLiteral("codigo_familia")).asFloat());
    gera.paramByName(QStringLiteral("p_grupo")).setAsFloat(m_grupo.fieldByName(QStringLiteral("codigo_grupo")).asFloat());
    gera.execSql();
    ui::information(tr("Informação"), tr("Processo Gerado."));

    // Read again only after the procedure has run, so that the new rows can appear in the caller's
    // list.
    groups::reopenForGroup(m_objetosEmpenho, m_grupo);
    close();
}
