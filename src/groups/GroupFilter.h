#pragma once

#include <QString>

namespace groups {

// The filters of a family-and-group list: by status and by the kind of material the group has.
enum class GroupActivity { Active, Inactive, All };
enum class GroupMaterial { MaterialsAndServices, Products, All };

// The families and groups the filters let through, in family and group order: CODIGO_FAMILIA,
// NOME_FAMILIA, CODIGO_GRUPO, NOME_GRUPO. Binds :ATIVO (activityParam). A group without a status
// counts as active.
QString familyGroupList(GroupMaterial material);
double activityParam(GroupActivity activity);

} // namespace groups
