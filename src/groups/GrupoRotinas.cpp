/*
 * Compares a host setting with a number and reads a group code through the caller's statement.
 */
#include "groups/GrupoRotinas.h"

#include "db/Query.h"
#include "runtime/SharedRoutines.h"

bool ConfigIgual(const QString& campo, double valor)
{
    const QVariant v = RetornaConfig(campo);
    // Without the null test a missing setting would convert to 0 and equal a valor of 0.
    return !v.isNull() && v.toDouble() == valor;
}

QVariant ProximoCodigoGrupo(db::Connection& connection, const QStringList& sql, const QVariant& familia)
{
    db::Query q(connection);
    q.setSql(sql);
    q.paramByName(QStringLiteral("familia")).setAsFloat(familia.toDouble());
    q.open();
    // Only the first column of the first row is read.
    return q.isEmpty() ? QVariant() : q.field(0).value();
}
