/*
 * Lays a banded report out on a paged device, working in millimetres and converting to dots only
 * when drawing. render builds a PagePainter, whose run() goes through the rows once. It measures
 * each detail band with heightOf, breaks the page when the band doesn't fit and then calls draw.
 * startPage and finishPage put the headers and footer around the rows. The painter's font and pen
 * are shared state, so text is measured and drawn only after use() has set its font.
 */
#include "report/Renderer.h"

#include "core/Error.h"
#include "report/Report.h"
#include "report/RowSource.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace report {
namespace {

// A band with the row columns of its field texts, looked up once.
struct BoundBand {
    // Held by reference, so the report must outlive the painting.
    const Band& band;
    std::vector<int> columns;

    BoundBand(const Band& b, const RowSource& rows) : band(b)
    {
        // The columns run parallel to the band's texts, so every text adds an entry, with -1 for
        // one that isn't a field. A field the rows don't know may also give -1, and textOf then
        // shows it empty.
        for (const Text& t : b.texts)
            columns.push_back(t.content == Content::Field ? rows.column(t.text) : -1);
    }
};

class PagePainter {
public:
    PagePainter(const Report& report, RowSource& rows, QPagedPaintDevice& device)
        : m_report(report), m_rows(rows), m_device(device),
          m_pageHeader(report.pageHeader, rows), m_columnHeader(report.columnHeader, rows),
          m_detail(report.detail, rows), m_pageFooter(report.pageFooter, rows)
    {
    }

    int run();

private:
    QRectF toDevice(const QRectF& mm) const
    {
        return {mm.x() * m_dotsPerMm, mm.y() * m_dotsPerMm, mm.width() * m_dotsPerMm,
                mm.height() * m_dotsPerMm};
    }
    static QTextOption optionOf(const Text& t);
    QString textOf(const Text& t, int column) const;
    double heightOf(const BoundBand& b);
    void draw(const BoundBand& b, double top, double height);
    void startPage();
    void finishPage();
    // The painter's font and pen changed only when they differ: each change costs the printed
    // document an operator, and most texts of a band share both.
    void use(const QFont& font);
    // Has to be called before each text, because drawing a rule leaves its own pen in the painter.
    void useTextPen();

