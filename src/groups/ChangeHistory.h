#pragma once

#include "db/WriteRecorder.h"
#include "groups/PermissionGrants.h"

#include <functional>

namespace groups {

// Records in the groups' change history every row a dataset writes to a group table through
// its description, inside the same unit of work, while it is the connection's recorder (the
// group browse installs one for its life). Nothing when the database keeps no history.
class ChangeHistory : public db::WriteRecorder {
public:
    // owner: the group of the rows that name none (the group being edited).
    explicit ChangeHistory(std::function<GroupPair()> owner) : m_owner(std::move(owner)) {}

    void written(db::Connection& connection, const std::vector<db::RowWrite>& rows) override;

private:
    std::function<GroupPair()> m_owner;
};

} // namespace groups
