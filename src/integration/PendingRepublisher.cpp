/*
 * Settles log chains that an outage left pending. The pending rows are copied out first, the group
 * resource's configuration is asked at most once for the whole run, and each row is then either
 * delivered from the queue or published again through TGrupo. The log is read on the link's
 * session and the groups on the connection given to the constructor. The restriction, the stop
 * test and the exchange wait are read during a run, so they must be set before it. A key that
 * cannot be settled gives an outcome with its reason, and the loop goes on.
 */
#include "integration/PendingRepublisher.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "integration/ExchangeLog.h"
#include "integration/ExchangeStatus.h"
#include "integration/JsonText.h"
#include "integration/OutboxCourier.h"
#include "integration/Resource.h"
#include "integration/ServiceLink.h"
#include "integration/TConexao.h"
#include "integration/TGrupo.h"

#include <algorithm>

namespace integration {
namespace {

// The newest row of each resource, word and key, when it is pending.
QStringList newestPending()
{
    // The text here only joins and sorts. Which rows count as pending or queued is decided by the
    // conditions that pendingRow and queuedRow build on alias l, so the alias must stay the same
    // in all of them.
    return {QStringLiteral("SELECT r.nome_recurso, l.identificador, l.chave, l.json_envio, l.id_integracao_recurso,"),
            QStringLiteral("       CASE WHEN ") + queuedRow(QStringLiteral("l")) + QStringLiteral(" THEN 1 ELSE 0 END na_fila"),
            QStringLiteral("  FROM VALNA_MAT.integracao_log l, VALNA_MAT.integracao_recurso r"),
            QStringLiteral(" WHERE r.id_integracao_recurso = l.id_integracao_recurso"),
            QStringLiteral("   AND ") + pendingRow(QStringLiteral("l")),
            QStringLiteral(" ORDER BY l.id_integracao_log")};
}

// The family of the group a document was about: its "dados" carry it.
QString familyOfDocument(const QString& sent)
{
    // With exceptions off, unreadable text parses to a discarded value that is no object, so an
    // empty or broken document ends as an unknown family instead of stopping the run.
    const Json doc = Json::parse(sent.toStdString(), nullptr, false);
    if (!doc.is_object() || !doc.contains("dados") || !doc["dados"].is_object())
        return {};
    const Json& dados = doc["dados"];
    // Only a JSON number counts: a codigo_familia of 12 gives "12", while the string "12" gives an
    // empty family and republish leaves the key pending.
    const auto familia = dados.find("codigo_familia");
    return familia != dados.end() && familia->is_number() ? compactJson(*familia) : QString();
}

QString notConfigured()
{
    return PendingRepublisher::tr("a publicação de grupos não está configurada (API %1, recurso %2, URL)")
        .arg(groupResource().api, groupResource().name);
}

} // namespace

// One log row copied out of the query, so that no cursor is being read while the exchanges of the
// run write to the same log.
struct PendingRepublisher::Pending {
    Key chain;
    QString sent;
    double resourceId;
    bool queued;   // a document a save queued, delivered as it was queued
};

QString PendingRepublisher::Outcome::line() const
{
    const QString quem = family.isEmpty()
        ? PendingRepublisher::tr("%1 %2 chave %3").arg(resource, word, key)
        : PendingRepublisher::tr("%1 %2 chave %3 (família %4)").arg(resource, word, key, family);
    // Only StillPending reaches the last line, where detail gives the reason; the other results
    // have a fixed text and ignore detail.
    switch (result) {
    case Result::Published:
        return quem + PendingRepublisher::tr(": publicado");
    case Result::GroupGone:
        return quem + PendingRepublisher::tr(": o grupo não existe mais no banco; deixado pendente");
    case Result::NotAGroup:
        return quem + PendingRepublisher::tr(": recurso que este comando não publica; deixado pendente");
    case Result::StillPending:
        break;
    }
    return quem + PendingRepublisher::tr(": continua pendente: ") + detail;
}

PendingRepublisher::PendingRepublisher(db::Connection& dataBase, std::shared_ptr<ServiceLink> link)
    : m_dataBase(dataBase), m_link(std::move(link))
{
}

std::vector<PendingRepublisher::Pending> PendingRepublisher::pendingInOrder()
{
    db::Query q(m_link->session());
    q.setSql(newestPending());
    q.open();
    std::vector<Pending> rows;
    for (q.first(); !q.eof(); q.next()) {
        Pending row{{q.fieldByName(QStringLiteral("nome_recurso")).asString(),
                     q.fieldByName(QStringLiteral("identificador")).asString(),
                     q.fieldByName(QStringLiteral("chave")).asString()},
                    q.fieldByName(QStringLiteral("json_envio")).asString(),
                    q.fieldByName(QStringLiteral("id_integracao_recurso")).asFloat(),
                    q.fieldByName(QStringLiteral("na_fila")).asFloat() == 1};
        // The filter compares all three parts of the chain exactly, case included, unlike the
        // resource test in republish.
        if (m_only.empty() || std::find(m_only.begin(), m_only.end(), row.chain) != m_only.end())
            rows.push_back(std::move(row));
    }
    return rows;
}

// Reads the log afresh through the same filter as run, so after restrictTo it counts only the
// chains named there.
int PendingRepublisher::pendingKeys() { return static_cast<int>(pendingInOrder().size()); }

std::vector<PendingRepublisher::Outcome> PendingRepublisher::run(const std::function<void(const Outcome&)>& told)
{
    // The list is fixed here: a key that becomes pending during the run waits for the next one.
    const std::vector<Pending> rows = pendingInOrder();
    // Without the resource configured Post_Grupo sends nothing and says "OK": ask first.
    const Resource& grupos = groupResource();
    // With no rows the question is skipped, and the value is then never used.
    const bool enabled = rows.empty() || TConexao(m_dataBase, *m_link).RecursoHabilitado(grupos.api, grupos.name);
    std::vector<Outcome> outcomes;
    for (const Pending& pending : rows) {
        if (m_stop && m_stop())
            break;
        outcomes.push_back(republish(pending, enabled));
        if (told)
            told(outcomes.back());
    }
    return outcomes;
}

PendingRepublisher::Outcome PendingRepublisher::republish(const Pending& pending, bool enabled)
{
    // The order of the tests matters. Queued documents go first because they are delivered
    // whatever their resource, even with the group resource off. The outcome starts as
    // StillPending, so a branch that only fills in detail leaves the key pending.
    const Key& chain = pending.chain;
    Outcome outcome{chain.resource, chain.word, chain.key, familyOfDocument(pending.sent), Result::StillPending, {}};
    if (pending.queued) {
        deliverQueued(pending, outcome);
    } else if (chain.resource.compare(groupResource().name, Qt::CaseInsensitive) != 0) {
        outcome.result = Result::NotAGroup;
    } else if (!enabled) {
        outcome.detail = notConfigured();
    } else if (outcome.family.isEmpty()) {
        outcome.detail = tr("o documento registrado não diz a família do grupo");
    } else {
        TGrupo grupo(m_dataBase, m_link);
        if (m_wait)
            grupo.setExchangeWait(m_wait);
        const QString resultado = grupo.Post_Grupo(outcome.family, chain.key, QStringLiteral("U"),
                                                   QStringLiteral("N"), letterOfWord(chain.word));
        // The outcome decides, not the text: Publication::post answers "OK" both for a resource
        // that is off and for a document that was only queued.
        switch (grupo.outcome()) {
        case TGrupo::Outcome::Published: outcome.result = Result::Published; break;
        case TGrupo::Outcome::RecordNotFound: outcome.result = Result::GroupGone; break;
        case TGrupo::Outcome::Off: outcome.detail = notConfigured(); break;
        case TGrupo::Outcome::Failed: outcome.detail = resultado; break;
        // The API now delivers later: the group waits in the queue; deliver it now.
        case TGrupo::Outcome::Queued: deliverQueued(pending, outcome); break;
        }
    }
    return outcome;
}

// The queued documents of the key go as they were queued, oldest first, due or not.
void PendingRepublisher::deliverQueued(const Pending& pending, Outcome& outcome)
{
    OutboxCourier courier(m_link);
    if (m_wait)
        courier.setExchangeWait(m_wait);
    // The key is delivered by resource and key without the log word. A returned text is the reason
    // something stayed behind; no text means the key is settled.
    if (const std::optional<QString> why = courier.deliverKey(pending.resourceId, pending.chain.key)) {
        outcome.result = Result::StillPending;
        outcome.detail = *why;
    } else {
        outcome.result = Result::Published;
    }
}

QString PendingRepublisher::summary(const std::vector<Outcome>& outcomes, int stillPending)
{
    // The last number comes from the caller and need not be the difference of the first two: 5
    // outcomes with 3 published and stillPending 4 print 5, 3 and 4, as when another key turned
    // pending meanwhile.
    const auto publicadas = std::count_if(outcomes.begin(), outcomes.end(),
                                          [](const Outcome& o) { return o.result == Result::Published; });
    return tr("%1 chave(s) pendente(s): %2 publicada(s); %3 continua(m) pendente(s).")
        .arg(outcomes.size()).arg(publicadas).arg(stillPending);
}

} // namespace integration
