#pragma once

#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
}

// Small routines the group screens share.

// Whether a setting of the host's configuration equals a number; a null or missing setting
// equals none.
bool ConfigIgual(const QString& campo, double valor);

// The next group code of a family as the given statement computes it (its parameter :familia is
// bound as a number); null when the family has no groups yet.
QVariant ProximoCodigoGrupo(db::Connection& connection, const QStringList& sql, const QVariant& familia);
