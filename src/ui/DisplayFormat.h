#pragma once

#include "db/Field.h"

#include <QString>
#include <QVariant>

namespace ui {

// A value as a list shows it: with the column's mask in the module's notation, or else as the
// field's text. Null is empty.
QString formatValue(const QVariant& value, db::FieldType type, const QString& mask = {});

} // namespace ui
