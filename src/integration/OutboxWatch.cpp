/*
 * Runs an OutboxCourier on a background thread that delivers due documents when nudged or when the
 * interval passes. The thread starts at the first nudge, and the destructor stops and joins it.
 * Living watches are listed in a shared registry for nudgeAll; the registry's mutex is taken
 * before a watch's own, never while holding it.
 */
#include "integration/OutboxWatch.h"

#include "core/Error.h"
#include "integration/ServiceLink.h"

#include <algorithm>
#include <vector>

namespace integration {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<OutboxWatch*> watches;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

OutboxWatch::OutboxWatch(LinkMaker makeLink, std::chrono::milliseconds interval, Hooks hooks)
    : m_makeLink(std::move(makeLink)), m_interval(interval), m_hooks(std::move(hooks))
{
    const std::lock_guard lock(registry().mutex);
    registry().watches.push_back(this);
}

OutboxWatch::~OutboxWatch()
{
    {
        // Leaves the registry first, so that nudgeAll cannot reach a watch being destroyed.
        const std::lock_guard lock(registry().mutex);
        std::erase(registry().watches, this);
    }
    {
        // Set under the mutex, or the thread could miss the wake between its test and its wait.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void OutboxWatch::nudge()
{
    {
        const std::lock_guard lock(m_mutex);
        m_nudged = true;
        if (!m_thread.joinable() && !m_stopping)
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
}

void OutboxWatch::nudgeAll()
{
    const std::lock_guard lock(registry().mutex);
    for (OutboxWatch* watch : registry().watches)
        watch->nudge();
}

void OutboxWatch::run()
{
    std::shared_ptr<ServiceLink> link;
    std::unique_ptr<OutboxCourier> courier;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            const auto woken = [this] { return m_nudged || m_stopping; };
            if (m_interval.count() > 0)
                m_wake.wait_for(lock, m_interval, woken);
            else
                m_wake.wait(lock, woken);
            // Cleared before the round, so a nudge during it starts another.
            m_nudged = false;
        }
        if (m_stopping)
            return;
        try {
            // If m_makeLink throws, courier stays empty and the next wake tries again.
            if (!courier) {
                link = m_makeLink();
                courier = std::make_unique<OutboxCourier>(link);
                courier->giveUpOn(&m_stopping);
            }
            courier->deliverDue([this] { return m_stopping.load(); }, m_hooks.attempted);
        } catch (const std::exception& e) {
            if (m_hooks.failed && !m_stopping)
                m_hooks.failed(core::errorText(e));
        }
        ++m_rounds;
    }
}

} // namespace integration
