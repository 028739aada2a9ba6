#include "integration/ServiceLink.h"
#include "report/Output.h"
#include "runtime/Services.h"
#include "support/RecordingUi.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

QDateTime at(int hour) { return QDateTime(QDate(2026, 12, 18), QTime(hour, 0)); }

} // namespace

// Each part comes from the newest services that name it, whatever order they end in.
TEST(Services, EachPartComesFromTheNewestThatNamesIt)
{
    report::Output& dialogs = report::output();
    testsupport::RecordingUi first;
    report::PdfFileOutput pdf(QStringLiteral("/dev/null"));
    QStringList handled;
    std::optional<runtime::Services> module(runtime::Services::Parts{
        .printer = &pdf,
        .uncaught = [&](QObject*, const std::exception& e) { handled << QString::fromUtf8(e.what()); },
        .serverClock = [] { return at(10); }});
    std::optional<testsupport::RecordingUi> second(std::in_place);
    const runtime::Services clock({.localClock = [] { return at(11); }});

    EXPECT_EQ(&ui::current(), &*second);
    EXPECT_EQ(&report::output(), &pdf);
    EXPECT_EQ(runtime::Services::serverTime(), at(10));
    EXPECT_EQ(runtime::Services::localTime(), at(11));
    ui::guard(nullptr, [] { throw std::runtime_error("falhou"); });
    EXPECT_EQ(handled, QStringList{QStringLiteral("falhou")});

    // The older ones end first: what they named is no longer in force, the rest stays.
    module.reset();
    EXPECT_EQ(&ui::current(), &*second);
    EXPECT_EQ(&report::output(), &dialogs);
    EXPECT_EQ(runtime::Services::localTime(), at(11));
    ui::guard(nullptr, [] { throw std::runtime_error("sem tratador"); });
    EXPECT_EQ(handled.size(), 1);
    EXPECT_EQ(second->messages, QStringList{QStringLiteral("sem tratador")});
    second.reset();
    EXPECT_EQ(&ui::current(), &first);
}

// The newest services keep one link for the host's parameters, make another when they change,
// and close theirs when they end.
TEST(Services, KeepTheirOwnLinkToTheServiceUntilTheyEnd)
{
    const QStringList params{QStringLiteral("USER NAME=ana")};
    std::weak_ptr<integration::ServiceLink> kept;
    {
        const runtime::Services module({});
        const auto link = runtime::Services::serviceLink(params, QStringLiteral("papel"));
        EXPECT_EQ(runtime::Services::serviceLink(params, QStringLiteral("papel")), link);
        EXPECT_NE(runtime::Services::serviceLink(params, QStringLiteral("outro")), link);
        kept = runtime::Services::serviceLink(params, QStringLiteral("outro"));
        {
            const runtime::Services test({});
            EXPECT_NE(runtime::Services::serviceLink(params, QStringLiteral("outro")), kept.lock());
        }
        EXPECT_EQ(runtime::Services::serviceLink(params, QStringLiteral("outro")), kept.lock());
    }
    EXPECT_TRUE(kept.expired());
}
