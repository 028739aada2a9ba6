#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

namespace report {

// A banded report: page header, column header, one detail band per row and page footer, laid
// out on a page. Lengths are millimetres; positions inside a band count from its top-left
// corner, which sits at the page's left margin.

// Layouts drawn in the host platform's screen units (96 to the inch) convert with this.
constexpr double fromScreenUnits(double units) { return units * 25.4 / 96.0; }

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};   // left, top, right, bottom

    QPageLayout layout() const;
    // The printable width, which every band spans: the paper's width in this orientation
    // less the side margins.
    double bandWidth() const;
};

// What a text shows.
enum class Content {
    Fixed,           // its own text
    Field,           // the current row's value of the field its text names
    PageNumber,
    PrintDate,       // the moment printing started, dd/mm/yyyy
    PrintDateTime,   // the same with hh:nn:ss
};

struct Text {
    QRectF box{};
    QString text{};
    Content content = Content::Fixed;
    QFont font{};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Wrapped at word boundaries (anywhere inside a word longer than the box) over as many
    // lines as it needs, the band growing to hold it. Otherwise one line cut at the box.
    bool wrap = false;
    QColor background{};   // none when invalid
};

struct Rule {
    QLineF line{};
    double width = 0.2;
};

// A picture scaled to fit its box, keeping its proportions, at the box's left and centred
// vertically. A null image draws nothing.
struct Picture {
    QRectF box{};
    std::function<QImage()> image{};
};

struct Band {
    double height = 0;   // a band 0 high is not printed
    QColor background{};   // none when invalid
    std::vector<Text> texts{};
    std::vector<Rule> rules{};
    std::vector<Picture> pictures{};
};

struct Report {
    QString title{};        // the document's name: print queue, preview window, PDF
    PageSetup page{};
    Band pageHeader{};      // at the top of every page, the first included
    Band columnHeader{};    // under the page header, on every page
    Band detail{};          // one for each row
    Band pageFooter{};      // at the bottom of every page, the last included
    bool printWhenEmpty = true;   // without rows: one page of headers and footer, or nothing
};

// A font by name and size.
QFont font(const QString& family, double pointSize, bool bold = false, bool italic = false);

// An image source that asks its origin the first time only: however many pages and renderings
// show it, a report reads its picture once.
std::function<QImage()> loadedOnce(std::function<QImage()> origin);

} // namespace report
