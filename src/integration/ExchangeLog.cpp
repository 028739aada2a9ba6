#include "integration/ExchangeLog.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "integration/TextCut.h"

#include <QDateTime>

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

void bindPendingOfKey(db::Query& q, double idRecurso, double novoId, const LogRow& row)
{
    q.paramByName(QStringLiteral("id_integracao_recurso")).setAsFloat(idRecurso);
    q.paramByName(QStringLiteral("id_integracao_log")).setAsFloat(novoId);
    q.paramByName(QStringLiteral("identificador")).setAsString(row.word);
    q.paramByName(QStringLiteral("chave")).setAsString(row.key);
}

} // namespace

ExchangeLog::ExchangeLog(db::Connection& session) : m_session(session) {}

std::optional<double> ExchangeLog::resource(const QString& nomeRecurso, const QString& servico)
{
    db::Query q(m_session);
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
    const QDateTime agora = QDateTime::currentDateTime();
    try {
        db::Transaction transacao(m_session);

        db::Query pendentes(m_session);
        pendentes.setSql(QStringList{QStringLiteral("SELECT id_integracao_log FROM VALNA_MAT.integracao_log")}
                         + kPendingOfKey);
        bindPendingOfKey(pendentes, idRecurso, novoId, row);
        pendentes.open();
        const bool resolveuPendentes = !pendentes.isEmpty();
        pendentes.close();
        if (resolveuPendentes) {
            db::Query resolve(m_session);
            resolve.setSql(QStringList{QStringLiteral("UPDATE VALNA_MAT.integracao_log"),
                                       QStringLiteral("   SET id_resolve_integracao = :id_integracao_log,"
                                                      " resolve_integracao = 0")}
                           + kPendingOfKey);
            bindPendingOfKey(resolve, idRecurso, novoId, row);
            resolve.execSql();
        }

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
        insere.paramByName(QStringLiteral("json_retorno")).setAsString(cutText(row.answer, kLogTextLimit));
        insere.paramByName(QStringLiteral("mensagem_retorno"))
            .setAsString(cutText(row.message.isEmpty() ? row.answer : row.message, kLogTextLimit));
        insere.paramByName(QStringLiteral("resolve_integracao")).setAsFloat(row.status.pending ? 1 : 0);
        insere.execSql();

        if (!resolveuPendentes) {
            db::Query ponteiro(m_session);
            ponteiro.setSql({
                QStringLiteral("UPDATE VALNA_MAT.integracao_recurso"),
                QStringLiteral("   SET ponteiro_integracao = :ponteiro_integracao, ultima_mensagem = :ultima_mensagem"),
                QStringLiteral(" WHERE id_integracao_recurso = :id_integracao_recurso"),
            });
            ponteiro.paramByName(QStringLiteral("ponteiro_integracao")).setAsDateTime(agora);
            ponteiro.paramByName(QStringLiteral("ultima_mensagem")).setAsString(row.status.lastMessage);
            ponteiro.paramByName(QStringLiteral("id_integracao_recurso")).setAsFloat(idRecurso);
            ponteiro.execSql();
        }
        transacao.commit();
    } catch (const std::exception&) {
        // Nothing of this exchange was written; the error stays here (see above).
    }
}

} // namespace integration
