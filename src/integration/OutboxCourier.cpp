/*
 * Takes queued documents from the log one at a time, sends each through TConexao and stores its
 * outcome. deliverDue and deliverKey are loops around deliverOne, which picks and locks a row,
 * looks up its destination, makes the exchange and commits, all in one transaction on the link's
 * session. Both loops stop at the first document not delivered. An empty result from deliverOne
 * means that no row was picked or that the give-up flag was set.
 */
#include "integration/OutboxCourier.h"

#include "core/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "integration/ExchangeLog.h"
#include "integration/ExchangeStatus.h"
#include "integration/JsonText.h"
#include "integration/ServiceLink.h"
#include "integration/TConexao.h"

#include <QCoreApplication>

namespace integration {

// Which queued rows a pick may take: the due ones, or every one of a resource and key.
struct OutboxCourier::Filter {
    // Unset for a pick of the due rows; key counts only when this is set.
    std::optional<double> resource;
    QString key;
};

OutboxCourier::OutboxCourier(std::shared_ptr<ServiceLink> link) : m_link(std::move(link)) {}

OutboxCourier::~OutboxCourier() = default;

int OutboxCourier::deliverDue(const std::function<bool()>& stop, const std::function<void(const Attempt&)>& told)
{
    int delivered = 0;
    // stop is asked before each pick, so by itself it does not cut short a delivery under way.
    while (!(stop && stop())) {
        const std::optional<Attempt> attempt = deliverOne({});
        if (!attempt)
            break;
        // deliverOne has committed by now, so the outcome told here is already stored.
        if (told)
            told(*attempt);
        if (!attempt->delivered)
            break;
        ++delivered;
    }
    return delivered;
}

std::optional<QString> OutboxCourier::deliverKey(double resource, const QString& key)
{
    while (const std::optional<Attempt> attempt = deliverOne({resource, key})) {
        if (!attempt->delivered)
            return attempt->detail;
    }
    // Nothing more to pick: none is left, or the oldest is in another deliverer's hands.
    db::Query left(m_link->session());
    left.setSql({QStringLiteral("SELECT 1 FROM VALNA_MAT.integracao_log l"),
                 QStringLiteral(" WHERE ") + queuedRow(QStringLiteral("l")),
                 QStringLiteral("   AND l.id_integracao_recurso = :recurso AND l.chave = :chave")});
    left.paramByName(QStringLiteral("recurso")).setAsFloat(resource);
    left.paramByName(QStringLiteral("chave")).setAsString(key);
    left.open();
    if (left.isEmpty())
        return std::nullopt;
    return QCoreApplication::translate("integration::OutboxCourier", "o documento está sendo entregue por outra estação");
}

std::optional<OutboxCourier::Attempt> OutboxCourier::deliverOne(const Filter& filter)
{
    db::Connection& session = m_link->session();
    db::Transaction transacao(session);

    // The oldest queued row of its resource and key that no one else holds.
    QStringList sql = {
        QStringLiteral("SELECT l.id_integracao_log, l.id_integracao_recurso, l.identificador, l.chave,"),
        QStringLiteral("       l.json_envio, l.tentativas"),
        QStringLiteral("  FROM VALNA_MAT.integracao_log l"),
        QStringLiteral(" WHERE ") + queuedRow(QStringLiteral("l")),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM VALNA_MAT.integracao_log o"),
        QStringLiteral("                    WHERE o.id_integracao_recurso = l.id_integracao_recurso"),
        QStringLiteral("                      AND o.chave = l.chave AND ") + queuedRow(QStringLiteral("o")),
        QStringLiteral("                      AND o.id_integracao_log < l.id_integracao_log)"),
    };
    // A named key is taken even if its next attempt lies ahead or its attempts are exhausted; the
    // general pick demands a due time and attempts left.
    if (filter.resource)
        sql << QStringLiteral("   AND l.id_integracao_recurso = :recurso AND l.chave = :chave");
    else
        sql << QStringLiteral("   AND l.proxima_tentativa <= SYSDATE AND NOT ") + exhaustedRow(QStringLiteral("l"));
    // A row locked by another session is skipped without waiting. The NOT EXISTS above still sees
    // it as queued, so a newer row of the same key is not taken in its place.
    sql << QStringLiteral("   AND ROWNUM <= 1") << QStringLiteral(" ORDER BY l.id_integracao_log")
        << QStringLiteral(" FOR UPDATE SKIP LOCKED");
    db::Query pick(session);
    pick.setFewRows(true);
    pick.setSql(sql);
    if (filter.resource) {
        pick.paramByName(QStringLiteral("recurso")).setAsFloat(*filter.resource);
        pick.paramByName(QStringLiteral("chave")).setAsString(filter.key);
    }
    pick.open();
    if (pick.isEmpty())
        return std::nullopt;
    // Counts the attempt about to be made: with 2 stored, this is the third.
    const TConexao::QueuedRow row{pick.fieldByName(QStringLiteral("id_integracao_log")).asFloat(),
                                  pick.fieldByName(QStringLiteral("id_integracao_recurso")).asFloat(),
                                  int(pick.fieldByName(QStringLiteral("tentativas")).asFloat()) + 1};
    const QString word = pick.fieldByName(QStringLiteral("identificador")).asString();
    Attempt attempt{row.id, pick.fieldByName(QStringLiteral("chave")).asString(), false, {}};
    const QString enviado = pick.fieldByName(QStringLiteral("json_envio")).asString();
    const Json documento = Json::parse(enviado.toStdString(), nullptr, false);
    // The row lock belongs to the transaction, not to the cursor, so closing the query keeps it.
    pick.close();

    db::Query destino(session);
    destino.setFewRows(true);
    destino.setSql({QStringLiteral("SELECT ia.nome, ir.stored_procedure"),
                    QStringLiteral("  FROM VALNA_MAT.integracao_recurso ir, VALNA_MAT.integracao_api ia"),
                    QStringLiteral(" WHERE ia.id_integracao_api = ir.id_integracao_api"),
                    QStringLiteral("   AND ir.id_integracao_recurso = :recurso")});
    destino.paramByName(QStringLiteral("recurso")).setAsFloat(row.resource);
    destino.open();
    const QString api = destino.fieldByName(QStringLiteral("nome")).asString();
    const QString servico = destino.fieldByName(QStringLiteral("stored_procedure")).asString();
    destino.close();

    TConexao conexao(session, *m_link);
    // A wait that was set takes precedence, and the give-up flag is then not passed to the
    // exchange. With the flag alone, the exchange runs on this thread and watches it.
    if (m_wait)
        conexao.setWait(m_wait);
    else if (m_giveUp)
        conexao.setWait([flag = m_giveUp](const QString&, const auto& exchange) { exchange(*flag); });
    conexao.deliverQueued(row);
    int status = 0;
    // An exception becomes the attempt's detail, so the steps below still record the outcome and
    // commit it.
    try {
        // The row keeps the log word, so the letter is derived back from it: "ALTERAÇÃO" gives
        // "U", an unknown word "P".
        attempt.detail = conexao.RequestJson(api, QStringLiteral("I"), servico, attempt.key, documento, status,
                                             letterOfWord(word), QStringLiteral("N"));
    } catch (const std::exception& e) {
        attempt.detail = core::errorText(e);
    }
    // Given up on the way (the program stops): the row stays as it was, for the next one.
    if (m_giveUp && *m_giveUp)
        return std::nullopt;
    attempt.delivered = conexao.accepted();
    // Skipped when the exchange has already written its outcome to the row. Code 404 falls in
    // fromCode's range of 300 to 414, which makes the status pending.
    if (!conexao.queuedOutcomeWritten()) {
        // Nothing was exchanged (no URL any more): the attempt still counts, so that the row
        // waits its turn instead of being picked again at once.
        ExchangeLog(session).settleQueued(row.resource, row.id, row.attempt,
                                          {word, attempt.key, ExchangeStatus::fromCode(404), enviado,
                                           attempt.detail, attempt.detail});
    }
    // Stores the outcome and frees the row in one step. Committing before the exchange would let
    // another deliverer send the same document meanwhile.
    transacao.commit();
    // After a success this holds what RequestJson returned, while Attempt promises a detail only
    // for failures.
    if (attempt.delivered)
        attempt.detail.clear();
    return attempt;
}

} // namespace integration
