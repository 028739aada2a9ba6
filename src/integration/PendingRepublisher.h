#pragma once

#include "integration/HttpClient.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace integration {

class ServiceLink;

// Brings the outside service back in step after an outage: every resource, log word and key
// whose newest log row is pending is settled by publishing the group as the database holds it
// now, with the operation "U" and under the pending row's word, so that the new row resolves
// the chain. Only groups are published this way; a key whose group no longer exists, or of
// another resource, is reported and left as it is. A key whose newest row is a queued
// document (an API that delivers later) has its queued documents delivered as they were
// queued, oldest first (OutboxCourier), whatever their resource.
class PendingRepublisher {
    Q_DECLARE_TR_FUNCTIONS(integration::PendingRepublisher)

public:
    enum class Result { Published, StillPending, GroupGone, NotAGroup };
    // A chain of the log: its resource, word and key.
    struct Key {
        QString resource;
        QString word;
        QString key;
        bool operator==(const Key&) const = default;
    };
    struct Outcome {
        QString resource;
        QString word;
        QString key;
        QString family;    // from the document last sent for the key; empty when unknown
        Result result;
        QString detail;    // why it is still pending

        // One line for the administrator, in the active language (Portuguese without one).
        QString line() const;
    };

    // dataBase is where the groups are read (the integration's own session will do).
    PendingRepublisher(db::Connection& dataBase, std::shared_ptr<ServiceLink> link);

    // Only these chains are settled (those of them still pending); every pending one when empty.
    void restrictTo(std::vector<Key> keys) { m_only = std::move(keys); }
    // Asked before each key: true ends the run there, the keys not reached staying pending.
    void stopWhen(std::function<bool()> stop) { m_stop = std::move(stop); }
    // How each exchange waits for the service; here and now when none is set.
    void setExchangeWait(ExchangeWait wait) { m_wait = std::move(wait); }

    // Settles the pending keys in the order of their rows, telling each outcome as it comes.
    std::vector<Outcome> run(const std::function<void(const Outcome&)>& told = {});
    // Keys whose newest row is still pending, of every resource.
    int pendingKeys();

    // "<n> chave(s) pendente(s): ..." for the outcomes of a run and what stayed pending.
    static QString summary(const std::vector<Outcome>& outcomes, int stillPending);

private:
    struct Pending;
    std::vector<Pending> pendingInOrder();
    Outcome republish(const Pending& pending, bool enabled);
    void deliverQueued(const Pending& pending, Outcome& outcome);

    db::Connection& m_dataBase;
    std::shared_ptr<ServiceLink> m_link;
    std::vector<Key> m_only;
    std::function<bool()> m_stop;
    ExchangeWait m_wait;
};

} // namespace integration
