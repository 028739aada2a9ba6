#include "db/ReadOnlyRun.h"

namespace db {

QByteArray ReadOnlyRun::begin() const { return on ? QByteArrayLiteral("BEGIN READ ONLY") : QByteArrayLiteral("BEGIN"); }

QList<QByteArray> ReadOnlyRun::settings(bool insideTransaction) const
{
    QList<QByteArray> out;
    if (!on)
        return out;
    // A subtransaction cannot be made read-write again from inside, nor a block that has run a
    // query: a function the statement calls cannot undo this.
    if (insideTransaction)
        out << QByteArrayLiteral("SET LOCAL transaction_read_only = on");
    if (const QByteArray limit = timeLimitSetting(); !limit.isEmpty())
        out << limit;
    return out;
}

QByteArray ReadOnlyRun::timeLimitSetting() const
{
    if (!on || timeLimit.count() <= 0)
        return {};
    return "SET LOCAL statement_timeout = " + QByteArray::number(qlonglong(timeLimit.count()));
}

} // namespace db
