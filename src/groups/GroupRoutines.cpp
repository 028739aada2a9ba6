#include "groups/GroupRoutines.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "integration/OutboxWatch.h"
#include "integration/ServiceLink.h"
#include "runtime/Services.h"
#include "runtime/SharedRoutines.h"
#include "settings/ModuleSettings.h"
#include "ui/Ui.h"

#include <QCoreApplication>

namespace groups {
namespace {

// Whether an API of the database delivers later. An installation older than the queued
// documents has no column for it: none does.
bool anApiDeliversLater(db::Connection& dataBase)
{
    db::Query later(dataBase);
    later.setSql({QStringLiteral("SELECT 1 FROM VALNA_MAT.integracao_api WHERE entrega_posterior = 1")});
    try {
        later.open();
    } catch (const db::DbError& e) {
        if (e.sqlState() != QLatin1String("42703"))   // undefined column
            throw;
        return false;
    }
    return !later.isEmpty();
}

} // namespace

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
    // The link is made on the watch's thread, when a round first needs it: the role password
    // is asked for only by a module that delivers.
    auto makeLink = [params = dataBase.params()] {
        return std::make_shared<integration::ServiceLink>(params, settings::rolePassword(), settings::webhookSecret());
    };
    using namespace std::chrono_literals;
    const bool periodic = anApiDeliversLater(dataBase);
    auto watch = std::make_unique<integration::OutboxWatch>(std::move(makeLink), periodic ? 60'000ms : 0ms);
    if (periodic)
        watch->nudge();
    return watch;
}

} // namespace groups
