#pragma once

#include <array>

namespace groups {

// How a kind of account relates to expense accounts (classification type "D").
enum class ExpenseRule {
    None,         // any account of the company
    InLookup,     // the lookup offers only expense accounts; an empty number is not checked on exit
    Required,     // as InLookup, and any other account is refused on exit and on saving
};

// The twelve kinds of account a group keeps per company: where each is stored, the working
// fields the user types into and reads, and the messages of the save-time resolution. The label
// and the messages are Portuguese texts translated under the context "groups::AccountKinds".
struct AccountKind {
    int number;                    // the kind's number, 1 to 12
    const char* label;             // label of the account field in its group box
    ExpenseRule expense;
    const char* accountColumn;     // stored account id
    const char* historyColumn;     // stored history id
    const char* accountNumber;     // account number typed by the user
    const char* accountName;
    const char* historyCode;       // history code typed by the user
    const char* historyName;
    const char* invalidAccount;    // the messages of the resolution
    const char* notLastLevel;
    const char* invalidHistory;
};

// In the order the record's accounts are resolved when it is saved.
extern const std::array<AccountKind, 12> kAccountKinds;

// The kind of a number (1 to 12).
const AccountKind& accountKind(int number);

} // namespace groups
