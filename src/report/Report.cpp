/*
 * Supplies the page geometry, fonts and cached pictures that report definitions are built from.
 */
#include "report/Report.h"

#include <memory>
#include <optional>

namespace report {

QPageLayout PageSetup::layout() const
{
    return QPageLayout(QPageSize(paper), orientation, margins, QPageLayout::Millimeter);
}

double PageSetup::bandWidth() const
{
    const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
    // Landscape takes the paper's height as its width: A4 with 10 mm margins gives 190 mm upright
    // and 277 mm in landscape.
    const double width = orientation == QPageLayout::Portrait ? size.width() : size.height();
    return width - margins.left() - margins.right();
}

QFont font(const QString& family, double pointSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

std::function<QImage()> loadedOnce(std::function<QImage()> origin)
{
    // Copies of the returned function share this one cache. The optional tells "not asked yet"
    // from a null image, so a null result is kept as well.
    auto loaded = std::make_shared<std::optional<QImage>>();
    return [loaded, origin = std::move(origin)] {
        if (!*loaded)
            *loaded = origin ? origin() : QImage();
        return **loaded;
    };
}

} // namespace report
