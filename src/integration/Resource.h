#pragma once

#include <QString>
#include <QStringList>

namespace integration {

// One kind of record the module publishes to an outside service, described once: the API and
// the resource it is configured under, the statement that reads one record back (its
// parameters are the key's parts; its columns, under the names the service knows, make the
// document's "dados"), the column that is the document's id, and what is said when the record
// is not in the database.
struct Resource {
    QString api;
    QString name;
    QStringList select;
    QStringList keyParts;   // the statement's parameters, in the order a key is given
    QString documentId;
    QString notFound;
};

// The product groups: "Grupos" under "BrevimarWebhooks", by family and group code.
const Resource& groupResource();

} // namespace integration
