/*
 * Copies one stored account record to a choice of groups and companies and lists what became of
 * each copy. The constructor fills both check lists, and a filter change refills only the groups.
 * On confirmation targets combines the ticks into destinations, AccountCopy runs over them and
 * showOutcomes writes the result. m_outcomes and m_groupNames outlive the copy, so the result list
 * can be rebuilt when the language changes, and can still name a group the filters have since left
 * out.
 */
#include "groups/TF_Grupo_CopiaConta.h"

#include "db/Query.h"
#include "groups/AccountRules.h"
#include "groups/CheckList.h"
#include "groups/Controls.h"
#include "groups/GroupFilter.h"
#include "ui/Guard.h"
#include "ui/Refusal.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QListWidget>
#include <QProgressDialog>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using groups::CopyResult;

// Families and groups are both numbered within their own tables: a group is known by both.
QVariant groupKey(double familia, double grupo) { return QVariantList{familia, grupo}; }

} // namespace

// m_connection is a reference, so the connection must outlive the dialog. The check lists and the
// filter box must exist before loadGroups, which reads the filters and fills m_groups.
TF_Grupo_CopiaConta::TF_Grupo_CopiaConta(db::Connection& connection, const QVariant& recordId,
                                         const groups::CopyTarget& source, QWidget* parent)
    : TFilter(parent), m_connection(connection), m_recordId(recordId), m_source(source)
{
    setObjectName(QStringLiteral("F_Grupo_CopiaConta"));
    CBoxSubstituir = groups::control<QCheckBox>("CBoxSubstituir", this);
    clientLayout()->addWidget(CBoxSubstituir);

    m_companies = new groups::CheckList(QStringLiteral("Empresas"), this);
    m_groups = new groups::CheckList(QStringLiteral("Grupos"), this);
    auto* grupos = new QWidget(this);
    auto* colunaGrupos = new QVBoxLayout(grupos);
    colunaGrupos->setContentsMargins(0, 0, 0, 0);
    m_filters = new groups::GroupFilterBox("GB_Filtros", groups::GroupMaterial::All, this);
    connect(m_filters, &groups::GroupFilterBox::changed, this, ui::guarded(this, [this] { loadGroups(); }));
    colunaGrupos->addWidget(m_filters);
    colunaGrupos->addWidget(m_groups, 1);
    auto* listas = new QHBoxLayout;
    listas->addWidget(m_companies, 2);
    listas->addWidget(grupos, 3);
    clientLayout()->addLayout(listas, 3);

    LV_Resultado = groups::control<QTreeWidget>("LV_Resultado", this);
    LV_Resultado->setRootIsDecorated(false);
    LV_Resultado->setColumnCount(2);
    LV_Resultado->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    clientLayout()->addWidget(LV_Resultado, 2);

    loadCompanies();
    loadGroups();
    resize(900, 620);
    translateTexts([this] { retranslateUi(); });
}

void TF_Grupo_CopiaConta::retranslateUi()
{
    setWindowTitle(tr("Copiar Contas Contábeis"));
    okButton()->setText(tr("&Copiar"));
    cancelButton()->setText(tr("&Sair"));
    CBoxSubstituir->setText(tr("Substituir existentes"));
    m_companies->setTitle(tr("Empresas de destino"));
    m_companies->retranslate();
    m_groups->setTitle(tr("Grupos de destino"));
    m_groups->retranslate();
    m_filters->retranslate();
    LV_Resultado->setHeaderLabels({tr("Destino"), tr("Resultado")});
    // Outcome texts are translated when the rows are built, so the rows are built again; a text
    // that came in o.message stays in the language it was written in.
    showOutcomes(m_outcomes);
}

void TF_Grupo_CopiaConta::loadCompanies()
{
    db::Query empresas(m_connection);
    // The FROM clause comes from companiesWithChart, which has to give the company table the alias
    // E.
    empresas.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ E.CODIGO_EMPRESA, E.RAZAO_SOCIAL\n")
                        + groups::companiesWithChart() + QStringLiteral(" ORDER BY E.RAZAO_SOCIAL"));
    for (empresas.open(); !empresas.eof(); empresas.next()) {
        const double codigo = empresas.field(0).asFloat();
        m_companyNames[codigo] = empresas.field(1).asString();
        m_companies->add(QStringLiteral("%1 - %2").arg(codigo).arg(m_companyNames[codigo]), codigo);
    }
}

