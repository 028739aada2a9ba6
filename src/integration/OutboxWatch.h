#pragma once

#include "integration/OutboxCourier.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace integration {

// Keeps delivering queued documents (OutboxCourier) from a thread of its own, with a link of
// its own made there: a round at once when nudged (a save queued a document), and one every
// interval otherwise. The thread starts with the first nudge: a watch never nudged costs
// nothing. A round that fails (the database out of reach) is told and the next one tries
// again. Ending the watch gives up the exchange under way (the row stays queued, sent again
// later) and waits for the thread.
class OutboxWatch {
public:
    using LinkMaker = std::function<std::shared_ptr<ServiceLink>()>;
    struct Hooks {
        std::function<void(const OutboxCourier::Attempt&)> attempted;   // on the watch's thread
        std::function<void(const QString&)> failed;                       // a round that failed
    };

    // An interval of zero: rounds only when nudged.
    OutboxWatch(LinkMaker makeLink, std::chrono::milliseconds interval, Hooks hooks = {});
    ~OutboxWatch();
    OutboxWatch(const OutboxWatch&) = delete;
    OutboxWatch& operator=(const OutboxWatch&) = delete;

    // A round at once; the first one starts the thread.
    void nudge();
    // Every watch of the process runs a round: a save queued a document.
    static void nudgeAll();
    // Rounds run so far, whatever came of them (for a caller that waits for one).
    int rounds() const { return m_rounds; }

private:
    void run();

    LinkMaker m_makeLink;
    std::chrono::milliseconds m_interval;
    Hooks m_hooks;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_nudged = false;
    std::atomic_bool m_stopping{false};
    std::atomic_int m_rounds{0};
    std::thread m_thread;   // started by the first nudge, under m_mutex
};

} // namespace integration
