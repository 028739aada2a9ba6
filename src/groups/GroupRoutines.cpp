#include "groups/GroupRoutines.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "integration/OutboxWatch.h"
#include "integration/ServiceLink.h"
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

std::unique_ptr<integration::OutboxWatch> outboxWatch(db::Connection& dataBase)
{
    db::Query later(dataBase);
    later.setSql({QStringLiteral("SELECT 1 FROM VALNA_MAT.integracao_api WHERE entrega_posterior = 1")});
    later.open();
    const bool periodic = !later.isEmpty();
    later.close();

    auto makeLink = [params = dataBase.params(), password = settings::rolePassword(),
                     secret = settings::webhookSecret()] {
        return std::make_shared<integration::ServiceLink>(params, password, secret);
    };
    using namespace std::chrono_literals;
    auto watch = std::make_unique<integration::OutboxWatch>(std::move(makeLink), periodic ? 60'000ms : 0ms);
    if (periodic)
        watch->nudge();
    return watch;
}

} // namespace groups
