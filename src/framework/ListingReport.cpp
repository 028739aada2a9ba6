#include "framework/ListingReport.h"

#include "framework/TF_Listagem.h"

#include <QCoreApplication>

namespace framework {

namespace {

ListingReport::Factory& factory()
{
    static ListingReport::Factory f;
    return f;
}

} // namespace

NothingToList::NothingToList()
    : core::Error(QCoreApplication::translate("framework::ListingReport", "Não há registros para a listagem."))
{
}

void ListingReport::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<ListingReport> ListingReport::create(Source source)
{
    if (const Factory& f = factory())
        return f(source);
    switch (source) {
    case Source::Grid: return std::make_unique<TF_Listagem>();
    case Source::TableView: return std::make_unique<TF_Listagem5>(TF_Listagem5::View::Table);
    case Source::BandedView: return std::make_unique<TF_Listagem5>(TF_Listagem5::View::Banded);
    }
    return nullptr;
}

} // namespace framework
