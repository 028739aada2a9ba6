/*
 * Checks which source a setting is taken from (environment, settings file or default) and which
 * values are refused. The fixture points VALNA_SETTINGS at a file in a temporary folder and clears
 * the other variables, so a test starts with nothing configured; settingsFile() then writes a text
 * with chosen permissions. read(), timeout() and secret() turn a value or an exception into one
 * string, so both outcomes are compared alike. Environment variables belong to the whole process,
 * which is why they are saved and put back.
 */
#include "settings/ModuleSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The role password from the environment or from a settings file of a temporary folder; the
// process's own values come back afterwards.
class RolePassword : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saving has to come before the first change below, or the process's own values would be
        // lost.
        for (const char* name : {"VALNA_ROLE_PASSWORD", "VALNA_SETTINGS", "VALNA_FILTER_TIMEOUT", "VALNA_WEBHOOK_SECRET"})
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qunsetenv("VALNA_ROLE_PASSWORD");
        qunsetenv("VALNA_FILTER_TIMEOUT");
        qunsetenv("VALNA_WEBHOOK_SECRET");
        qputenv("VALNA_SETTINGS", m_dir.filePath("valna-grupos.ini").toLocal8Bit());
    }
    void TearDown() override
    {
        // A variable that was not set is removed again, since setting it to an empty text would
        // leave it existing.
        for (const Saved& s : m_saved)
            s.had ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }

    // Tests call this repeatedly on the same file: Truncate drops the earlier text, and
    // setPermissions replaces the whole set of bits, so none linger from the call before. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void settingsFile(const QByteArray& text, QFile::Permissions permissions)
    {
        QFile f(settings::settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        ASSERT_TRUE(f.setPermissions(permissions));
    }

    // The password read, or the message of the refusal.
    static std::string read()
    {
        try {
            return settings::rolePassword().toStdString();
        } catch (const std::exception& e) {
            return std::string("refused: ") + e.what();
        }
    }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool had;
    };
    QTemporaryDir m_dir;
    std::vector<Saved> m_saved;
};

const std::string kValid = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012";   // 29

TEST_F(RolePassword, OnlyTwentyNineUpperCaseLettersAndDigits)
{
    // The last three cases keep the length at 29, so only a wrong character can cause their
    // refusal; the blank, for example, replaces one character between two runs of 14.
    const struct { const char* what; std::string value; bool accepted; } cases[] = {
        {"29", kValid, true},
        {"29 with blanks around", "  " + kValid + "\n", true},
        {"28", kValid.substr(1), false},
        {"30", kValid + "3", false},
        {"lower case", "abcdefghijklmnopqrstuvwxyz012", false},
        {"quote", kValid.substr(1) + "'", false},
        {"blank inside", kValid.substr(0, 14) + " " + kValid.substr(15), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("VALNA_ROLE_PASSWORD", QByteArray::fromStdString(c.value));
        const std::string got = read();
        if (c.accepted) {
            // Compared with kValid and not with c.value, because blanks and line ends around the
            // password are trimmed.
            EXPECT_EQ(got, kValid);
            continue;
        }
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(got.rfind("refused: A senha do papel VALNA_USER configurada é inválida", 0), 0u) << got;
        EXPECT_EQ(got.find(c.value), std::string::npos) << "a refused password is never shown";
    }
}

TEST_F(RolePassword, SettingsFileOnlyItsOwnerMayRead)
{
    const QByteArray text = QByteArray("[role]\npassword=") + QByteArray::fromStdString(kValid) + "\n";
    settingsFile(text, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(read(), kValid);

    // Each turn adds a single permission to the owner's two, which shows that any one of these is
    // enough for a refusal.
    for (const QFile::Permissions extra : {QFile::Permissions(QFile::ReadGroup), QFile::Permissions(QFile::ReadOther),
                                           QFile::Permissions(QFile::WriteGroup)}) {
        settingsFile(text, QFile::ReadOwner | QFile::WriteOwner | extra);
        const std::string got = read();
        EXPECT_NE(got.find("refused: O arquivo de configuração"), std::string::npos) << got;
        EXPECT_NE(got.find("chmod 600"), std::string::npos) << got;
        EXPECT_EQ(got.find(kValid), std::string::npos);
    }

    // The environment wins: the file is not even looked at.
    qputenv("VALNA_ROLE_PASSWORD", QByteArray::fromStdString(kValid));
    // The file still has the group's write permission from the last turn, so reading it would end
    // in a refusal.
    EXPECT_EQ(read(), kValid);
}

TEST_F(RolePassword, MissingEverywhereSaysWhereToSetIt)
{
    const std::string got = read();
    EXPECT_NE(got.find("não está configurada"), std::string::npos) << got;
    EXPECT_NE(got.find("VALNA_ROLE_PASSWORD"), std::string::npos) << got;
}

// The filter's time limit: the environment, else the settings file, else 30 seconds; a whole
// number of seconds from 0 to 86400, anything else refused.
using FilterTimeout = RolePassword;

std::string timeout()
{
    try {
        return std::to_string(settings::filterTimeoutSeconds());
    } catch (const std::exception& e) {
        return std::string("refused: ") + e.what();
    }
}

TEST_F(FilterTimeout, EnvironmentThenFileThenThirtySeconds)
{
    EXPECT_EQ(timeout(), "30");
    settingsFile("[filter]\ntimeout=12\n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(timeout(), "12");
    // The file's 12 stays in place: an empty variable falls back to it, not to 30. Blanks are
    // trimmed, and both ends of the range, 0 and 86400, are accepted.
    const struct { const char* value; const char* read; } cases[] = {
        {"5", "5"}, {" 0 ", "0"}, {"86400", "86400"}, {"", "12"},
    };
    for (const auto& c : cases) {
        qputenv("VALNA_FILTER_TIMEOUT", c.value);
        EXPECT_EQ(timeout(), c.read) << c.value;
    }
    // A bad value in the environment is refused even though the file holds a usable one; there is
    // no silent fallback. 86401 is the first number over the limit.
    for (const char* bad : {"abc", "-1", "1.5", "86401", "30s"}) {
        qputenv("VALNA_FILTER_TIMEOUT", bad);
        const std::string got = timeout();
        EXPECT_EQ(got.rfind("refused: O tempo limite do filtro configurado (VALNA_FILTER_TIMEOUT", 0), 0u) << bad << ": " << got;
    }
}

} // namespace

// The secret that signs the documents: the environment, else the settings file, which then only
// its owner may read; none is no signing.
using WebhookSecret = RolePassword;

std::string secret()
{
    try {
        return settings::webhookSecret().toStdString();
    } catch (const std::exception& e) {
        return std::string("refused: ") + e.what();
    }
}

TEST_F(WebhookSecret, EnvironmentThenAPrivateFileThenNone)
{
    EXPECT_EQ(secret(), "");
    // A file open to others is no matter while it holds no secret.
    settingsFile("[filter]\ntimeout=12\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(secret(), "");

    // Blanks around the value in the file are not part of it.
    settingsFile("[webhook]\nsecret= s3gr3do \n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(secret(), "s3gr3do");
    settingsFile("[webhook]\nsecret=s3gr3do\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // The refusal has to tell how to mend the permissions without repeating the value it read.
    const std::string refused = secret();
    EXPECT_NE(refused.find("chmod 600"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("s3gr3do"), std::string::npos) << refused;

    // The file is still readable by the group, yet the environment's value is returned, its inner
    // blank kept.
    qputenv("VALNA_WEBHOOK_SECRET", "do ambiente");
    EXPECT_EQ(secret(), "do ambiente");
}
