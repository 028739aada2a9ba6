/*
 * Builds a group box holding a list of checkable items over a row of three buttons. Each button
 * hands setAll a small function from an item's old mark to its new one, so the three differ only
 * in that function. Callers fill the list with add and read the choice back with checkedKeys,
 * which returns the key stored beside each text.
 */
#include "groups/CheckList.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace groups {

CheckList::CheckList(const QString& name, QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("GB_") + name);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LB_") + name);
    // Only the constructor runs this lambda, so it may capture by reference; the click handler
    // outlives it and therefore copies marca, a plain function pointer.
    auto botao = [&](const char* prefixo, bool (*marca)(bool)) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(prefixo) + name);
        connect(b, &QPushButton::clicked, this, [this, marca] { setAll(marca); });
        return b;
    };
    m_all = botao("B_SelecionaTodos", [](bool) { return true; });
    m_none = botao("B_DesmarcarTodos", [](bool) { return false; });
    m_invert = botao("B_InverterSelecao", [](bool marcado) { return !marcado; });
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {m_all, m_none, m_invert})
        botoes->addWidget(b);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(botoes);
    retranslate();
}

void CheckList::retranslate()
{
    m_all->setText(tr("Todos"));
    m_all->setToolTip(tr("Selecionar Todos"));
    m_none->setText(tr("Nenhum"));
    m_none->setToolTip(tr("Desmarcar Todos"));
    m_invert->setText(tr("Inverter"));
    m_invert->setToolTip(tr("Inverter Seleção"));
}

void CheckList::clear() { m_list->clear(); }

void CheckList::add(const QString& text, const QVariant& key)
{
    auto* item = new QListWidgetItem(text, m_list);
    item->setData(Qt::UserRole, key);
    // The flags leave out selection, so a row can be ticked but not highlighted. Without the check
    // state set below, no tick box would be drawn.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

std::vector<QVariant> CheckList::checkedKeys() const
{
    std::vector<QVariant> out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            out.push_back(m_list->item(i)->data(Qt::UserRole));
    return out;
}

void CheckList::setAll(bool (*mark)(bool))
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        // With the inverting function a ticked item gives mark(true) = false, so Unchecked.
        item->setCheckState(mark(item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace groups
