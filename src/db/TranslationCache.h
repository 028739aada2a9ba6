#pragma once

#include "db/Dialect.h"

#include <QString>
#include <list>
#include <memory>
#include <unordered_map>

namespace db {

// The translations a session has made, so that a statement text run again (a dataset opened
// anew, an update object applied row after row) is translated once. Keeps the most recently
// used texts, at most capacity of them; a text the translation refuses is never kept.
class TranslationCache {
public:
    explicit TranslationCache(std::size_t capacity = 256) : m_capacity(capacity) {}

    // Shared, so that it stays valid while a statement it made runs, whatever is translated
    // meanwhile.
    std::shared_ptr<const Translation> of(const QString& oracleSql);
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::shared_ptr<const Translation> translation;
        std::list<QString>::iterator used;
    };
    std::size_t m_capacity;
    std::list<QString> m_used;   // most recently used first
    std::unordered_map<QString, Entry> m_entries;
};

} // namespace db
