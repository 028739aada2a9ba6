/*
 * Keeps the record of exchanges with outside services and of documents still waiting to be
 * delivered. A finished exchange goes through write, which handles its own transaction and
 * swallows errors. A document for later goes through queue and then settleQueued once per attempt;
 * both work in the caller's transaction and let errors out. The two paths share the step that
 * resolves earlier pending rows of the same key and the one that updates the resource. Row ids
 * give the order: "earlier" means a smaller id, not an older timestamp.
 */
#include "integration/ExchangeLog.h"

#include "db/Connection.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "integration/TextCut.h"

#include <QDateTime>
#include <algorithm>

namespace integration {
namespace {

// Conditions of the pending rows a new row of the same resource, word and key resolves.
const QStringList kPendingOfKey = {
    QStringLiteral(" WHERE id_integracao_recurso = :id_integracao_recurso"),
    QStringLiteral("   AND id_integracao_log < :id_integracao_log"),
    QStringLiteral("   AND identificador = :identificador"),
    QStringLiteral("   AND resolve_integracao = 1"),
    QStringLiteral("   AND chave = :chave"),
};

// Serves both the SELECT and the UPDATE of resolveEarlier. In the UPDATE the name
// id_integracao_log occurs twice, as the resolving row and as the upper bound, and the one value
// is meant for both.
void bindPendingOfKey(db::Query& q, double idRecurso, double novoId, const LogRow& row)
{
    q.paramByName(QStringLiteral("id_integracao_recurso")).setAsFloat(idRecurso);
    q.paramByName(QStringLiteral("id_integracao_log")).setAsFloat(novoId);
    q.paramByName(QStringLiteral("identificador")).setAsString(row.word);
    q.paramByName(QStringLiteral("chave")).setAsString(row.key);
}

// Without a message of its own, the row repeats the answer as its message, so mensagem_retorno
// still tells what came back.
void bindAnswer(db::Query& q, const LogRow& row)
{
    q.paramByName(QStringLiteral("json_retorno")).setAsString(cutText(row.answer, kLogTextLimit));
    q.paramByName(QStringLiteral("mensagem_retorno"))
        .setAsString(cutText(row.message.isEmpty() ? row.answer : row.message, kLogTextLimit));
}

} // namespace

// The flag alone is not enough: if rows 10 and 12 share resource, word and key, row 10 does not
// count as pending even while its flag is 1, because 12 is the newest. A null key equals nothing
// in SQL, so a row without one never meets the condition.
QString pendingRow(const QString& row)
{
    return QStringLiteral("(%1.resolve_integracao = 1"
                          " AND %1.id_integracao_log = (SELECT MAX(n.id_integracao_log) FROM VALNA_MAT.integracao_log n"
                          " WHERE n.id_integracao_recurso = %1.id_integracao_recurso"
                          " AND n.identificador = %1.identificador AND n.chave = %1.chave))")
        .arg(row);
}

// tentativas tells the two kinds of row apart: queue starts it at 0, while the INSERT in write
// does not set it. A change that fills it for ordinary exchanges would make them look queued.
QString queuedRow(const QString& row)
{
    return QStringLiteral("(%1.tentativas IS NOT NULL AND %1.resolve_integracao = 1)").arg(row);
}

// The day runs from the moment of queueing, because settleQueued leaves timestamp_log untouched on
// each attempt.
QString exhaustedRow(const QString& row)
{
    return QStringLiteral("(%1 AND %2.timestamp_log < SYSDATE - INTERVAL '1' DAY)").arg(queuedRow(row), row);
}

int retryDelaySeconds(int attempt)
{
    // Attempt 1 waits 60 seconds, attempt 2 waits 120 and attempt 9 waits 15360. Attempt 10 would
    // double to 30720 and is held at 21600. The loop stops once the limit is reached, so a large
    // attempt number cannot overflow the int. Zero or less gives 60.
    constexpr int kFirst = 60, kLongest = 6 * 60 * 60;
    int delay = kFirst;
    for (int i = 1; i < attempt && delay < kLongest; ++i)
        delay *= 2;
    return std::min(delay, kLongest);
}

ExchangeLog::ExchangeLog(db::Connection& session) : m_session(session) {}

std::optional<double> ExchangeLog::resource(const QString& nomeRecurso, const QString& servico)
{
    db::Query q(m_session);
    q.setFewRows(true);
    // The service name may be any part of stored_procedure, in any case, while the resource name
    // must match whole apart from case. ROWNUM keeps at most one match.
    q.setSql({
        QStringLiteral("SELECT id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure,"),
        QStringLiteral("       frequencia, id_job, ponteiro_integracao, ultima_mensagem, resolve_automatico"),
        QStringLiteral("  FROM VALNA_MAT.integracao_recurso"),
        QStringLiteral(" WHERE upper(nome_recurso) = upper(:nome_recurso)"),
        QStringLiteral("   AND upper(stored_procedure) LIKE '%' || upper(:stored_procedure) || '%'"),
        QStringLiteral("   AND ROWNUM <= 1"),
    });
    q.paramByName(QStringLiteral("nome_recurso")).setAsString(nomeRecurso);
    q.paramByName(QStringLiteral("stored_procedure")).setAsString(servico.toUpper());
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.fieldByName(QStringLiteral("id_integracao_recurso")).asFloat();
}

void ExchangeLog::write(double idRecurso, double novoId, const LogRow& row)
{
    // Taken once, so the log row and the resource record carry the same time.
    const QDateTime agora = QDateTime::currentDateTime();
    try {
        // Declared inside the try, so the transaction object is destroyed before the handler runs;
        // an exception before commit() leaves the work uncommitted.
        db::Transaction transacao(m_session);
        // Passing false includes queued rows: a direct exchange of the same key also resolves
        // documents still waiting, which then no longer meet queuedRow.
        const bool resolveuPendentes = resolveEarlier(idRecurso, novoId, row, false);

        db::Query insere(m_session);
        insere.setSql({
            QStringLiteral("INSERT INTO VALNA_MAT.integracao_log"),
            QStringLiteral("  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave,"),
            QStringLiteral("   situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)"),
            QStringLiteral("VALUES (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador,"),
            QStringLiteral("   :chave, :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao)"),
        });
        insere.paramByName(QStringLiteral("id_integracao_log")).setAsFloat(novoId);
        insere.paramByName(QStringLiteral("id_integracao_recurso")).setAsFloat(idRecurso);
        insere.paramByName(QStringLiteral("timestamp_log")).setAsDateTime(agora);
        insere.paramByName(QStringLiteral("identificador")).setAsString(row.word);
        insere.paramByName(QStringLiteral("chave")).setAsString(row.key);
        insere.paramByName(QStringLiteral("situacao")).setAsString(row.status.situation);
        insere.paramByName(QStringLiteral("json_envio")).setAsString(row.sent);
        bindAnswer(insere, row);
        insere.paramByName(QStringLiteral("resolve_integracao")).setAsFloat(row.status.pending ? 1 : 0);
        insere.execSql();

        // When earlier rows were resolved, the resource keeps the time and message it already had.
        if (!resolveuPendentes)
            markResource(idRecurso, agora, row.status);
        transacao.commit();
    } catch (const std::exception&) {
        // Nothing of this exchange was written; the error stays here (see above).
    }
}

// Only the word, key, situation and sent text of the row are used. The pending flag is written as
// 1 whatever row.status.pending says, and the answer columns stay unset until settleQueued.
// Earlier rows of the key are not resolved here but on delivery.
void ExchangeLog::queue(double idRecurso, const LogRow& row)
{
    db::Param recurso(QStringLiteral("id_integracao_recurso")), identificador(QStringLiteral("identificador")),
        chave(QStringLiteral("chave")), situacao(QStringLiteral("situacao")), envio(QStringLiteral("json_envio"));
    recurso.setAsFloat(idRecurso);
    identificador.setAsString(row.word);
    chave.setAsString(row.key);
    situacao.setAsString(row.status.situation);
    envio.setAsString(row.sent);
    // Last in the save's transaction, in its commit's round trip.
    m_session.executeAtCommit(
        QStringLiteral("INSERT INTO VALNA_MAT.integracao_log"
                       "  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave,"
                       "   situacao, json_envio, resolve_integracao, tentativas, proxima_tentativa)"
                       " VALUES (VALNA_MAT.sq_integracao_log.NEXTVAL, :id_integracao_recurso, SYSDATE, :identificador,"
                       "   :chave, :situacao, :json_envio, 1, 0, SYSDATE)"),
        {&recurso, &identificador, &chave, &situacao, &envio});
}

void ExchangeLog::settleQueued(double idRecurso, double id, int attempt, const LogRow& row)
{
    db::Query atualiza(m_session);
    // The text depends on the outcome: a row still pending gets a new due time, a delivered one
    // has it cleared so that none is left. The parameter espera exists only in the first form,
    // which is why it is bound under the same condition below.
    atualiza.setSql({
        QStringLiteral("UPDATE VALNA_MAT.integracao_log"),
        QStringLiteral("   SET situacao = :situacao, json_retorno = :json_retorno, mensagem_retorno = :mensagem_retorno,"),
        QStringLiteral("       resolve_integracao = :resolve_integracao, tentativas = :tentativas,"),
        row.status.pending ? QStringLiteral("       proxima_tentativa = SYSDATE + :espera * INTERVAL '1' SECOND")
                           : QStringLiteral("       proxima_tentativa = NULL"),
        QStringLiteral(" WHERE id_integracao_log = :id_integracao_log"),
    });
    atualiza.paramByName(QStringLiteral("situacao")).setAsString(row.status.situation);
    bindAnswer(atualiza, row);
    atualiza.paramByName(QStringLiteral("resolve_integracao")).setAsFloat(row.status.pending ? 1 : 0);
    atualiza.paramByName(QStringLiteral("tentativas")).setAsFloat(attempt);
    if (row.status.pending)
        atualiza.paramByName(QStringLiteral("espera")).setAsFloat(retryDelaySeconds(attempt));
    atualiza.paramByName(QStringLiteral("id_integracao_log")).setAsFloat(id);
    atualiza.execSql();   // the row is the caller's, held under its lock
    // While the row is still pending, the first test stops here and neither earlier rows nor the
    // resource change. Once it is delivered, passing true leaves other queued rows of the key
    // alone: delivering row 7 does not mark a queued row 5 as resolved, so that document still
    // gets its own delivery.
    if (!row.status.pending && !resolveEarlier(idRecurso, id, row, true))
        markResource(idRecurso, QDateTime::currentDateTime(), row.status);
}

bool ExchangeLog::resolveEarlier(double idRecurso, double novoId, const LogRow& row, bool onlyExchanged)
{
    // One condition serves both statements, so the rows looked for and the rows updated are chosen
    // alike. tentativas IS NULL leaves out the queued ones.
    const QStringList condicao = onlyExchanged ? kPendingOfKey + QStringList{QStringLiteral("   AND tentativas IS NULL")}
                                               : kPendingOfKey;
    db::Query pendentes(m_session);
    pendentes.setFewRows(true);
    pendentes.setSql(QStringList{QStringLiteral("SELECT id_integracao_log FROM VALNA_MAT.integracao_log")} + condicao);
    bindPendingOfKey(pendentes, idRecurso, novoId, row);
    pendentes.open();
    // Only whether a row exists matters. The answer is kept before the query is closed, and the
    // UPDATE is skipped when there is nothing to resolve.
    const bool havia = !pendentes.isEmpty();
    pendentes.close();
    if (havia) {
        db::Query resolve(m_session);
        // Each resolved row keeps the id of the row that resolved it, so the log can be followed
        // from an old failure to the exchange that replaced it.
        resolve.setSql(QStringList{QStringLiteral("UPDATE VALNA_MAT.integracao_log"),
                                   QStringLiteral("   SET id_resolve_integracao = :id_integracao_log,"
                                                  " resolve_integracao = 0")}
                       + condicao);
        bindPendingOfKey(resolve, idRecurso, novoId, row);
        resolve.execSql();
    }
    return havia;
}

// Each call overwrites the previous time and message, so the resource holds one exchange and no
// history. It does not commit: the change stands or falls with the transaction of write or of the
// caller of settleQueued.
void ExchangeLog::markResource(double idRecurso, const QDateTime& when, const ExchangeStatus& status)
{
    db::Query ponteiro(m_session);
    ponteiro.setSql({
        QStringLiteral("UPDATE VALNA_MAT.integracao_recurso"),
        QStringLiteral("   SET ponteiro_integracao = :ponteiro_integracao, ultima_mensagem = :ultima_mensagem"),
        QStringLiteral(" WHERE id_integracao_recurso = :id_integracao_recurso"),
    });
    ponteiro.paramByName(QStringLiteral("ponteiro_integracao")).setAsDateTime(when);
    ponteiro.paramByName(QStringLiteral("ultima_mensagem")).setAsString(status.lastMessage);
    ponteiro.paramByName(QStringLiteral("id_integracao_recurso")).setAsFloat(idRecurso);
    ponteiro.execSql();
}

} // namespace integration
