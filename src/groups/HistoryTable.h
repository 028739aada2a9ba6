#pragma once

#include "groups/HistoryEntries.h"

#include <QVariant>
#include <vector>

namespace db {
class Connection;
class Param;
}

namespace groups {

// The table of the groups' change history in the host database (VALNA_MAT.GRUPO_HISTORICO):
// whether there is one, and the writing of its rows. The database fills the user, the time
// and, unless a save brings its own, the save id, one per transaction.
class HistoryTable {
public:
    // Whether the database keeps the history: an older installation has no table for it, and
    // then nothing is recorded and nothing offers to show it. Found by detect (at DBSync), or by
    // the first question after forget (the module released).
    static bool available(db::Connection& connection);
    static void detect(db::Connection& connection);
    static void forget();

    // Adds one entry: :ID_GRAVACAO (the save's id, see newSave), :CODIGO_FAMILIA, :CODIGO_GRUPO,
    // :TABELA, :CHAVE, :COLUNA, :VALOR_ANTERIOR, :VALOR_NOVO.
    static const QString kInsert;
    static std::vector<db::Param> params(const HistoryEntry& entry, const QVariant& save);

    // Writes the entries on the connection, pipelined in few round trips, inside the unit of
    // work open there. save: the id shared by them (see newSave); by default the transaction's.
    static void write(db::Connection& connection, const std::vector<HistoryEntry>& entries,
                      const QVariant& save = {});
    // The id of one save made of several units of work (a copy to many groups, each on its own).
    static QVariant newSave(db::Connection& connection);
    // The id of the save the transaction open on the connection is, the same for all it writes.
    static QVariant currentSave(db::Connection& connection);
};

} // namespace groups
