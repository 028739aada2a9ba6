/*
 * Decides for each session whether a statement runs unnamed or by a name kept on the server, and
 * sends the matching libpq requests. use() counts the runs of a text and its parameter types; when
 * it answers with prepare set, the caller sends sendPrepare() before sendPrepared(), and calls
 * notPrepared() if the preparation did not happen. The counts live in one registry for the
 * process, read and changed under its lock.
 */
#include "db/PreparedStatements.h"

#include "db/PgResult.h"

#include <QHash>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace db {
namespace {

// A text is prepared on its second run: a statement run once (a filter typed by a user, a
// script's command) stays unnamed and costs nothing on the server.
constexpr int kRunsBeforePreparing = 2;
// Statements kept per session, and texts counted before the ones run once are forgotten.
constexpr int kPreparedAtMost = 400;
constexpr qsizetype kCountedAtMost = 4000;

struct Entry {
    QByteArray name;
    int runs = 0;
};

struct Session {
    int backend = 0;
    // Equals the number of entries that have a name; code that names or erases such an entry must
    // change it too.
    int prepared = 0;
    QHash<QByteArray, Entry> entries;   // by text and parameter types
};

struct Registry {
    std::mutex lock;
    std::unordered_map<PGconn*, Session> sessions;
    std::atomic<unsigned long> next{0};
};

Registry& registry()
{
    static Registry r;
    return r;
}

QByteArray keyOf(const QByteArray& sql, const std::vector<EncodedParam>& params)
{
    // The key is the text, a zero byte, then the type and format of each parameter. With 4-byte
    // Oids, a 40-byte text with two parameters gives 40 + 1 + 2 * 5 = 51 bytes. The same text with
    // other types is another entry, since a preparation fixes the types.
    QByteArray key = sql;
    key.reserve(sql.size() + qsizetype(params.size() * (sizeof(Oid) + 1)) + 1);
    key.append('\0');
    for (const EncodedParam& p : params) {
        key.append(reinterpret_cast<const char*>(&p.type), sizeof(Oid));
        key.append(char(p.format));
    }
    return key;
}

// The session's entry, emptied when its server process is another one than last time.
Session& sessionOf(Registry& r, PGconn* c)
{
    Session& s = r.sessions[c];
    if (const int backend = PQbackendPID(c); s.backend != backend)
        s = Session{backend, 0, {}};
    return s;
}

} // namespace

PreparedStatements::Use PreparedStatements::use(PGconn* c, const QByteArray& sql,
                                                const std::vector<EncodedParam>& params)
{
    if (params.empty())
        return {};
    Registry& r = registry();
    const std::lock_guard<std::mutex> held(r.lock);
    Session& s = sessionOf(r, c);
    const QByteArray key = keyOf(sql, params);
    auto it = s.entries.find(key);
    if (it == s.entries.end()) {
        // Only unnamed entries may go: the server still holds the named statements, and losing
        // their names here would prepare them again. Forgotten texts count from zero.
        if (s.entries.size() >= kCountedAtMost)
            s.entries.removeIf([](const auto& e) { return e.value().name.isEmpty(); });
        it = s.entries.insert(key, Entry{});
    }
    Entry& e = it.value();
    if (!e.name.isEmpty())
        return {e.name, false};
    // The first run makes runs 1 and stays unnamed; the second makes it 2 and goes on to take a
    // name, unless the session has reached its limit.
    if (++e.runs < kRunsBeforePreparing || s.prepared >= kPreparedAtMost)
        return {};
    // The entry counts as prepared before anything is sent. The counter is shared by all sessions
    // and never goes back, so a name given up by forget() or notPrepared() is not handed out
    // again.
    e.name = "valna_p" + QByteArray::number(qulonglong(++r.next));
    ++s.prepared;
    return {e.name, true};
}

void PreparedStatements::notPrepared(PGconn* c, const QByteArray& sql, const std::vector<EncodedParam>& params)
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> held(r.lock);
    Session& s = sessionOf(r, c);
    // An entry without a name was never added to prepared, so it must not be subtracted.
    if (auto it = s.entries.find(keyOf(sql, params)); it != s.entries.end() && !it->name.isEmpty()) {
        s.entries.erase(it);
        --s.prepared;
    }
}

void PreparedStatements::forget(PGconn* c)
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> held(r.lock);
    r.sessions.erase(c);
}

void PreparedStatements::sendPrepare(PGconn* c, const QByteArray& name, const QByteArray& sql,
                                     const std::vector<EncodedParam>& params)
{
    const ParamArrays a(params);
    if (!PQsendPrepare(c, name.constData(), sql.constData(), a.count(), a.types.data()))
        throw sessionError(c, "08006");
}

void PreparedStatements::sendPrepared(PGconn* c, const QByteArray& name, const std::vector<EncodedParam>& params)
{
    const ParamArrays a(params);
    // No types are passed here: the server has them from the preparation.
    if (!PQsendQueryPrepared(c, name.constData(), a.count(), a.values.data(), a.lengths.data(), a.formats.data(),
                             0))
        throw sessionError(c, "08006");
}

} // namespace db
