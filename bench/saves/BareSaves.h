#pragma once

#include "Workstation.h"

#include <QString>

namespace soak {

// What the baseline needs: where the database and the sink are, and who logs in.
struct BareTarget {
    QString serverName;   // libpq connection string, without credentials
    QString login;
    QString password;
    QString rolePassword;
    QString sinkUrl;      // the API's URL; documents go to <sinkUrl>/grupos
    QString sinkUser;
    QString sinkPassword;
};

// The saves of the workstations done by bare programs: for each workstation of the share, a
// thread with a host session and a log session of libpq and a libcurl handle, inserting its
// groups and then changing them and its neighbour's as the share says, each save running the
// statements a save of the module runs (the group written, the publication's reads, the log
// row and the resource's mark) as plain statements, one round trip each, with the POST of the
// same document to the sink between the reads and the log, inside the host's transaction. A
// change finds its group only as it was read; one that finds none reads the list again and is
// tried anew. Returns the wall time in seconds; throws on the first failure.
double runBareSaves(const BareTarget& target, const Share& share);

} // namespace soak
