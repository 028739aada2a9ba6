#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace db {
class Connection;
class Param;
}

namespace groups {

// A group of a company to receive a copy of an account record.
struct CopyTarget {
    double codigoFamilia = 0;
    double codigoGrupo = 0;
    double codigoEmpresa = 0;
};

enum class CopyResult {
    Copied,
    Replaced,     // the target's own record was replaced
    Refused,      // a rule of the account record refused it against the target's company
    Kept,         // the target has a record of its own, left alone
    NotReached,   // the copy was stopped before it
};

struct CopyOutcome {
    CopyTarget target;
    CopyResult result;
    QString message;   // why, when not copied
};

// Copies one stored account record, with its two category lists, to other groups and
// companies. The account numbers are resolved again against each target's company under the
// rules of the account dialog; a target receives the whole record in one unit, sent in one
// round trip, or nothing. Whether a target has a record already is read here, by its group and
// company, and a replaced record goes with its category rows: the copy needs no unique key nor
// cascading delete of the host's.
class AccountCopy {
public:
    // Reads the record with that id and its lists.
    AccountCopy(db::Connection& connection, const QVariant& recordId);
    ~AccountCopy();

    // Copies to each target in turn. keepGoing(done), asked before each target, may stop the
    // work: the targets done stay done, the rest are reported as not reached. replace: a
    // target's own record is replaced; otherwise it is kept and reported.
    std::vector<CopyOutcome> run(const std::vector<CopyTarget>& targets, bool replace,
                                 const std::function<bool(std::size_t)>& keepGoing = {});

private:
    struct Source;
    struct Resolution;

    using GroupKey = std::pair<double, double>;

    const Resolution& resolutionFor(double empresa);
    Resolution resolve(double empresa) const;
    const std::set<GroupKey>& holdersFor(double empresa);
    QString globalRefusal() const;
    QString block(bool replace) const;
    CopyOutcome copy(const CopyTarget& target, bool replace);

    db::Connection& m_connection;
    std::unique_ptr<Source> m_source;
    std::map<double, Resolution> m_byCompany;
    std::map<double, std::set<GroupKey>> m_holders;   // the groups with a record, by company, read by each run
    QString m_globalRefusal;
    std::map<bool, QString> m_blocks;   // the writes of a target, by replace
};

} // namespace groups
