/*
 * Checks what the module takes over when DBSync attaches it to the host's session, and what it
 * leaves alone. Most tests publish rows in valna_session on that session, attach, and then look at
 * the parameter list, the active language and the rows left behind. The rows are consumed by the
 * attach, so a test that attaches again must publish again or expect nothing. Other tests cover
 * open datasets, threads, the default locale and the host session's survival. Environment
 * variables and the default locale belong to the whole process, so tests that change them restore
 * them through destructors.
 */
#include "ModuleFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// The threads the process runs.
int threads() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

// The module's settings without the role password, for as long as it lives.
class NoRolePassword {
public:
    // The members have already saved both variables when this body runs, so changing them here
    // loses nothing.
    NoRolePassword()
    {
        qunsetenv("VALNA_ROLE_PASSWORD");
        // Nothing creates this file in the new temporary directory, so the settings path leads to
        // no file at all.
        qputenv("VALNA_SETTINGS", m_dir.filePath(QStringLiteral("valna-grupos.ini")).toUtf8());
    }
    ~NoRolePassword()
    {
        qputenv("VALNA_ROLE_PASSWORD", m_password);
        // qgetenv returns an empty array for an unset variable, so an empty saved value is put
        // back by unsetting.
        if (m_settings.isEmpty())
            qunsetenv("VALNA_SETTINGS");
        else
            qputenv("VALNA_SETTINGS", m_settings);
    }
    NoRolePassword(const NoRolePassword&) = delete;
    NoRolePassword& operator=(const NoRolePassword&) = delete;

private:
    // Read in the member initializers, before the constructor body overwrites the environment.
    const QByteArray m_password = qgetenv("VALNA_ROLE_PASSWORD"), m_settings = qgetenv("VALNA_SETTINGS");
    QTemporaryDir m_dir;
};

// Each row is name, value and n_value. expectedText holds one NAME=value line per row taken, and
// rowsLeft counts the rows the transfer must not delete.
struct TransferCase {
    const char* what;
    QList<std::tuple<QString, QVariant, int>> rows;
    QString expectedText;
    int rowsLeft;
    friend void PrintTo(const TransferCase& c, std::ostream* os) { *os << c.what; }
};

class SessionParameters : public ModuleFixture, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(SessionParameters, AreReadInOrderAndDeleted)
{
    const TransferCase& c = GetParam();
    publish(c.rows);
    // Attaches the connection directly instead of through DBSync, so that the test itself makes
    // the transfer call and can compare the text it returns.
    database().attach(host.get());
    EXPECT_EQ(DataModule_Library->CarregaParametrosSessao(), c.expectedText) << c.what;
    EXPECT_EQ(hostScalar("SELECT count(*) FROM valna.valna_session").toInt(), c.rowsLeft) << c.what;
}

// In the second case only the exact upper-case prefix qualifies: of three rows one is taken and
// two stay. The tests are named by index because gtest names cannot hold the spaces and commas of
// the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Transfer, SessionParameters,
    ::testing::Values(
        TransferCase{"by n_value, not by insertion",
                     {{"*BDE*USER NAME", "joao", 2}, {"*BDE*SERVER NAME", "host=x", 1}},
                     "SERVER NAME=host=x\nUSER NAME=joao\n", 0},
        TransferCase{"other names and a lower-case prefix stay",
                     {{"LANGUAGE", "2", 1}, {"*bde*LANGUAGE", "3", 2}, {"*BDE*LANGUAGE", "1", 3}},
                     "LANGUAGE=1\n", 2},
        TransferCase{"the prefix is removed wherever it stands",
                     {{"*BDE*A*BDE*B", "v", 1}}, "AB=v\n", 0},
        TransferCase{"a null value gives an empty one", {{"*BDE*PASSWORD", QVariant(), 1}}, "PASSWORD=\n", 0},
        TransferCase{"nothing published", {}, "", 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ModuleFixture, RepeatedNameIsFoundAtItsLowerOrder)
{
    // The row with order 5 is inserted first, so finding 3 shows that n_value decides and not
    // insertion.
    publish({{"*BDE*DEFAULT COMPANY", "7", 5}, {"*BDE*DEFAULT COMPANY", "3", 1}});
    dbSync();
    EXPECT_EQ(database().param(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("3"));
}

struct LanguageCase {
    QVariant published;   // invalid: not published at all
    int expected;
    const char* title;    // the detail form's title in that language
    friend void PrintTo(const LanguageCase& c, std::ostream* os)
    {
        *os << (c.published.isValid() ? '"' + c.published.toString().toStdString() + '"' : std::string("absent"));
    }
};

class LanguageParameter : public ModuleFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageParameter, SelectsTheLanguage)
{
    if (GetParam().published.isValid())
        publish({{"*BDE*LANGUAGE", GetParam().published, 1}});
    // Starts from language 3, so that the cases expecting 1 prove DBSync resets the language and
    // does not merely leave an initial value.
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(3);
    dbSync();
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), GetParam().expected);
    // The lookup key is the Portuguese title itself, so language 1 gives the key back unchanged.
    EXPECT_EQ(QCoreApplication::translate("TF_Grupo_Detalhe", "Detalhe Grupo"), GetParam().title);
}

