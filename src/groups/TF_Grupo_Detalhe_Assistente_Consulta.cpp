/*
 * Shows a list of codes and descriptions and turns the marked rows into one comma-separated text.
 * The caller sets OperState before the showing, which selects the query and the window title; the
 * grid is bound to the query once, in the constructor, and serves both lists. The result stays in
 * _Seq_Consulta for the caller to read after the form closes.
 */
#include "groups/TF_Grupo_Detalhe_Assistente_Consulta.h"

#include "runtime/SharedRoutines.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QToolButton>
#include <algorithm>

struct TF_Grupo_Detalhe_Assistente_Consulta::Ui {
    QToolButton* B_SelecionarTudo;
    QToolButton* B_Ok;
    ui::DBGrid* DBGrid1;
};

// The query has no SQL yet at this point, since OperState still has its default here; the text is
// set on showing.
TF_Grupo_Detalhe_Assistente_Consulta::TF_Grupo_Detalhe_Assistente_Consulta(db::Connection& conn, QWidget* parent)
    : TF_Single_Form5(parent), Q_Consulta(conn, this), m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe_Assistente_Consulta"));
    resize(460, 380);
    m_ui->B_SelecionarTudo = addToolButton(QStringLiteral("B_SelecionarTudo"), {}, {},
                                     [this] { B_SelecionarTudoClick(); }, 110);
    m_captions.text(m_ui->B_SelecionarTudo, QT_TR_NOOP("Selecionar &Tudo"));
    m_ui->B_Ok = addToolButton(QStringLiteral("B_Ok"), {}, {}, [this] { B_OkClick(); });
    m_captions.text(m_ui->B_Ok, QT_TR_NOOP("&Ok"));

    Q_Consulta.setObjectName(QStringLiteral("Q_Consulta"));
    m_ui->DBGrid1 = new ui::DBGrid(this);
    m_ui->DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_ui->DBGrid1->bind(Q_Consulta);
    // Both lists have a code and a description, their titles in the interface language.
    const char* const colunas[] = {QT_TR_NOOP("Código"), QT_TR_NOOP("Descrição")};
    std::vector<ui::GridColumn> titulos(std::size(colunas));
    for (size_t i = 0; i < titulos.size(); ++i) {
        // The same text serves as field name and title, so it must match the column aliases in
        // both SELECTs. A change to "Código" must also be made in the lookup of B_OkClick.
        titulos[i].field = titulos[i].title = QString::fromUtf8(colunas[i]);
        titulos[i].titleContext = staticMetaObject.className();
    }
    titulos[0].alignment = Qt::AlignRight | Qt::AlignVCenter;
    m_ui->DBGrid1->setColumns(std::move(titulos));
    // Ctrl and Shift add rows to the selection, as in the host's grids.
    m_ui->DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The description takes the rest of the width.
    m_ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    clientLayout()->addWidget(m_ui->DBGrid1);
    translateTexts([this] { retranslateUi(); });
}

TF_Grupo_Detalhe_Assistente_Consulta::~TF_Grupo_Detalhe_Assistente_Consulta() = default;

// The title depends on OperState as well as on the language, so this also has to run when the list
// is shown, not only when the language changes.
void TF_Grupo_Detalhe_Assistente_Consulta::retranslateUi()
{
    m_captions.apply();
    setWindowTitle(OperState == opObjetoCusto ? tr("Objetos de Custo") : tr("Empenhos"));
}

// Restoring the window is no new showing: the marks stay.
void TF_Grupo_Detalhe_Assistente_Consulta::formShown() { FormShow(); }

void TF_Grupo_Detalhe_Assistente_Consulta::FormShow()
{
    if (OperState == opObjetoCusto) {
        Q_Consulta.setSql({QStringLiteral("SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" "
                                          "FROM VALNA_GER.OBJETO_CUSTO ORDER BY CODIGO_OBJETO_CUSTO")});
    } else {
        Q_Consulta.setSql({QStringLiteral("SELECT CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" "
                                          "FROM VALNA_GER.EMPENHO ORDER BY CODIGO_EMPENHO")});
    }
    // By now the caller has chosen the list, so the title can follow it.
    retranslateUi();
    Q_Consulta.open();
}

void TF_Grupo_Detalhe_Assistente_Consulta::B_SelecionarTudoClick()
{
    // Reaching the end reads every row into the list, so that all of them can be marked.
    Q_Consulta.last();
    m_ui->DBGrid1->selectAll();
}

void TF_Grupo_Detalhe_Assistente_Consulta::B_OkClick()
{
    QModelIndexList linhas = m_ui->DBGrid1->selectionModel()->selectedRows();
    // The selection model doesn't promise row order, so rows marked as 5, 2, 9 are sorted to 2, 5,
    // 9. As both queries order by code, the resulting text is in code order too.
    std::sort(linhas.begin(), linhas.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const int codigo = Q_Consulta.fieldByName(QStringLiteral("Código")).index();
    QStringList codigos;
    for (const QModelIndex& linha : linhas)
        codigos << runtime::valueText(Q_Consulta.valueAt(linha.row(), codigo));
    // Codes 3, 7 and 12 become "3,7,12", the form the assistant splits again at the commas. With
    // no row marked the text is empty.
    _Seq_Consulta = codigos.join(QLatin1Char(','));
    close();
}
