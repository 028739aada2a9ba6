#pragma once

#include "ui/Guard.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

namespace integration {
class ServiceLink;
}
namespace report {
class Output;
}
namespace ui {
class Ui;
}

namespace runtime {

// What the module's code reaches outside itself, in one place: the user (boxes, dialogs,
// waits), where reports go, what becomes of an error nobody caught, the clocks, and the link to
// the outside service (the integration's own session and HTTP client).
//
// DBSync makes the module's and LibExit ends it; a test makes its own with fakes. Several may
// live at once: the code asks the newest, and a part it leaves empty is the one of the services
// made before it (at the bottom: the Qt dialogs, a plain message box, the database server's
// clock and the computer's). What one holds goes with it, whatever the order they end in: the
// parts it named are no longer in force, and its link to the service is closed.
class Services {
public:
    using Clock = std::function<QDateTime()>;
    struct Parts {
        ui::Ui* user = nullptr;
        report::Output* printer = nullptr;
        ui::ExceptionHandler uncaught{};
        Clock serverClock{};
        Clock localClock{};
    };

    explicit Services(Parts parts);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The clocks the modal start compares.
    static QDateTime serverTime();
    static QDateTime localTime();
    // The newest services' link for these host parameters and settings: made on first use,
    // made again when they changed (a new DBSync). With no services alive, a link of its own.
    static std::shared_ptr<integration::ServiceLink> serviceLink(const QStringList& hostParams,
                                                                 const QString& rolePassword,
                                                                 const QByteArray& signingSecret = {});

private:
    // The part as the newest services that name it have it; null when none does.
    template <class T> static const T* newest(T Parts::*part);
    static void fillSeams();

    Parts m_parts;
    std::shared_ptr<integration::ServiceLink> m_link;
    Services* m_older;
    Services* m_newer = nullptr;
};

} // namespace runtime
