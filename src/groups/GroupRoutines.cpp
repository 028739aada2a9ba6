#include "groups/GroupRoutines.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "runtime/Services.h"
#include "runtime/SharedRoutines.h"
#include "settings/ModuleSettings.h"
#include "ui/Ui.h"

#include <QCoreApplication>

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

std::shared_ptr<integration::ServiceLink> serviceLink(const db::Connection& dataBase)
{
    return runtime::Services::serviceLink(dataBase.params(), settings::rolePassword(), settings::webhookSecret());
}

integration::ExchangeWait waitAside()
{
    return [](const QString& service, const ui::Ui::Work& exchange) {
        ui::current().runAside(QCoreApplication::translate("groups::GroupRoutines", "Publicando… %1").arg(service),
                               exchange);
    };
}

} // namespace groups
