#include "framework/ListingReport.h"

namespace framework {

namespace {

ListingReport::Factory& factory()
{
    static ListingReport::Factory f;
    return f;
}

} // namespace

void ListingReport::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<ListingReport> ListingReport::create()
{
    if (const Factory& f = factory())
        return f();
    return nullptr;
}

} // namespace framework
