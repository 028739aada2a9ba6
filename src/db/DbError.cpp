#include "db/DbError.h"

namespace db {

DbError::DbError(const QString& sqlState, const QString& text)
    : std::runtime_error(text.toStdString()), m_sqlState(sqlState), m_text(text)
{
}

} // namespace db
