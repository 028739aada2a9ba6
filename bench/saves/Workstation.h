#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace soak {

// One save of a group and how it ended.
struct Save {
    int codigo = 0;
    QChar operacao;      // 'I' inserted, 'U' changed
    bool stored = false; // the database committed it
    QString cause;       // why it was undone
};

// One workstation saving groups of its own as the group browse and its detail form do: a host
// session of its own, the integration's own link, and a dataset of its groups whose cached
// changes are written by update statements like the browse's. Each save posts, applies, publishes
// and commits in one transaction, and settles the publication once the transaction ended.
class Workstation {
public:
    // hostParams as the host hands them over (SERVER NAME, USER NAME, PASSWORD, DEFAULT COMPANY).
    Workstation(QStringList hostParams, QString rolePassword, int familia, int firstCode, int count);

    // Inserts the groups firstCode .. firstCode + count - 1 of the family, one save each, then
    // changes the name of each once. Every save is reported, stored or not; a failure to set
    // the workstation up is raised.
    std::vector<Save> run() const;

    // The names the groups get: when inserted, then when changed.
    static QString nome(int codigo, bool alterado);

private:
    QStringList m_hostParams;
    QString m_rolePassword;
    int m_familia;
    int m_firstCode;
    int m_count;
};

} // namespace soak
