#include "groups/GroupRoutines.h"

#include "db/Query.h"
#include "runtime/SharedRoutines.h"

namespace groups {

bool configEquals(const QString& field, double value)
{
    const QVariant v = RetornaConfig(field);
    return !v.isNull() && v.toDouble() == value;
}

QVariant nextGroupCode(db::Connection& connection, const QStringList& sql, const QVariant& family)
{
    db::Query q(connection);
    q.setSql(sql);
    q.paramByName(QStringLiteral("familia")).setAsFloat(family.toDouble());
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

} // namespace groups
