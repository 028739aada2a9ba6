#pragma once

#include <QString>
#include <QStringList>
#include <latch>
#include <vector>

namespace soak {

// One save of a group and how it ended.
struct Save {
    int codigo = 0;
    QChar operacao;        // 'I' inserted, 'U' changed
    QString nome;          // the name it wrote
    bool stored = false;   // the database committed it
    bool conflict = false; // refused: another workstation had changed the group since it was read
    QString cause;         // why it was not stored
};

// The groups of the run and who changes them: each workstation inserts groups of its own, then
// changes each of them and each of its neighbour's (the next workstation; the last one's
// neighbour is the first), one of its own, then one of the neighbour's, so that two
// workstations change every group at about the same time. A workstation alone changes its own.
struct Share {
    int familia = 0;
    int workstations = 1;
    int groups = 1;        // per workstation
    static constexpr int kCodesPerWorkstation = 1000;

    int code(int workstation, int group) const { return (workstation + 1) * kCodesPerWorkstation + group; }
    bool shared() const { return workstations > 1; }
    int neighbour(int workstation) const { return (workstation + 1) % workstations; }
    // The name of an inserted group; a change adds " +<number of the workstation>" to the name
    // it read, so that the stored name carries the mark of every change that was not written
    // over.
    static QString nome(int codigo) { return QStringLiteral("Grupo %1").arg(codigo); }
    static QString changed(const QString& nomeLido, int workstation)
    {
        return nomeLido + QStringLiteral(" +%1").arg(workstation + 1);
    }
};

// One workstation saving groups as the group browse and its detail form do: a host session of
// its own, the integration's own link, and a dataset of the family's groups whose cached
// changes are written by statements made as the browse's are (a change finds its group only as
// it was read). Each save posts, applies, publishes and commits in one transaction, and
// settles the publication once the transaction ended; a change refused because another
// workstation changed the group since it was read is tried again on the group read anew, as the
// user does after reloading.
class Workstation {
public:
    // hostParams as the host hands them over (SERVER NAME, USER NAME, PASSWORD, DEFAULT COMPANY).
    Workstation(QStringList hostParams, QString rolePassword, Share share, int number);

    // Inserts its groups, one save each; waits at `inserted` for every workstation's; then makes
    // its changes. Every save is reported, stored or not; a failure to set the workstation up is
    // raised (having arrived at `inserted`, so that the others go on).
    std::vector<Save> run(std::latch& inserted) const;

private:
    QStringList m_hostParams;
    QString m_rolePassword;
    Share m_share;
    int m_number;
};

} // namespace soak
