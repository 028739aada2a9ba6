#include "runtime/Services.h"

#include "integration/ServiceLink.h"
#include "report/Output.h"
#include "runtime/SharedRoutines.h"
#include "ui/Seam.h"


namespace runtime {
namespace {

// The newest of the services alive; each knows the ones made just before and after it. Plain
// pointers, so that services ended at the program's exit (a host that never called LibExit) or
// after the library was unloaded leave nothing behind.
Services* newestAlive = nullptr;

} // namespace

Services::Services(Parts parts) : m_parts(std::move(parts)), m_older(newestAlive)
{
    if (m_older)
        m_older->m_newer = this;
    newestAlive = this;
    fillSeams();
}

Services::~Services()
{
    if (m_older)
        m_older->m_newer = m_newer;
    if (m_newer)
        m_newer->m_older = m_older;
    else
        newestAlive = m_older;
    fillSeams();
}

template <class T> const T* Services::newest(T Parts::*part)
{
    for (const Services* s = newestAlive; s; s = s->m_older)
        if (s->m_parts.*part)
            return &(s->m_parts.*part);
    return nullptr;
}

void Services::fillSeams()
{
    ui::Ui* const* user = newest(&Parts::user);
    report::Output* const* printer = newest(&Parts::printer);
    ui::Seam::fill(user ? *user : nullptr, newest(&Parts::uncaught));
    report::OutputSeam::fill(printer ? *printer : nullptr);
}

QDateTime Services::serverTime()
{
    const Clock* clock = newest(&Parts::serverClock);
    return clock ? (*clock)() : RetornaDataServidor();
}

QDateTime Services::localTime()
{
    const Clock* clock = newest(&Parts::localClock);
    return clock ? (*clock)() : QDateTime::currentDateTime();
}

std::shared_ptr<integration::ServiceLink> Services::serviceLink(const QStringList& hostParams,
                                                                const QString& rolePassword,
                                                                const QByteArray& signingSecret)
{
    if (!newestAlive)
        return std::make_shared<integration::ServiceLink>(hostParams, rolePassword, signingSecret);
    std::shared_ptr<integration::ServiceLink>& link = newestAlive->m_link;
    if (!link || !link->madeFor(hostParams, rolePassword, signingSecret))
        link = std::make_shared<integration::ServiceLink>(hostParams, rolePassword, signingSecret);
    return link;
}

} // namespace runtime
