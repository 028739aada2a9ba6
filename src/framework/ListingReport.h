#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace ui {
class DBGrid;
}

namespace framework {

// A listing printed from a browse's grid, as the browse drives it: built from the grid's
// columns, titled, previewed, then destroyed. The listings register a factory; while none is
// registered a browse prints nothing.
class ListingReport {
public:
    virtual ~ListingReport() = default;

    virtual void CriaRelatorio(ui::DBGrid& grid) = 0;
    // The report's title label.
    virtual void setTitle(const QString& title) = 0;
    // Shows the preview; returns when it is closed.
    virtual void preview() = 0;

    using Factory = std::function<std::unique_ptr<ListingReport>()>;
    static void setFactory(Factory factory);
    // nullptr while no listing is registered.
    static std::unique_ptr<ListingReport> create();
};

} // namespace framework
