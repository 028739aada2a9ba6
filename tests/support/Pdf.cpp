/*
 * Answers questions about a PDF by running a command-line tool and parsing its standard output as
 * UTF-8. The public methods all end in run, page count and page size by way of info, which picks
 * one line out of the tool's report. Nothing is kept between calls, so each one starts a process
 * anew and sees the file as it is then.
 */
#include "support/Pdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace testsupport {
namespace {

// Throws when the tool cannot be started, takes longer than 30 seconds, crashes or exits with a
// code other than 0.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error((program + QStringLiteral(" failed: ")
                                  + QString::fromUtf8(p.readAllStandardError())).toStdString());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives an empty string when no line starts with the key; pages then returns 0 and pageSize 0 by
// 0.
QString info(const QString& fileName, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("pdfinfo"), {fileName})).captured(1).trimmed();
}

} // namespace

int Pdf::pages() const { return info(fileName, QStringLiteral("Pages")).toInt(); }

QSize Pdf::pageSize() const
{
    // A value of "595.276 x 841.89 pts (A4)" gives 595 by 842.
    const QRegularExpression size(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts"));
    const auto m = size.match(info(fileName, QStringLiteral("Page size")));
    return {qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())};
}

QString Pdf::text(int page) const
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return run(QStringLiteral("pdftotext"), args << fileName << QStringLiteral("-"));
}

QString Pdf::flatText(int page) const { return text(page).simplified(); }

int Pdf::images() const
{
    // Two header lines, then one line per image.
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fileName})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return int(lines.size()) - 2;
}

QStringList Pdf::fonts() const
{
    QStringList names;
    const QStringList lines = run(QStringLiteral("pdffonts"), {fileName}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two header lines come first; the name is what stands before the first blank of a row.
    for (qsizetype i = 2; i < lines.size(); ++i)
        names << lines[i].section(QLatin1Char(' '), 0, 0);
    return names;
}

} // namespace testsupport
