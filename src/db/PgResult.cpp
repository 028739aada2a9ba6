/*
 * Turns libpq failures into DbError and lays out parameters for libpq calls. resultError() reads
 * the fields of a failed result, while sessionError() and linkError() serve failures that come
 * without one. sendStatement() only sends, so its caller must still collect the results from the
 * connection.
 */
#include "db/PgResult.h"

namespace db {

DbError resultError(const PGresult* r)
{
    const auto field = [r](int code) {
        const char* v = PQresultErrorField(r, code);
        return QString::fromUtf8(v ? v : "").trimmed();
    };
    QString state = field(PG_DIAG_SQLSTATE);
    // Errors raised by libpq itself carry no SQLSTATE; the internal error class stands in for it.
    if (state.isEmpty())
        state = QStringLiteral("XX000");
    ServerText s;
    if (const QString severity = field(PG_DIAG_SEVERITY_NONLOCALIZED); !severity.isEmpty())
        s.severity = severity;
    s.primary = field(PG_DIAG_MESSAGE_PRIMARY);
    // Such errors may lack a primary field too, so the whole message is taken.
    if (s.primary.isEmpty())
        s.primary = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    s.detail = field(PG_DIAG_MESSAGE_DETAIL);
    s.hint = field(PG_DIAG_MESSAGE_HINT);
    s.context = field(PG_DIAG_CONTEXT);
    s.schema = field(PG_DIAG_SCHEMA_NAME);
    s.table = field(PG_DIAG_TABLE_NAME);
    s.column = field(PG_DIAG_COLUMN_NAME);
    s.datatype = field(PG_DIAG_DATATYPE_NAME);
    s.constraint = field(PG_DIAG_CONSTRAINT_NAME);
    return DbError(state, s);
}

DbError linkError(PGconn* c)
{
    QString msg = QString::fromUtf8(c ? PQerrorMessage(c) : "").trimmed();
    if (msg.isEmpty())
        msg = QStringLiteral("conexão com o servidor perdida");
    return DbError(QStringLiteral("08006"), msg);
}

ParamArrays::ParamArrays(const std::vector<EncodedParam>& params)
{
    for (const EncodedParam& p : params) {
        types.push_back(p.type);
        // A null pointer means SQL NULL to libpq, while an empty value still has a non-null
        // pointer. The pointers borrow the bytes of params, which must outlive the arrays.
        values.push_back(p.null ? nullptr : p.bytes.constData());
        lengths.push_back(int(p.bytes.size()));
        formats.push_back(p.format);
    }
}

void sendStatement(PGconn* c, const QByteArray& sql, const std::vector<EncodedParam>& params)
{
    const ParamArrays a(params);
    // The last argument, 0, asks for results in text format.
    if (!PQsendQueryParams(c, sql.constData(), a.count(), a.types.data(), a.values.data(), a.lengths.data(),
                           a.formats.data(), 0))
        throw sessionError(c, "08006");
}

DbError sessionError(PGconn* c, const char* fallbackState)
{
    if (!c || PQstatus(c) == CONNECTION_BAD)
        return linkError(c);
    return DbError(QString::fromLatin1(fallbackState), QString::fromUtf8(PQerrorMessage(c)).trimmed());
}

} // namespace db
