/*
 * Ties a check box, two date edits and a label into an optional date range. The box decides: it
 * enables both edits, and from() and to() give null dates without it. The constructor sets no
 * captions; retranslate() does.
 */
#include "groups/PeriodFilter.h"

#include "db/DisplayFormat.h"
#include "groups/Controls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>

namespace groups {

PeriodFilter::PeriodFilter(QWidget& parent, const QDate& first)
    : m_check(control<QCheckBox>("CK_Periodo", &parent)),
      m_from(control<QDateEdit>("DE_De", &parent)),
      m_until(control<QLabel>("L_Ate", &parent)),
      m_to(control<QDateEdit>("DE_Ate", &parent))
{
    for (QDateEdit* dia : {m_from, m_to}) {
        dia->setLocale(db::moduleLocale());   // its calendar's names and digits
        dia->setCalendarPopup(true);
        dia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        dia->setDate(QDate::currentDate());
        // toggled fires only on a change, so the starting state is set by hand.
        dia->setEnabled(false);
        QObject::connect(m_check, &QCheckBox::toggled, dia, &QWidget::setEnabled);
    }
    // Must follow the loop, which sets both edits to today.
    m_from->setDate(first);
}

std::array<QWidget*, 4> PeriodFilter::controls() const { return {m_check, m_from, m_until, m_to}; }

QDate PeriodFilter::from() const { return m_check->isChecked() ? m_from->date() : QDate(); }

QDate PeriodFilter::to() const { return m_check->isChecked() ? m_to->date() : QDate(); }

void PeriodFilter::retranslate()
{
    m_check->setText(tr("Período de"));
    m_until->setText(tr("até"));
}

} // namespace groups
