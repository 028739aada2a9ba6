#pragma once

#include <QByteArray>
#include <QString>

// The module's own settings, each read from an environment variable or, when that is unset,
// from a key of the settings file named by VALNA_SETTINGS (default:
// ~/.config/valna/valna-grupos.ini):
//   VALNA_ROLE_PASSWORD    role/password    the password with which a session opened by the
//                                           module enables the database role VALNA_USER; the
//                                           file it comes from only its owner may read. It is
//                                           never shown, logged or built into the code.
//   VALNA_FILTER_TIMEOUT   filter/timeout   seconds a filter's criterion may run
//   VALNA_WEBHOOK_SECRET   webhook/secret   the secret that signs every document sent to the
//                                           outside service; the same rules as the role
//                                           password's file, never shown, logged or stored
namespace settings {

// The role password: exactly 29 upper-case letters and digits. Throws with a Portuguese
// message when it is missing or malformed, or when the settings file it would come from is
// open to others than its owner.
QString rolePassword();

// The time limit of a statement that carries SQL the user typed (the filter's criterion and
// the list it filters), per round trip: a whole number of seconds from 0 (no limit) to 86400;
// 30 when neither the environment nor the file says. Throws with a Portuguese message for
// anything else.
int filterTimeoutSeconds();
constexpr int kDefaultFilterTimeout = 30;

// The secret the documents are signed with; empty when none is configured (documents then go
// unsigned). Throws with a Portuguese message when the settings file it comes from is open to
// others than its owner.
QByteArray webhookSecret();

// Where the settings file is looked for.
QString settingsFile();

} // namespace settings
