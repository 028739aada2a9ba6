#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace db {

// Display masks in the module's (Delphi) notation, shown with Brazilian separators.
//   numbers: "0.00", "#,##0.00", "##,###,##0.00": '0' a digit always shown, '#' a digit shown
//            when significant, '.' the decimal point, ',' anywhere in the whole part turns on
//            thousands grouping; text before and after the placeholders is kept ("0.00 %").
//   dates:   "dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss" (nn is minutes; mm after hh too).
QString formatNumber(double v, const QString& mask);
QString formatDateTime(const QDateTime& v, const QString& mask);

// The module's own locale (Brazilian), for what it shows through Qt's locale-aware formatting
// (thousands in a count, a date edit's calendar). The process's default locale is the host's:
// the module never changes it.
const QLocale& moduleLocale();

} // namespace db
