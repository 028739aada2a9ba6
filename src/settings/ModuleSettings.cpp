/*
 * Reads the module's settings, each from its environment variable or, when that is empty, from the
 * INI file settingsFile() names. Values are trimmed, and those with a fixed form are checked
 * before use. A file that supplies a secret must be closed to group and others, or the read
 * throws. The role password is required, the webhook secret may be empty, and the filter timeout
 * has a default.
 */
#include "settings/ModuleSettings.h"

#include "core/Error.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>
#include <sys/stat.h>

namespace settings {
namespace {

// As libpq does for ~/.pgpass: a file that holds a secret is the owner's alone.
void checkPrivate(const QString& file, const QString& secret)
{
    struct stat info {};
    // A path that is missing or not a regular file is not judged here; with a missing file the
    // caller simply reads an empty value. stat follows symbolic links, so the target's mode
    // counts.
    if (::stat(QFile::encodeName(file).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    // One group or other bit is enough to refuse: modes 0600 and 0400 pass, 0640 does not.
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        throw core::Error(
            QStringLiteral("O arquivo de configuração %1 pode ser lido ou alterado por outros usuários "
                           "além do dono, e guarda %2: restrinja o acesso (chmod 600 %1).")
                .arg(file, secret));
}

} // namespace

QString settingsFile()
{
    const QString named = qEnvironmentVariable("VALNA_SETTINGS");
    // A variable set to nothing counts as unset.
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/valna/valna-grupos.ini");
}

QString rolePassword()
{
    QString pwd = qEnvironmentVariable("VALNA_ROLE_PASSWORD");
    if (pwd.isEmpty()) {
        const QString file = settingsFile();
        // Checked before reading, so an open file is refused even if it lacks the key. A password
        // from the environment never gets here.
        checkPrivate(file, QStringLiteral("a senha do papel VALNA_USER"));
        pwd = QSettings(file, QSettings::IniFormat).value(QStringLiteral("role/password")).toString();
    }
    // Trimming also removes a final line break, which the $ of the pattern below would let pass.
    pwd = pwd.trimmed();
    if (pwd.isEmpty())
        throw core::Error(
            QStringLiteral("A senha do papel VALNA_USER não está configurada. Defina a variável "
                           "VALNA_ROLE_PASSWORD ou a chave role/password do arquivo %1.")
                .arg(settingsFile()));
    // The password travels inside the SET ROLE statement: nothing but its own alphabet passes.
    static const QRegularExpression valid(QStringLiteral("^[A-Z0-9]{29}$"));
    if (!valid.match(pwd).hasMatch())
        throw core::Error("A senha do papel VALNA_USER configurada é inválida: ela tem 29 "
                                 "letras maiúsculas e dígitos, e nada mais.");
    return pwd;
}

QByteArray webhookSecret()
{
    QString secret = qEnvironmentVariable("VALNA_WEBHOOK_SECRET");
    if (secret.isEmpty()) {
        const QString file = settingsFile();
        secret = QSettings(file, QSettings::IniFormat).value(QStringLiteral("webhook/secret")).toString();
        // The secret is optional, so the file's mode matters only once it is known to hold one.
        if (!secret.trimmed().isEmpty())
            checkPrivate(file, QStringLiteral("o segredo que assina os documentos enviados"));
    }
    return secret.trimmed().toUtf8();
}

int filterTimeoutSeconds()
{
    QString text = qEnvironmentVariable("VALNA_FILTER_TIMEOUT");
    if (text.isEmpty())
        text = QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("filter/timeout")).toString();
    text = text.trimmed();
    // Blanks alone give the default too, and a variable of blanks does so without the file being
    // read.
    if (text.isEmpty())
        return kDefaultFilterTimeout;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // Five digits at most keep toInt from overflowing. "90" gives 90; "+5" and "1.5" become -1 and
    // fail the range test, as does 99999, which is above 86400.
    const int seconds = digits.match(text).hasMatch() ? text.toInt() : -1;
    if (seconds < 0 || seconds > 86400)
        throw core::Error(QStringLiteral("O tempo limite do filtro configurado (VALNA_FILTER_TIMEOUT ou a chave "
                                         "filter/timeout do arquivo %1) é inválido: \"%2\". Use um número "
                                         "inteiro de segundos de 0 (sem limite) a 86400.")
                              .arg(settingsFile(), text.left(20)));
    return seconds;
}

} // namespace settings
