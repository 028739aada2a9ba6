#pragma once

#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
}

namespace groups {

// Small routines the group screens share.

// Whether a setting of the host's configuration equals a number; a null or missing setting
// equals none.
bool configEquals(const QString& field, double value);

// The next group code of a family as the given statement computes it (its parameter :family is
// bound as a number); null when the family has no groups yet.
QVariant nextGroupCode(db::Connection& connection, const QStringList& sql, const QVariant& family);

} // namespace groups
