#pragma once

#include <QString>

// The module's own settings. There is one: the password with which a session opened by the
// module enables the database role VALNA_USER. It is read from the environment variable
// VALNA_ROLE_PASSWORD or, when that is unset, from the key "role/password" of the settings file
// named by VALNA_SETTINGS (default: ~/.config/valna/valna-grupos.ini), which only its owner may
// read. It is never shown, logged or built into the code.
namespace settings {

// The role password: exactly 29 upper-case letters and digits. Throws with a Portuguese
// message when it is missing or malformed, or when the settings file it would come from is
// open to others than its owner.
QString rolePassword();

// Where the settings file is looked for.
QString settingsFile();

} // namespace settings
