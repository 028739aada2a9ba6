/*
 * Picks the text to show for an exception, preferring a database error's text() to its what().
 */
#include "integration/Mensagem.h"

#include "db/DbError.h"

namespace integration {

QString mensagemDe(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const db::DbError*>(&error))
        return db->text();
    return QString::fromUtf8(error.what());
}

} // namespace integration
