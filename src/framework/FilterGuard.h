#pragma once

#include <QString>
#include <exception>
#include <optional>

namespace db {
class Query;
}

namespace framework {

// The statements that carry SQL the user typed (the filter's criterion: its check and the list
// it filters) may only select: the database runs them read-only and stops them after the
// filter's time limit (settings::filterTimeoutSeconds, VALNA_FILTER_TIMEOUT). The text itself
// is never inspected.
class FilterGuard {
public:
    // The query's own statement runs so from now on (db::Query::setReadOnly) when it carries
    // a criterion the user typed, and as any other statement when it no longer does.
    static void apply(db::Query& query, bool typedCriterion = true);
    // What the user reads when such a statement failed because it tried to change data or ran
    // out of time; nothing for any other failure.
    static std::optional<QString> refusal(const std::exception& error);
};

} // namespace framework
