/*
 * Streams the rows of one parameterised query into a PDF, drawing each as a single line of text.
 * writeBareListing sends the statement and pulls results from libpq, while BarePages holds the
 * painter, the page number and the current height on the page. Constructing BarePages draws the
 * first header, each row may close a page and open the next, and end() must follow the last row to
 * draw the final footer.
 */
#include "BareListing.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace bench {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Keeps positions in millimetres within the printable area and converts them only when drawing.
// The layout and writer are held by reference, so both must outlive it.
class BarePages {
public:
    BarePages(const report::Report& layout, QPdfWriter& writer)
        : m_layout(layout), m_writer(writer), m_painter(&writer), m_dotsPerMm(writer.logicalDpiY() / 25.4),
          m_printed(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
    {
        const QRectF area = writer.pageLayout().paintRect(QPageLayout::Millimeter);
        m_width = area.width();
        m_bodyBottom = area.height() - layout.pageFooter.height;
        for (const report::Text& t : layout.columnHeader.texts)
            m_titles << t.text;
        header();
    }

    void row(const QString& line)
    {
        // A row may end exactly at the body's bottom: with a bottom of 267 and rows of 5, one
        // starting at 262 stays and one at 263 moves to a new page.
        if (m_y + m_layout.detail.height > m_bodyBottom) {
            footer();
            m_writer.newPage();
            header();
        }
        m_painter.setFont(m_layout.detail.texts.front().font);
        m_painter.drawText(dots(QRectF(0, m_y, m_width, m_layout.detail.height)), Qt::AlignLeft | Qt::AlignVCenter,
                           line);
        m_y += m_layout.detail.height;
    }

    void end()
    {
        footer();
        m_painter.end();
    }

private:
    QRectF dots(const QRectF& mm) const
    {
        return {mm.x() * m_dotsPerMm, mm.y() * m_dotsPerMm, mm.width() * m_dotsPerMm, mm.height() * m_dotsPerMm};
    }

    // Counts the page before drawing, so the footer later prints this page's number, and leaves
    // m_y just below the column titles. The page and column header bands must each hold at least
    // one text.
    void header()
    {
        ++m_page;
        const report::Band& top = m_layout.pageHeader;
        if (!top.pictures.empty() && top.pictures.front().image) {
            const QImage logo = top.pictures.front().image();
            if (!logo.isNull())
                m_painter.drawImage(dots(top.pictures.front().box), logo);
        }
        const report::Text& title = top.texts.front();
        m_painter.setFont(title.font);
        m_painter.drawText(dots(title.box), int(title.alignment), title.text);
        const report::Band& columns = m_layout.columnHeader;
        m_painter.fillRect(dots(QRectF(0, top.height, m_width, columns.height)), columns.background);
        m_painter.setFont(columns.texts.front().font);
        m_painter.drawText(dots(QRectF(0, top.height, m_width, columns.height)), Qt::AlignLeft | Qt::AlignVCenter,
                           m_titles.join(QStringLiteral("  ")));
        m_y = top.height + columns.height;
    }

    void footer()
    {
        const report::Band& bottom = m_layout.pageFooter;
        m_painter.setPen(QPen(Qt::black, bottom.rules.front().width * m_dotsPerMm));
        // The zero-height rectangle serves only to convert the line's two end points to dots.
        m_painter.drawLine(dots(QRectF(0, m_bodyBottom, m_width, 0)).topLeft(),
                           dots(QRectF(0, m_bodyBottom, m_width, 0)).topRight());
        m_painter.setFont(bottom.texts.front().font);
        m_painter.drawText(dots(QRectF(0, m_bodyBottom, m_width, bottom.height)), Qt::AlignLeft | Qt::AlignVCenter,
                           bottom.texts.front().text + QStringLiteral("    Emissão: ") + m_printed
                               + QStringLiteral("    Página: ") + QString::number(m_page));
    }

    const report::Report& m_layout;
    QPdfWriter& m_writer;
    QPainter m_painter;
    double m_dotsPerMm;
    QString m_printed;
    QStringList m_titles;
    double m_width = 0;
    double m_bodyBottom = 0;
    double m_y = 0;
    int m_page = 0;
};

} // namespace

long writeBareListing(PGconn* session, const QByteArray& sql, const std::vector<QByteArray>& values,
                      const report::Report& layout, const QString& pdfFile)
{
    std::vector<const char*> params;
    for (const QByteArray& v : values)
        params.push_back(v.constData());
    // Single-row mode has to be chosen after sending and before the first PQgetResult; otherwise
    // libpq would gather the whole result in memory.
    if (!PQsendQueryParams(session, sql.constData(), int(params.size()), nullptr, params.data(), nullptr, nullptr, 0)
        || !PQsetSingleRowMode(session))
        throw std::runtime_error(std::string("bench_listing: ") + PQerrorMessage(session));

    QFile file(pdfFile);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("bench_listing: " + file.errorString().toStdString());
    QPdfWriter writer(&file);
    writer.setTitle(layout.title);
    // Set before BarePages exists, because its painter starts on the writer at once and its
    // constructor measures the page.
    writer.setPageLayout(layout.page.layout());
    BarePages pages(layout, writer);

    std::vector<int> columns;
    long rows = 0;
    std::string error;
    // Reads until PQgetResult returns null, which frees the session for another command. An error
    // can arrive after some rows, so its text is copied and thrown only after the loop.
    for (Result r(PQgetResult(session), PQclear); r; r.reset(PQgetResult(session))) {
        if (PQresultStatus(r.get()) == PGRES_FATAL_ERROR)
            error = PQresultErrorMessage(r.get());
        if (PQresultStatus(r.get()) != PGRES_SINGLE_TUPLE)
            continue;
        if (columns.empty())
            for (const report::Text& t : layout.detail.texts)
                columns.push_back(PQfnumber(r.get(), t.text.toUtf8().constData()));
        QString line;
        for (int c : columns) {
            // Leading empty fields add no separator, but later ones do: "", "A", "B" gives two
            // spaces between A and B, while "A", "", "B" gives four.
            if (!line.isEmpty())
                line += QStringLiteral("  ");
            if (c >= 0)
                line += QString::fromUtf8(PQgetvalue(r.get(), 0, c));
        }
        pages.row(line);
        ++rows;
    }
    if (!error.empty())
        throw std::runtime_error("bench_listing: " + error);
    pages.end();
    return rows;
}

} // namespace bench
