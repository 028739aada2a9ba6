#pragma once

#include "groups/PermissionGrants.h"

#include <QDate>
#include <QString>

namespace db {
class Query;
}

namespace groups {

// What the history screen lists of one group.
struct HistoryFilter {
    GroupPair group;
    QDate from{};      // first day listed; any when null
    QDate to{};        // last day listed; any when null
    QString user{};    // the database user, without regard to case; any when empty
    // Also the groups deleted that had this key; by default only the group that has it now,
    // with its entries under its earlier keys.
    bool deletedGroups = false;
};

// Makes q list the group's history the filter lets through, saves newest first, each change a
// row: ID_GRAVACAO, DATA_HORA, USUARIO, PROGRAMA and ALTERACAO, the change as its reader reads it in the
// interface language ("Conta Estoque (Empresa 1): 1101 → 1102"; a row added or removed with
// its fields), tables and fields named by the captions of the forms. Every value is bound.
void selectHistory(db::Query& q, const HistoryFilter& filter);

} // namespace groups
