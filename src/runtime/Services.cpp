#include "runtime/Services.h"

#include "integration/ServiceLink.h"
#include "report/Output.h"
#include "runtime/SharedRoutines.h"
#include "ui/Seam.h"

#include <vector>

namespace runtime {
namespace {

// The services alive, oldest first. Kept past the end of the program: services a host never
// ended (no LibExit) still go at its exit.
std::vector<Services*>& alive()
{
    static auto* a = new std::vector<Services*>;
    return *a;
}

} // namespace

Services::Services(Parts parts) : m_parts(std::move(parts))
{
    alive().push_back(this);
    fillSeams();
}

Services::~Services()
{
    std::erase(alive(), this);
    fillSeams();
}

template <class T> T Services::newest(T Parts::*part)
{
    for (auto it = alive().rbegin(); it != alive().rend(); ++it)
        if ((*it)->m_parts.*part)
            return (*it)->m_parts.*part;
    return T{};
}

void Services::fillSeams()
{
    ui::Seam::fill(newest(&Parts::user), newest(&Parts::uncaught));
    report::OutputSeam::fill(newest(&Parts::printer));
}

QDateTime Services::serverTime()
{
    const Clock clock = newest(&Parts::serverClock);
    return clock ? clock() : RetornaDataServidor();
}

QDateTime Services::localTime()
{
    const Clock clock = newest(&Parts::localClock);
    return clock ? clock() : QDateTime::currentDateTime();
}

std::shared_ptr<integration::ServiceLink> Services::serviceLink(const QStringList& hostParams,
                                                                const QString& rolePassword)
{
    if (alive().empty())
        return std::make_shared<integration::ServiceLink>(hostParams, rolePassword);
    std::shared_ptr<integration::ServiceLink>& link = alive().back()->m_link;
    if (!link || !link->madeFor(hostParams, rolePassword))
        link = std::make_shared<integration::ServiceLink>(hostParams, rolePassword);
    return link;
}

} // namespace runtime
