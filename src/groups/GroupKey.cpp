#include "groups/GroupKey.h"

#include "db/Query.h"
#include "framework/DetailForm.h"
#include "groups/PermissionGrants.h"

namespace groups {
namespace {

const char* const kGroupKeyColumns[] = {"CODIGO_FAMILIA", "CODIGO_GRUPO"};

// A user who may not change records stores nothing through the children of a stored one. A
// new one is stored, as its insert right allows: its children refer to it.
void saveAndEdit(framework::DetailForm& form)
{
    if (form.NO_Update && form.MainTable->state() != db::Query::State::Insert)
        return;
    form.Grava();
    form.MainTable->edit();
}

} // namespace

void bindGroupKey(db::Query& query, db::Query& group)
{
    for (const char* name : kGroupKeyColumns) {
        db::Param& p = query.paramByName(QString::fromLatin1(name));
        p.setDataType(db::FieldType::Float);
        p.setValue(group.fieldByName(QString::fromLatin1(name)).value());
    }
}

void reopenForGroup(db::Query& child, db::Query& group)
{
    child.close();
    bindGroupKey(child, group);
    child.open();
}

GroupPair groupOf(db::Query& group)
{
    if (!group.isActive() || group.isEmpty())
        return {};
    return {group.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asFloat(),
            group.fieldByName(QStringLiteral("CODIGO_GRUPO")).asFloat()};
}

void copyGroupKey(db::Query& child, db::Query& group)
{
    for (const char* name : kGroupKeyColumns)
        child.fieldByName(QString::fromLatin1(name)).setValue(group.fieldByName(QString::fromLatin1(name)).value());
}

void saveNewGroup(framework::DetailForm& form)
{
    if (form.MainTable->state() == db::Query::State::Insert)
        saveAndEdit(form);
}

void saveRecordInEditing(framework::DetailForm& form)
{
    const auto state = form.MainTable->state();
    if (state == db::Query::State::Insert || state == db::Query::State::Edit)
        saveAndEdit(form);
}

} // namespace groups
