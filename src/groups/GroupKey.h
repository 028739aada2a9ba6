#pragma once

namespace db {
class Query;
}

namespace framework {
class DetailForm;
}

namespace groups {

struct GroupPair;

// What the lists of a group's children share: they hang off the group's key (CODIGO_FAMILIA,
// CODIGO_GRUPO), taken from the group's current record.

// Closes the list and opens it again for the group, the key bound as numbers to its
// parameters :CODIGO_FAMILIA and :CODIGO_GRUPO.
void reopenForGroup(db::Query& child, db::Query& group);
// Binds the group's key, as numbers, to the parameters of the same names.
void bindGroupKey(db::Query& query, db::Query& group);
// The group's key as its current record holds it (0 where it holds none).
GroupPair groupOf(db::Query& group);
// A new child row gets the group's key.
void copyGroupKey(db::Query& child, db::Query& group);
// A group not stored yet is saved (with its publication when due) and put back into edit
// state, so that its children can be written; the save's error stops the caller. A user
// without the update right stores it too (an insert).
void saveNewGroup(framework::DetailForm& form);
// The same for a record being inserted or changed (a group, an account record): its children
// refer to it as stored. A change is not stored for a user without the update right.
void saveRecordInEditing(framework::DetailForm& form);

} // namespace groups
