#pragma once

#include "core/Error.h"
#include "groups/CompanyAccounts.h"

#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace groups {

struct AccountKind;

// The FROM and WHERE of the companies an account record may be for: those the user may work
// with that own a chart of accounts (not plain branches of another company), as E.
QString companiesWithChart();

// The condition on an account C of the company bound as :CODIGO_EMPRESA: its own, or its head
// company's (a branch uses that chart as well as its own).
QString companyAccountsCondition();

// A value of an account record that its rules refuse; the message is the one the user reads.
class AccountRefused : public core::Error {
public:
    using core::Error::Error;
};

// The accounts a company may post to: its own active ones and those of its head company.
class CompanyChart {
public:
    CompanyChart(db::Connection& connection, const QVariant& company);

    // The active account with this number, if any; none for a null number.
    std::optional<CompanyAccount> account(const QVariant& numero) const;

private:
    db::Connection& m_connection;
    QVariant m_company;
};

// The stored id of a kind's account, from what the chart found for its number: it must exist,
// be of the last level and, where the kind requires, be an expense account.
QVariant kindAccountId(const AccountKind& kind, const std::optional<CompanyAccount>& conta);

// The stored id of a category row's account: it must exist and be of the last level.
QVariant categoryAccountId(const std::optional<CompanyAccount>& conta);

} // namespace groups
