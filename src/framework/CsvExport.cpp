/*
 * Turns the visible columns of a grid into semicolon-separated text. exportCsv asks for a name and
 * passes it to writeCsvFile, which lets writeCsv fill a QSaveFile line by line. A text value is
 * treated twice, in this order: csvText may put an apostrophe in front, then field quotes the
 * result where needed. A failure at any stage throws core::Error, and the target file keeps its
 * old content because commit was not completed.
 */
#include "framework/CsvExport.h"
#include "core/Error.h"

#include "db/Query.h"
#include "framework/GridRows.h"
#include "ui/DBGrid.h"
#include "ui/QueryModel.h"
#include "ui/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace framework {
namespace {

void write(QIODevice& out, const QByteArray& bytes)
{
    // A short count is a failure just like the -1 of an error, so a cut-off line cannot pass for a
    // whole one.
    if (out.write(bytes) != bytes.size())
        throw core::Error(QCoreApplication::translate("framework::CsvExport", "Não foi possível gravar o arquivo CSV: %1").arg(out.errorString()));
}

QByteArray field(const QString& value)
{
    static const QRegularExpression special(QStringLiteral("[;\"\\r\\n]"));
    if (!value.contains(special))
        return value.toUtf8();
    // Inner quotes are doubled before the outer pair is added: a;"b" becomes "a;""b""".
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + quoted.toUtf8() + '"';
}

// A column whose values a spreadsheet may read as they are: numbers and dates.
bool shownAsIs(const ui::QueryModel& model, int column)
{
    db::Query* query = model.query();
    const db::Field* field = query ? query->findField(model.fieldName(column)) : nullptr;
    if (!field)
        return false;
    // Types not listed here count as text and go through csvText, so a new numeric type has to be
    // added to stay unchanged.
    switch (field->dataType()) {
    case db::FieldType::Float:
    case db::FieldType::Integer:
    case db::FieldType::Date:
        return true;
    default:
        return false;
    }
}

void writeLine(QIODevice& out, const QStringList& values)
{
    QByteArray line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // The separator precedes every value but the first, so an empty value keeps its place: a,
        // nothing, b gives a;;b.
        if (i > 0)
            line += ';';
        line += field(values[i]);
    }
    line += "\r\n";
    write(out, line);
}

} // namespace

void writeCsv(const ui::DBGrid& grid, QIODevice& out)
{
    const ui::QueryModel& model = grid.queryModel();
    const QHeaderView& header = *grid.horizontalHeader();
    // columns and asIs grow together: the same index in both means the same column.
    std::vector<int> columns;   // model columns in the order shown
    std::vector<bool> asIs;     // of each: numbers and dates, never read as formulas
    QStringList titles;
    for (int visual = 0; visual < header.count(); ++visual) {
        // The loop runs over screen positions: if the user dragged model column 2 to the front,
        // logicalIndex(0) gives 2.
        const int column = header.logicalIndex(visual);
        if (grid.isColumnHidden(column) || grid.columnWidth(column) <= 0)
            continue;
        columns.push_back(column);
        asIs.push_back(shownAsIs(model, column));
        // Titles go through csvText even above a numeric column, since a title is text.
        titles << csvText(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    write(out, QByteArrayLiteral("\xEF\xBB\xBF"));
    writeLine(out, titles);
    GridRows rows(grid);
    rows.showProgress(QCoreApplication::translate("framework::CsvExport", "Exportando CSV…"));
    QStringList values;
    for (rows.first(); !rows.atEnd(); rows.next()) {
        values.clear();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const QString text = rows.text(columns[i]);
            values << (asIs[i] ? text : csvText(text));
        }
        writeLine(out, values);
    }
}

QString csvText(const QString& value)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // The empty test must come first, as front() needs at least one character. Only that first
    // character decides: =A1 becomes '=A1, while A=1 stays.
    if (!value.isEmpty() && formulaStarts.contains(value.front()))
        return QLatin1Char('\'') + value;
    return value;
}

void writeCsvFile(const ui::DBGrid& grid, const QString& fileName)
{
    const auto failed = [&](const QString& why) {
        return core::Error(QCoreApplication::translate("framework::CsvExport", "Não foi possível gravar o arquivo %1: %2")
                               .arg(fileName, why));
    };
    // A file left unfinished by a failure is discarded with the object.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw failed(file.errorString());
    writeCsv(grid, file);
    // commit puts the finished file in place of the old one. Buffered data may be written only
    // now, so its result needs a check of its own.
    if (!file.commit())
        throw failed(file.errorString());
}

void exportCsv(const ui::DBGrid& grid, const QString& caption)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::optional<QString> chosen = ui::current().saveFileName(
        QCoreApplication::translate("framework::CsvExport", "Exportar CSV"), QDir(folder).filePath(caption + QStringLiteral(".csv")), QCoreApplication::translate("framework::CsvExport", "Arquivo CSV (*.csv)"));
    if (!chosen || chosen->isEmpty())
        return;
    QString name = *chosen;
    // The case of the ending is ignored: lista.CSV stays, while lista.txt becomes lista.txt.csv.
    if (!name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        name += QStringLiteral(".csv");
    ui::WaitCursor wait;
    writeCsvFile(grid, name);
}

} // namespace framework