    const Report& m_report;
    RowSource& m_rows;
    QPagedPaintDevice& m_device;
    BoundBand m_pageHeader, m_columnHeader, m_detail, m_pageFooter;
    QPainter m_painter;
    double m_dotsPerMm = 1;
    double m_width = 0;        // of the printable area, mm
    double m_bodyTop = 0;      // under the headers
    double m_bodyBottom = 0;   // above the footer
    double m_y = 0;
    int m_page = 0;
    QDateTime m_printed;
    std::optional<QFont> m_font;
    bool m_textPen = false;
};

void PagePainter::use(const QFont& font)
{
    if (m_font && *m_font == font)
        return;
    m_painter.setFont(font);
    m_font = font;
}

void PagePainter::useTextPen()
{
    if (m_textPen)
        return;
    m_painter.setPen(Qt::black);
    m_textPen = true;
}

QTextOption PagePainter::optionOf(const Text& t)
{
    QTextOption option(t.alignment);
    option.setWrapMode(t.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    return option;
}

QString PagePainter::textOf(const Text& t, int column) const
{
    switch (t.content) {
    case Content::Fixed: return t.text;
    case Content::Field: return column < 0 ? QString() : m_rows.text(column);
    case Content::PageNumber: return QString::number(m_page);
    case Content::PrintDate: return m_printed.toString(QStringLiteral("dd/MM/yyyy"));
    case Content::PrintDateTime: return m_printed.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return {};
}

// The band's own height, or more where a wrapped text needs it for the current row.
double PagePainter::heightOf(const BoundBand& b)
{
    // Starts from the declared height and only grows. With a band of 5 mm and a wrapped box
    // starting at 1 mm whose text needs 12 mm, the result is 13 mm.
    double height = b.band.height;
    for (size_t i = 0; i < b.band.texts.size(); ++i) {
        const Text& t = b.band.texts[i];
        if (!t.wrap)
            continue;
        use(t.font);
        // The box's width decides where lines break. The 10000 mm of height is just ample room, so
        // the measured text isn't limited by its box.
        const QRectF room = toDevice(QRectF(0, 0, t.box.width(), 1e4));
        const QRectF needed = m_painter.boundingRect(room, textOf(t, b.columns[i]), optionOf(t));
        height = std::max(height, t.box.top() + needed.height() / m_dotsPerMm);
    }
    return height;
}

void PagePainter::draw(const BoundBand& b, double top, double height)
{
    if (height <= 0)
        return;
    const Band& band = b.band;
    // Drawn in layers: background, pictures, texts, then rules, so that lines end up on top.
    if (band.background.isValid())
        m_painter.fillRect(toDevice(QRectF(0, top, m_width, height)), band.background);
    for (const Picture& p : band.pictures) {
        const QImage image = p.image ? p.image() : QImage();
        if (image.isNull())
            continue;
        const QRectF box = p.box.translated(0, top);
        QSizeF size = image.size();
        // A square image in a box 40 mm wide and 20 mm high becomes 20 by 20 mm and sits at the
        // box's left edge.
        size.scale(box.size(), Qt::KeepAspectRatio);
        m_painter.drawImage(toDevice(QRectF(box.left(), box.center().y() - size.height() / 2,
                                            size.width(), size.height())),
                            image);
    }
    for (size_t i = 0; i < band.texts.size(); ++i) {
        const Text& t = band.texts[i];
        QRectF box = t.box.translated(0, top);
        // A wrapped text's box reaches down to the foot of the grown band. With the band at 50 mm
        // and 13 mm high, a box from 51 to 55 mm is extended to 63 mm, and vertical alignment
        // works within that.
        if (t.wrap)
            box.setBottom(std::max(box.bottom(), top + height));
        if (t.background.isValid())
            m_painter.fillRect(toDevice(box), t.background);
        use(t.font);
        useTextPen();
        m_painter.drawText(toDevice(box), textOf(t, b.columns[i]), optionOf(t));
    }
    for (const Rule& r : band.rules) {
        m_painter.setPen(QPen(Qt::black, r.width * m_dotsPerMm));
        // The rule's pen has replaced the text pen, so the next useTextPen must set it again.
        m_textPen = false;
        const QLineF line = r.line.translated(0, top);
        m_painter.drawLine(QLineF(line.p1() * m_dotsPerMm, line.p2() * m_dotsPerMm));
    }
}

void PagePainter::startPage()
{
    ++m_page;
    m_y = 0;
    // Headers are measured afresh on each page, since a wrapped field in them follows the current
    // row. The body therefore may start at a different height from page to page.
    for (const BoundBand* b : {&m_pageHeader, &m_columnHeader}) {
        const double height = heightOf(*b);
        draw(*b, m_y, height);
        m_y += height;
    }
    m_bodyTop = m_y;
}

void PagePainter::finishPage()
{
    const double height = heightOf(m_pageFooter);
    draw(m_pageFooter, m_bodyBottom, height);
}

int PagePainter::run()
{
    // Rewinding here lets the same row source be rendered repeatedly.
    m_rows.first();
    // Checked before the painter begins, so an empty report that isn't to be printed never touches
    // the device.
    if (m_rows.atEnd() && !m_report.printWhenEmpty)
        return 0;
    if (!m_painter.begin(&m_device))
        throw core::Error(QCoreApplication::translate("report::Renderer", "Não foi possível iniciar a impressão."));
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Taken once, so every page shows the same print time.
    m_printed = QDateTime::currentDateTime();
    // Must be set before any measuring or drawing. At 1200 dots per inch it is about 47.24 dots
    // per millimetre, used for both axes.
    m_dotsPerMm = m_device.logicalDpiY() / 25.4;
    const QRectF area = m_device.pageLayout().paintRect(QPageLayout::Millimeter);
    m_width = area.width();
    // An A4 portrait page with 10 mm margins has 277 mm of printable height, so a 10 mm footer
    // puts the body's end at 267 mm.
    m_bodyBottom = area.height() - heightOf(m_pageFooter);

    startPage();
    for (; !m_rows.atEnd(); m_rows.next()) {
        const double height = heightOf(m_detail);
        // A band taller than a whole page still goes on a page of its own, cut at its foot.
        if (m_y + height > m_bodyBottom && m_y > m_bodyTop) {
            finishPage();
            if (!m_device.newPage())
                throw core::Error(QCoreApplication::translate("report::Renderer", "Não foi possível começar uma nova página da impressão."));
            startPage();
        }
        draw(m_detail, m_y, height);
        m_y += height;
    }
    // Closes the last page, which is also the only page when an empty report is printed.
    finishPage();
    m_painter.end();
    return m_page;
}

} // namespace

int render(const Report& report, RowSource& rows, QPagedPaintDevice& device)
{
    return PagePainter(report, rows, device).run();
}

} // namespace report
