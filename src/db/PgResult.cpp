#include "db/PgResult.h"

#include <QStringList>

namespace db {

DbError resultError(const PGresult* r)
{
    // libpq's verbose layout, built from the fields with fixed English labels: libpq would
    // translate the labels to the client's language, and the host's error function reads them.
    const auto field = [r](int code) {
        const char* v = PQresultErrorField(r, code);
        return QString::fromUtf8(v ? v : "").trimmed();
    };
    QString state = field(PG_DIAG_SQLSTATE);
    if (state.isEmpty())
        state = QStringLiteral("XX000");
    QString severity = field(PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity.isEmpty())
        severity = QStringLiteral("ERROR");
    QString primary = field(PG_DIAG_MESSAGE_PRIMARY);
    if (primary.isEmpty())
        primary = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();

    QStringList lines{severity + QStringLiteral(":  ") + state + QStringLiteral(": ") + primary};
    static const std::pair<int, const char*> labels[] = {
        {PG_DIAG_MESSAGE_DETAIL, "DETAIL"},       {PG_DIAG_MESSAGE_HINT, "HINT"},
        {PG_DIAG_CONTEXT, "CONTEXT"},             {PG_DIAG_SCHEMA_NAME, "SCHEMA NAME"},
        {PG_DIAG_TABLE_NAME, "TABLE NAME"},       {PG_DIAG_COLUMN_NAME, "COLUMN NAME"},
        {PG_DIAG_DATATYPE_NAME, "DATATYPE NAME"}, {PG_DIAG_CONSTRAINT_NAME, "CONSTRAINT NAME"},
    };
    for (const auto& [code, label] : labels) {
        const QString value = field(code);
        if (!value.isEmpty())
            lines << QString::fromLatin1(label) + QStringLiteral(":  ") + value;
    }
    return DbError(state, lines.join(QLatin1Char('\n')));
}

DbError linkError(PGconn* c)
{
    QString msg = QString::fromUtf8(c ? PQerrorMessage(c) : "").trimmed();
    if (msg.isEmpty())
        msg = QStringLiteral("conexão com o servidor perdida");
    return DbError(QStringLiteral("08006"), QStringLiteral("ERROR:  08006: ") + msg);
}

void sendStatement(PGconn* c, const QByteArray& sql, const std::vector<EncodedParam>& params)
{
    std::vector<Oid> types;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const EncodedParam& p : params) {
        types.push_back(p.type);
        values.push_back(p.null ? nullptr : p.bytes.constData());
        lengths.push_back(int(p.bytes.size()));
        formats.push_back(p.format);
    }
    if (!PQsendQueryParams(c, sql.constData(), int(params.size()), types.data(), values.data(), lengths.data(),
                           formats.data(), 0))
        throw sessionError(c, "08006");
}

DbError sessionError(PGconn* c, const char* fallbackState)
{
    if (!c || PQstatus(c) == CONNECTION_BAD)
        return linkError(c);
    const QString state = QString::fromLatin1(fallbackState);
    return DbError(state, QStringLiteral("ERROR:  %1: %2").arg(state, QString::fromUtf8(PQerrorMessage(c)).trimmed()));
}

} // namespace db
