#pragma once

#include "core/Error.h"

#include <QString>
#include <functional>
#include <memory>

namespace ui {
class DBGrid;
}

namespace framework {

// A listing with no row to print: nothing was previewed or written.
class NothingToList : public core::Error {
public:
    NothingToList();
};

// A listing printed from a browse's grid, as the browse drives it: built from the grid's
// columns, titled, previewed, then destroyed. TF_Listagem prints a data-aware grid, TF_Listagem5
// a table view or a banded table view.
class ListingReport {
public:
    // What the browse prints from.
    enum class Source { Grid, TableView, BandedView };

    virtual ~ListingReport() = default;

    virtual void CriaRelatorio(ui::DBGrid& grid) = 0;
    // The report's title label.
    virtual void setTitle(const QString& title) = 0;
    // The grid's listing as a browse prints it: built from the grid's columns, titled
    // "Listagem <title>" and previewed. Raises NothingToList as preview does.
    void list(ui::DBGrid& grid, const QString& title);

    // Shows the preview; returns when it is closed. Raises NothingToList instead of an empty
    // preview.
    virtual void preview() = 0;

    // A maker of listings; create makes the module's own.
    using Factory = std::function<std::unique_ptr<ListingReport>(Source)>;
    static std::unique_ptr<ListingReport> create(Source source);
};

} // namespace framework
