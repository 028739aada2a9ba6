#pragma once

#include <QVariant>
#include <optional>

namespace ui {
class DBEdit;
}

namespace groups {

// An account of a company, or of its head company, that is active.
struct CompanyAccount {
    QVariant code;
    QVariant description;
    bool hasChildren;
    bool isExpense;
};

// The accounts of the company an account record is for, as the parts of its form ask for them.
class CompanyAccounts {
public:
    // The account with this number, if any.
    virtual std::optional<CompanyAccount> companyAccount(const QVariant& numero) const = 0;
    // The lookup of the company's last-level accounts, into an edit of any query.
    virtual void lookUpAccount(ui::DBEdit& edit) = 0;

protected:
    ~CompanyAccounts() = default;
};

} // namespace groups
