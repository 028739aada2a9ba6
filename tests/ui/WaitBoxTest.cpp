// The wait of work run away from the window's thread, as production shows it.
#include "ui/QtUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

QWidget* waitBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("WaitBox") && w->isVisible())
            return w;
    return nullptr;
}

// The box shows the text with the seconds passed, offers "Cancelar" after a second, and its
// click reaches the work, whose end ends the wait; meanwhile the window's thread kept running.
TEST(WaitBox, ShowsTheWaitAndItsCancelReachesTheWork)
{
    ui::QtUi qt;
    QStringList seen;
    int turns = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ++turns;
        QWidget* box = waitBox();
        if (!box)
            return;
        auto* cancel = box->findChild<QPushButton*>(QStringLiteral("WaitCancel"));
        if (!cancel || cancel->isHidden())
            return;
        seen << box->findChild<QLabel*>(QStringLiteral("WaitText"))->text() << cancel->text();
        cancel->click();
    });
    poll.start(50);
    bool sawCancel = false;
    const std::thread::id gui = std::this_thread::get_id();
    std::thread::id aside;
    qt.runAside(QStringLiteral("Publicando… Grupos"), [&](const std::atomic_bool& cancelled) {
        aside = std::this_thread::get_id();
        while (!cancelled)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sawCancel = true;
    });
    EXPECT_TRUE(sawCancel);
    EXPECT_NE(aside, gui);
    EXPECT_GT(turns, 10) << "the window's thread kept its events going";
    ASSERT_EQ(seen.size(), 2);
    // However late the poll came: "Cancelar" shows from the first second on.
    const QRegularExpressionMatch seconds =
        QRegularExpression(QStringLiteral("^Publicando… Grupos \\((\\d+) s\\)$")).match(seen[0]);
    ASSERT_TRUE(seconds.hasMatch()) << seen[0].toStdString();
    EXPECT_GE(seconds.captured(1).toInt(), 1);
    EXPECT_EQ(seen[1], QStringLiteral("Cancelar"));
    EXPECT_EQ(waitBox(), nullptr);
}

// Quick work shows no box: for a quiet moment after the work began there is none, whenever the
// work's thread gets to run. What the work raises reaches the caller.
TEST(WaitBox, NothingShowsForAQuietMomentAndTheErrorComesBack)
{
    ui::QtUi qt;
    QElapsedTimer sinceStart;
    std::atomic<qint64> firstSeen{-1};
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (firstSeen < 0 && waitBox())
            firstSeen = sinceStart.elapsed();
    });
    poll.start(1);
    sinceStart.start();
    EXPECT_THROW(qt.runAside(QStringLiteral("Publicando…"),
                             [&](const std::atomic_bool&) {
                                 // Until the box came (a minute at most), then refused.
                                 for (int i = 0; i < 6000 && firstSeen < 0; ++i)
                                     std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                 throw std::runtime_error("recusado");
                             }),
                 std::runtime_error);
    EXPECT_GE(firstSeen.load(), 200) << "the box waits a quarter of a second (a coarse timer may come a little early)";
    EXPECT_EQ(waitBox(), nullptr);
}

// A long read shows how many rows it has read with the module's thousands separator, whatever
// the host made the process's locale.
TEST(WaitBox, RowsReadShowTheModulesWay)
{
    struct HostLocale {
        HostLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
        ~HostLocale() { QLocale::setDefault(QLocale::c()); }
    } hostLocale;
    ui::QtUi qt;
    QElapsedTimer clock;
    clock.start();
    while (!waitBox() && clock.elapsed() < 5000) {
        ASSERT_TRUE(qt.progress(QStringLiteral("Lendo"), 12345));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(waitBox(), nullptr);
    EXPECT_EQ(waitBox()->findChild<QLabel*>(QStringLiteral("WaitText"))->text(), QStringLiteral("Lendo\n12.345 registros"));
    qt.progressEnded();
}

} // namespace
