#pragma once

#include <QCoreApplication>
#include <QDate>
#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QWidget;

namespace groups {

// The period a list is filtered by: "Período de" [first day] "até" [last day], the days given
// only while the box is checked. The controls are CK_Periodo, DE_De, L_Ate and DE_Ate.
class PeriodFilter {
    Q_DECLARE_TR_FUNCTIONS(groups::PeriodFilter)
public:
    // The days proposed run from `first` to today.
    PeriodFilter(QWidget& parent, const QDate& first);

    // In the order they are laid out.
    std::array<QWidget*, 4> controls() const;
    // Null while the box is unchecked.
    QDate from() const;
    QDate to() const;
    void retranslate();

private:
    QCheckBox* m_check;
    QDateEdit* m_from;
    QLabel* m_until;
    QDateEdit* m_to;
};

} // namespace groups
