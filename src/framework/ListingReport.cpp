/*
 * Holds the steps common to the listings and picks the class that prints each kind of source. list
 * runs build, title and preview in that order, and a NothingToList raised by the preview passes
 * through to its caller.
 */
#include "framework/ListingReport.h"

#include "framework/TF_Listagem.h"

#include <QCoreApplication>

namespace framework {

NothingToList::NothingToList()
    : core::Error(QCoreApplication::translate("framework::ListingReport", "Não há registros para a listagem."))
{
}

void ListingReport::list(ui::DBGrid& grid, const QString& title)
{
    CriaRelatorio(grid);
    setTitle(QCoreApplication::translate("framework::ListingReport", "Listagem ") + title);
    preview();
}

std::unique_ptr<ListingReport> ListingReport::create(Source source)
{
    switch (source) {
    case Source::Grid: return std::make_unique<TF_Listagem>();
    case Source::TableView: return std::make_unique<TF_Listagem5>(TF_Listagem5::View::Table);
    case Source::BandedView: return std::make_unique<TF_Listagem5>(TF_Listagem5::View::Banded);
    }
    // Reached only by a value outside the enumeration; with no default label, compilers can warn
    // when a new source lacks its case.
    return nullptr;
}

} // namespace framework