void TF_Grupo_CopiaConta::loadGroups()
{
    db::Query lista(m_connection);
    lista.setSqlText(groups::familyGroupList(m_filters->material()));
    lista.paramByName(QStringLiteral("ATIVO")).setAsFloat(groups::activityParam(m_filters->activity()));
    // Only the list is emptied. m_groupNames keeps its entries, so a group the new filters leave
    // out still has its name when an earlier copy's result is shown.
    m_groups->clear();
    for (lista.open(); !lista.eof(); lista.next()) {
        const double familia = lista.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asFloat();
        const double grupo = lista.fieldByName(QStringLiteral("CODIGO_GRUPO")).asFloat();
        QString& nome = m_groupNames[{familia, grupo}];
        // Family 3 and group 12 give a label starting with 3/12. The two names go in with a single
        // arg call, so a percent sign and digit inside the family name is not taken as a place to
        // fill.
        nome = QStringLiteral("%1/%2 %3 - %4")
                   .arg(familia)
                   .arg(grupo)
                   .arg(lista.fieldByName(QStringLiteral("NOME_FAMILIA")).asString(),
                        lista.fieldByName(QStringLiteral("NOME_GRUPO")).asString());
        m_groups->add(nome, groupKey(familia, grupo));
    }
}

// Every ticked group for every ticked company, but the record itself.
std::vector<groups::CopyTarget> TF_Grupo_CopiaConta::targets() const
{
    // With nothing ticked on one side, the source's own company or group stands in. For a source
    // 3/12 of company 1, companies 1 and 2 ticked and no group give two pairs; the one for company
    // 1 is the source and is skipped, leaving 3/12 of company 2. With no tick at all the result is
    // empty.
    std::vector<QVariant> empresas = m_companies->checkedKeys();
    std::vector<QVariant> grupos = m_groups->checkedKeys();
    if (empresas.empty())
        empresas.push_back(m_source.codigoEmpresa);
    if (grupos.empty())
        grupos.push_back(groupKey(m_source.codigoFamilia, m_source.codigoGrupo));
    std::vector<groups::CopyTarget> out;
    for (const QVariant& e : empresas)
        for (const QVariant& g : grupos) {
            const QVariantList chave = g.toList();
            const groups::CopyTarget t{chave[0].toDouble(), chave[1].toDouble(), e.toDouble()};
            if (t.codigoFamilia != m_source.codigoFamilia || t.codigoGrupo != m_source.codigoGrupo
                || t.codigoEmpresa != m_source.codigoEmpresa)
                out.push_back(t);
        }
    return out;
}

void TF_Grupo_CopiaConta::B_OKClick()
{
    const std::vector<groups::CopyTarget> destinos = targets();
    if (destinos.empty())
        ui::refuse(tr("Selecione ao menos uma empresa ou um grupo de destino!"), &m_companies->list());
    ui::WaitCursor espera;
    QProgressDialog progresso(tr("Copiando contas contábeis..."), tr("&Parar"), 0, int(destinos.size()), this);
    progresso.setObjectName(QStringLiteral("ProgressoCopia"));
    progresso.setWindowTitle(windowTitle());
    // A modal progress dialog handles pending events inside setValue; without that, a click on
    // Parar would not be seen while the copy runs.
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(0);
    groups::AccountCopy copia(m_connection, m_recordId);
    m_outcomes = copia.run(destinos, CBoxSubstituir->isChecked(), [&](std::size_t feitos) {
        progresso.setValue(int(feitos));
        progresso.setLabelText(tr("Copiando contas contábeis... %1 de %2").arg(feitos).arg(destinos.size()));
        // False tells run that the user pressed Parar.
        return !progresso.wasCanceled();
    });
    // At its maximum the dialog resets and closes, also when the last count reported was lower.
    progresso.setValue(int(destinos.size()));
    showOutcomes(m_outcomes);
}

void TF_Grupo_CopiaConta::showOutcomes(const std::vector<groups::CopyOutcome>& outcomes)
{
    LV_Resultado->clear();
    for (const groups::CopyOutcome& o : outcomes) {
        // A group has no name here if no filter has listed it, as can happen to the source's own
        // group when no group is ticked; its codes are shown instead.
        const QString destino =
            tr("Empresa %1 - Grupo %2")
                .arg(o.target.codigoEmpresa)
                .arg(m_groupNames.contains({o.target.codigoFamilia, o.target.codigoGrupo})
                         ? m_groupNames.at({o.target.codigoFamilia, o.target.codigoGrupo})
                         : QStringLiteral("%1/%2").arg(o.target.codigoFamilia).arg(o.target.codigoGrupo));
        QString resultado;
        switch (o.result) {
        case CopyResult::Copied:
            resultado = tr("Copiado");
            break;
        case CopyResult::Replaced:
            resultado = tr("Substituído");
            break;
        case CopyResult::Refused:
        case CopyResult::Kept:
        case CopyResult::NotReached:
            resultado = o.message;
            break;
        }
        // The item belongs to the tree it is built with, and the next clear deletes it.
        auto* item = new QTreeWidgetItem(LV_Resultado, {destino, resultado});
        if (o.result != CopyResult::Copied && o.result != CopyResult::Replaced)
            item->setForeground(1, Qt::darkRed);
    }
}
