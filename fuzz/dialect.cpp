// The Oracle-dialect translation on any text. It receives the filter builder's free criterion,
// which the user types: every input must end in a translation or in the clear refusal of an
// unsupported construct (DbError, SQLSTATE 42601, with its message), never in a crash, a hang or
// any other exception. The input is tried as a statement of its own and as the criterion the
// filter builder wraps around the browse's statement.
#include "db/DbError.h"
#include "db/Dialect.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kBrowse = QStringLiteral(
    "SELECT /*PRG # 1671*/ GRUPO.CODIGO_FAMILIA, GRUPO.NOME NOME_GRUPO, NVL(GRUPO.MARGEM, 0) MARGEM\n"
    "  FROM VALNA_MAT.GRUPO GRUPO WHERE GRUPO.ATIVO = :ATIVO ORDER BY GRUPO.CODIGO_FAMILIA");

void translate(const QString& sql)
{
    try {
        // A block may hold nothing to run ("BEGIN NULL; END;"): any translation will do.
        (void)db::translateOracle(sql).text();
    } catch (const db::DbError& e) {
        if (e.sqlState() != QLatin1String("42601") || e.text().isEmpty())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)db::parameterNames(text);
    translate(text);
    translate(QStringLiteral("SELECT * FROM ( ") + kBrowse + QStringLiteral(") X where (") + text
              + QStringLiteral(")"));
    return 0;
}
