#pragma once

#include "integration/HttpClient.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace integration {

class ServiceLink;

// Delivers the documents that saves of an API that delivers later queued in the log.
//
// Each delivery holds its row locked (FOR UPDATE SKIP LOCKED) from the pick to the outcome,
// on the link's own session, so that two deliverers (workstations, valna-republish --watch)
// never send the same row at once. A row goes only when no older queued row of its resource
// and key is left: a newer change of a record never arrives before an older one. The document
// goes as it was queued, with the row's id as its idempotency key; the outcome is written to
// the row: delivered, it is settled; refused or unreachable, it is due again after the back-off.
// A worker dying before its outcome is written leaves the row as it was, to be sent again:
// delivery is at least once, in order per key.
class OutboxCourier {
public:
    explicit OutboxCourier(std::shared_ptr<ServiceLink> link);
    ~OutboxCourier();

    // How each exchange waits for the service; here and now when none is set.
    void setExchangeWait(ExchangeWait wait) { m_wait = std::move(wait); }
    // A flag that, once set, ends the exchange under way (within a second) and the delivery
    // with it, the row left as it was. Without an exchange wait only.
    void giveUpOn(const std::atomic_bool* flag) { m_giveUp = flag; }

    struct Attempt {
        double id = 0;
        QString key;
        bool delivered = false;
        QString detail;   // what the service or the link said when not delivered
    };

    // Delivers the documents that are due, oldest first, until none is left, one was not
    // delivered (the service is likely down: the others wait for the next round), or stop
    // says so. Tells each attempt; returns how many were delivered.
    int deliverDue(const std::function<bool()>& stop = {}, const std::function<void(const Attempt&)>& told = {});

    // Delivers now, due or not, the queued documents of one resource and key, oldest first,
    // stopping at the first one not delivered. Empty when none is left; otherwise why.
    std::optional<QString> deliverKey(double resource, const QString& key);

private:
    struct Filter;
    std::optional<Attempt> deliverOne(const Filter& filter);

    std::shared_ptr<ServiceLink> m_link;
    ExchangeWait m_wait;
    const std::atomic_bool* m_giveUp = nullptr;
};

} // namespace integration
