#pragma once

#include "db/Field.h"
#include "db/TableWrites.h"

#include <QString>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace groups {

// The six permission flags a user gets on each group granted, in the order of the grant call.
struct PermissionFlags {
    bool autorizaRequisicao = false;
    bool confirmaCompra = false;
    bool requisitar = false;
    bool manutencao = false;
    bool permiteCompraDireta = false;
    bool solicitaCompra = false;
};

// One family and group of the permission list.
struct GroupPair {
    double codigoFamilia = 0;
    double codigoGrupo = 0;
};

// A user's permissions on a group as stored, the one description the users tab writes them by.
db::TableWrites userPermissionWrites();

// The grants and removals of one user's permissions over many groups, sent without a round
// trip each, all in one transaction: every pair or none (one save in the groups' history).
class PermissionGrants {
public:
    static const QString kAdicionaPermissao;   // the grant call, nine parameters
    static const QString kRemovePermissao;     // the removal of one pair

    // usuario: the login as typed; it is stored and compared in upper case, as logins are kept.
    PermissionGrants(db::Connection& connection, const QString& usuario, const PermissionFlags& flags);

    // Grants every pair of `grant`, then removes every pair of `remove`, and commits. A failure
    // undoes all of it (with whatever else the session had pending) and is thrown.
    // progress(done) follows the count.
    void run(const std::vector<GroupPair>& grant, const std::vector<GroupPair>& remove,
             const std::function<void(std::size_t)>& progress = {});

private:
    db::Connection& m_connection;
    QString m_usuario;
    PermissionFlags m_flags;
};

} // namespace groups
