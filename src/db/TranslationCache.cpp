/*
 * Returns the kept translation of a statement text or makes it on a miss, dropping the least
 * recently used entry when full.
 */
#include "db/TranslationCache.h"

namespace db {

std::shared_ptr<const Translation> TranslationCache::of(const QString& oracleSql)
{
    if (const auto found = m_entries.find(oracleSql); found != m_entries.end()) {
        // splice moves the node without invalidating the iterator its entry holds.
        m_used.splice(m_used.begin(), m_used, found->second.used);
        return found->second.translation;
    }
    // Translated before anything is evicted, so a text that throws leaves the cache unchanged.
    auto translation = std::make_shared<const Translation>(translateOracle(oracleSql));
    if (m_entries.size() >= m_capacity) {
        m_entries.erase(m_used.back());
        m_used.pop_back();
    }
    m_used.push_front(oracleSql);
    m_entries.emplace(oracleSql, Entry{translation, m_used.begin()});
    return translation;
}

} // namespace db
