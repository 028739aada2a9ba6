#pragma once

#include "integration/HttpClient.h"

#include <QStringList>
#include <QVariant>
#include <memory>

namespace db {
class Connection;
}

namespace integration {
class OutboxWatch;
class ServiceLink;
}

namespace groups {

// Small routines the group screens share.

// Whether a setting of the host's configuration equals a number; a null or missing setting
// equals none.
bool configEquals(const QString& field, double value);

// The next group code of a family as the given statement computes it (its parameter :family is
// bound as a number); null when the family has no groups yet.
QVariant nextGroupCode(db::Connection& connection, const QStringList& sql, const QVariant& family);

// The outside service as the group screens reach it: the module's link for the session's
// parameters, with the role password and the signing secret of the module's settings.
std::shared_ptr<integration::ServiceLink> serviceLink(const db::Connection& dataBase);

// How a window waits for the service: the exchange runs aside while the window keeps painting,
// under "Publicando… <service>", and the user may give the wait up.
integration::ExchangeWait waitAside();

// The module's deliverer of the documents saves queue for an API that delivers later: a watch
// with a link of its own (the session's parameters, the module's settings, read when it first
// delivers). When an API of the database delivers later, its thread starts at once and delivers
// what is due then and every minute; otherwise it starts only when a save queued a document. A
// database without the column entrega_posterior has no API that delivers later.
std::unique_ptr<integration::OutboxWatch> outboxWatch(db::Connection& dataBase);

} // namespace groups
