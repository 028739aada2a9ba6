#pragma once

#include "framework/TFilter.h"
#include "groups/AccountCopy.h"

class QCheckBox;
class QTreeWidget;

namespace db {
class Connection;
}

namespace groups {
class CheckList;
class GroupFilterBox;
}

// "Copiar Contas Contábeis": copies one account record of a group, with its category lists, to
// the companies and groups ticked here. No company ticked: the record's own company; no group
// ticked: the record's own group. The dialog stays open with the outcome of every target.
class TF_Grupo_CopiaConta : public TFilter {
    Q_OBJECT
public:
    // recordId: the stored record copied; source: its group and company.
    TF_Grupo_CopiaConta(db::Connection& connection, const QVariant& recordId, const groups::CopyTarget& source,
                        QWidget* parent = nullptr);

    void B_OKClick() override;
    // The groups the filters let through, read again.
    void loadGroups();

protected:
    void retranslateUi();

private:
    void loadCompanies();
    std::vector<groups::CopyTarget> targets() const;
    void showOutcomes(const std::vector<groups::CopyOutcome>& outcomes);

    db::Connection& m_connection;
    QVariant m_recordId;
    groups::CopyTarget m_source;

    QCheckBox* CBoxSubstituir;
    groups::GroupFilterBox* m_filters;
    groups::CheckList* m_companies;
    groups::CheckList* m_groups;
    QTreeWidget* LV_Resultado;
    std::vector<groups::CopyOutcome> m_outcomes;   // of the last copy, shown in LV_Resultado
    std::map<double, QString> m_companyNames;
    std::map<std::pair<double, double>, QString> m_groupNames;
};