// An absent, empty or non-numeric value falls back to language 1.
INSTANTIATE_TEST_SUITE_P(Values, LanguageParameter,
                         ::testing::Values(LanguageCase{QStringLiteral("2"), 2, "Detalle Grupo"},
                                           LanguageCase{QStringLiteral("3"), 3, "Group Detail"},
                                           LanguageCase{QVariant(), 1, "Detalhe Grupo"},
                                           LanguageCase{QStringLiteral(""), 1, "Detalhe Grupo"},
                                           LanguageCase{QStringLiteral("inglês"), 1, "Detalhe Grupo"}));

TEST_F(ModuleFixture, SecondDbSyncWithNothingNewLeavesAnEmptyListAndLanguageOne)
{
    publish({{"*BDE*LANGUAGE", "2", 1}, {"*BDE*USER NAME", "valna_demo", 2}});
    dbSync();
    ASSERT_EQ(database().params().size(), 2);
    // The first call deleted both rows, so this one finds none: the list is replaced, not merged,
    // and the language goes from 2 back to 1.
    dbSync();
    EXPECT_TRUE(database().isAttached());
    EXPECT_TRUE(database().params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);
}

TEST_F(ModuleFixture, DbSyncClosesTheDatasetsOpenOnTheConnection)
{
    dbSync();
    db::Query q(database());
    q.setSql({QStringLiteral("select 1 X from dual")});
    q.open();
    dbSync();
    EXPECT_FALSE(q.isActive());
}

// DBSync needs nothing the host's contract does not ask for: a database older than the documents
// delivered later (no column entrega_posterior) and settings without the role password attach
// as before. The deliverer's thread starts only when an API delivers later.
TEST_F(ModuleFixture, DbSyncNeedsNeitherTheDeliveryColumnNorTheRolePassword)
{
    const NoRolePassword noPassword;
    struct Case {
        const char* database;
        const char* change;
        int newThreads;
    };
    // The order matters: both updates need the column that the last case drops. The last case also
    // expects no extra thread, so the one started in the second case must have ended by the time
    // its DBSync returns.
    const Case cases[] = {
        {"no API delivers later", "UPDATE valna_mat.integracao_api SET entrega_posterior = 0", 0},
        {"an API delivers later", "UPDATE valna_mat.integracao_api SET entrega_posterior = 1", 1},
        {"older than the column", "ALTER TABLE valna_mat.integracao_api DROP COLUMN entrega_posterior", 0},
    };
    const int before = threads();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database);
        db.exec(QString::fromLatin1(c.change));
        // Published in every round because each DBSync consumes the row; without it the language
        // would fall back to 1.
        publish({{"*BDE*LANGUAGE", "3", 1}});
        dbSync();
        EXPECT_TRUE(database().isAttached());
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 3);
        EXPECT_EQ(threads() - before, c.newThreads);
    }
}

// The module shows its numbers and dates with a locale of its own: the process's default stays
// the one the host set.
TEST_F(ModuleFixture, TheHostsLocaleStaysTheHosts)
{
    // Captures the default locale now and puts it back when the test body ends, even after a
    // failed assertion.
    struct Restored {
        QLocale locale;
        ~Restored() { QLocale::setDefault(locale); }
    } restored{QLocale()};
    // The fixture has already started the module, so it is unloaded and started again under the
    // locale the host chose.
    plugin::LibExit();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    plugin::startUp();
    dbSync();
    EXPECT_EQ(QLocale().name().toStdString(), "en_US");
}

TEST_F(ModuleFixture, DbSyncNeverClosesTheHostSession)
{
    dbSync();
    dbSync();
    plugin::LibExit();
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
    // PQstatus only reports the state libpq last saw; a query that succeeds proves the session
    // still works.
    PGresult* r = PQexec(host.get(), "SELECT 1");
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
    PQclear(r);
}

// What the session writes from then on is the module's: the groups' history names it so.
TEST_F(ModuleFixture, DbSyncNamesTheSessionsProgram)
{
    dbSync();
    // application_name is a per-session setting, so it has to be read on the host's own session.
    EXPECT_EQ(hostScalar("SELECT current_setting('application_name')"), QStringLiteral("valna_grupos"));
}

} // namespace
