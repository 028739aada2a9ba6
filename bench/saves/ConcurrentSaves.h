#pragma once

#include <QString>
#include <QStringList>

namespace soak {

// Many workstations saving groups at once against valna-webhook-sink, each save published, and
// the database, the integration log and what the sink received checked against each other.
// Every group is changed by two workstations at about the same time (Share).
struct Plan {
    int sessions = 16;
    int groups = 200;        // per workstation: each inserted, then changed by it and by another
    QString serverName;      // libpq connection string of a database the run may change freely
                             // (without credentials: the superuser of PGUSER/PGPASSWORD sets it up)
    QString login;           // the login of every workstation
    QString password;
    QString rolePassword;
    bool baseline = false;   // the same saves by bare libpq and libcurl programs afterwards (BareSaves.h)
};

struct Result {
    int sessions = 0;
    int saves = 0;           // saves the database committed
    int failed = 0;          // saves that were undone
    int conflicts = 0;       // changes refused because another workstation had changed the group
                             // since it was read (each then tried again on the group read anew)
    int published = 0;       // documents the sink received
    int lost = 0;            // stored saves missing from the database, the sink or the log, and
                             // delivered documents nothing records
    int duplicated = 0;      // documents or log rows beyond one per save
    double perSecond = 0;    // committed saves per second of the run
    double seconds = 0;      // the run's wall time
    double bareSeconds = 0;  // the baseline's, when it ran
    QStringList problems;    // each thing that did not add up, for the reader

    bool clean() const { return failed == 0 && lost == 0 && duplicated == 0 && problems.isEmpty(); }
    // "concurrent_saves: sessions=… saves=… lost=… duplicated=… published=… conflicts=… per_s=…",
    // and with the baseline " ours=<ms> raw=<ms> ratio=…"
    QString line() const;
};

// Sets the database up (a family of its own, the API pointed at a sink it starts), runs the
// workstations on threads of their own, and reconciles. Throws when it cannot run at all.
Result runConcurrentSaves(const Plan& plan);

} // namespace soak
