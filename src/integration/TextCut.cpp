#include "integration/TextCut.h"

namespace integration {

QString cutText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // A character outside the basic plane is kept whole or not at all.
    const qsizetype keep = text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
    return text.left(keep) + QStringLiteral(" [… texto cortado: %1 caracteres ao todo]").arg(text.size());
}

} // namespace integration
