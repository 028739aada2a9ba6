/*
 * Switches a query between ordinary execution and read-only execution with a time limit, and words
 * the two failures belonging to that mode for the user.
 */
#include "framework/FilterGuard.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "settings/ModuleSettings.h"

#include <QCoreApplication>
#include <chrono>

namespace framework {

void FilterGuard::apply(db::Query& query, bool typedCriterion)
{
    // The switch back matters when a query is reused: the mode set for an earlier typed criterion
    // would otherwise remain.
    if (!typedCriterion) {
        query.setReadOnly(false);
        return;
    }
    query.setReadOnly(true, std::chrono::seconds(settings::filterTimeoutSeconds()));
}

std::optional<QString> FilterGuard::refusal(const std::exception& error)
{
    // The casts look at the dynamic type, so callers must pass the caught reference; a copy made
    // as std::exception would match neither.
    if (dynamic_cast<const db::ReadOnlyViolation*>(&error))
        return QCoreApplication::translate("framework::FilterGuard",
                                           "O filtro tentou alterar dados; um filtro só pode selecionar registros.");
    if (dynamic_cast<const db::StatementCancelled*>(&error))
        return QCoreApplication::translate("framework::FilterGuard",
                                           "O filtro foi interrompido: passou do tempo permitido (%1 segundos, "
                                           "VALNA_FILTER_TIMEOUT). Restrinja o critério de seleção.")
            .arg(settings::filterTimeoutSeconds());
    return std::nullopt;
}

} // namespace framework
