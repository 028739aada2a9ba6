/*
 * Prepares queries over the integration log and formats the documents it stores. Both select
 * functions close the query, replace its statement and bind its parameters, but leave the opening
 * to the caller. The state of a row is computed in SQL from one shared expression, whose labels
 * are bound as parameters.
 */
#include "groups/ExchangeList.h"

#include "db/Query.h"
#include "integration/ExchangeLog.h"
#include "integration/JsonText.h"

namespace groups {
namespace {

// The state of the row under "l", named by the bound labels. The filter by state compares the
// same expression, so that the list and its filter never disagree.
QString stateExpression()
{
    // The first matching WHEN wins, so the order ranks the states: a row that is exhausted is
    // named so even if it also meets the queued or pending test.
    const QString l = QStringLiteral("l");
    return QStringLiteral("CASE WHEN ") + integration::exhaustedRow(l) + QStringLiteral(" THEN :esgotada") +
           QStringLiteral(" WHEN ") + integration::queuedRow(l) + QStringLiteral(" OR ") + integration::pendingRow(l) +
           QStringLiteral(" THEN :pendente"
                          " WHEN l.resolve_integracao = 1 OR l.id_resolve_integracao IS NOT NULL THEN :resolvida"
                          " ELSE :enviada END");
}

// The label the filter's state is named by; null for any state.
const QString* stateLabel(ExchangeFilter::State state, const StateNames& names)
{
    // The result points into names, which must outlive its use.
    switch (state) {
    case ExchangeFilter::State::Pending: return &names.pending;
    case ExchangeFilter::State::Resolved: return &names.resolved;
    case ExchangeFilter::State::Sent: return &names.sent;
    case ExchangeFilter::State::Exhausted: return &names.exhausted;
    case ExchangeFilter::State::Any: break;
    }
    return nullptr;
}

void bindText(db::Query& q, const char* name, const QString& value)
{
    q.paramByName(QString::fromLatin1(name)).setAsString(value);
}

void bindDay(db::Query& q, const char* name, const QDate& day)
{
    q.paramByName(QString::fromLatin1(name)).setAsDateTime(day.startOfDay());
}

} // namespace

void selectExchanges(db::Query& q, const ExchangeFilter& filter, const StateNames& names)
{
    // The inner join leaves out log rows without a matching resource. WHERE 1 = 1 lets each
    // optional condition below start with AND.
    QStringList sql = {
        QStringLiteral("SELECT l.id_integracao_log, l.timestamp_log, l.usuario, r.nome_recurso, l.identificador, l.chave,"),
        QStringLiteral("       l.situacao, ") + stateExpression() + QStringLiteral(" estado"),
        QStringLiteral("  FROM VALNA_MAT.integracao_log l"),
        QStringLiteral("  JOIN VALNA_MAT.integracao_recurso r ON r.id_integracao_recurso = l.id_integracao_recurso"),
        QStringLiteral(" WHERE 1 = 1"),
    };
    const QString* estado = stateLabel(filter.state, names);
    if (estado)
        sql << QStringLiteral("   AND ") + stateExpression() + QStringLiteral(" = :estado");
    if (filter.from.isValid())
        sql << QStringLiteral("   AND l.timestamp_log >= :de");
    // The end is exclusive and bound to the day after filter.to: for 10 March it is 11 March at
    // 00:00, so a row of 10 March at 23:59 is still listed.
    if (filter.to.isValid())
        sql << QStringLiteral("   AND l.timestamp_log < :ate");
    if (!filter.key.isEmpty())
        sql << QStringLiteral("   AND l.chave = :chave");
    sql << QStringLiteral(" ORDER BY l.id_integracao_log DESC");
    q.close();
    q.setSql(sql);
    // The column ESTADO uses these four labels whatever the filter. The parameters after them
    // exist only when their condition was added above, so each pair of tests must stay the same.
    bindText(q, "pendente", names.pending);
    bindText(q, "resolvida", names.resolved);
    bindText(q, "enviada", names.sent);
    bindText(q, "esgotada", names.exhausted);
    if (estado)
        bindText(q, "estado", *estado);
    if (filter.from.isValid())
        bindDay(q, "de", filter.from);
    if (filter.to.isValid())
        bindDay(q, "ate", filter.to.addDays(1));
    if (!filter.key.isEmpty())
        bindText(q, "chave", filter.key);
}

void selectDocuments(db::Query& q, double exchangeId)
{
    q.close();
    q.setSql({QStringLiteral("SELECT json_envio, json_retorno, mensagem_retorno FROM VALNA_MAT.integracao_log"),
              QStringLiteral(" WHERE id_integracao_log = :id")});
    q.paramByName(QStringLiteral("id")).setAsFloat(exchangeId);
}

QString readableDocument(const QString& text)
{
    // Parsed keeping the order of the keys, as the document was written.
    const integration::Json doc = integration::Json::parse(text.toStdString(), nullptr, false);
    // Parsing without exceptions gives a discarded value on bad input. A bare scalar such as 42 is
    // valid JSON but is also returned untouched; only objects and arrays are indented.
    if (doc.is_discarded() || !doc.is_structured())
        return text;
    return QString::fromStdString(doc.dump(2));
}

} // namespace groups
