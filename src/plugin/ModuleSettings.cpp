/*
 * Finds the settings file and reads the role password from the environment or from that file,
 * throwing when it is absent or malformed.
 */
#include "plugin/ModuleSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

namespace ModuleSettings {

QString settingsFile()
{
    const QString named = qEnvironmentVariable("VALNA_SETTINGS");
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/valna/valna-grupos.ini");
}

QString rolePassword()
{
    QString pwd = qEnvironmentVariable("VALNA_ROLE_PASSWORD");
    // The file is read only when the variable is unset or empty. A variable holding just blanks
    // skips the file and then fails the check after trimming.
    if (pwd.isEmpty())
        pwd = QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("role/password")).toString();
    pwd = pwd.trimmed();
    if (pwd.isEmpty())
        throw std::runtime_error(
            QStringLiteral("A senha do papel VALNA_USER não está configurada. Defina a variável "
                           "VALNA_ROLE_PASSWORD ou a chave role/password do arquivo %1.")
                .arg(settingsFile()).toStdString());
    // Letters and digits only: the password travels inside the SET ROLE statement.
    static const QRegularExpression valid(QStringLiteral("^[A-Z0-9]+$"));
    // Lower case is refused, not converted: "AB12" passes, "Ab12" throws.
    if (!valid.match(pwd).hasMatch())
        throw std::runtime_error("A senha do papel VALNA_USER configurada é inválida: "
                                 "use apenas letras maiúsculas e dígitos.");
    return pwd;
}

} // namespace ModuleSettings
