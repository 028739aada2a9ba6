#include "IntegrationFixture.h"

#include "db/DbError.h"
#include "integration/LogPurge.h"
#include "integration/ServiceLink.h"

#include <QProcess>

using namespace testintegration;

namespace {

// Exchanges of the resource "Grupos", as (word, key, days ago, pending), oldest first.
struct Exchange {
    const char* word;
    const char* key;
    int daysAgo;
    bool pending;
    bool goes;   // what a purge of what is older than 30 days deletes
};

const Exchange kLog[] = {
    {"ALTERAÇÃO", "1", 90, false, true},
    {"ALTERAÇÃO", "1", 60, false, false},   // the newest of its key, however old
    {"ALTERAÇÃO", "2", 90, true, false},    // pending
    {"ALTERAÇÃO", "2", 5, false, false},
    {"ALTERAÇÃO", "3", 80, false, true},
    {"ALTERAÇÃO", "3", 70, false, true},
    {"ALTERAÇÃO", "3", 10, false, false},
    {"ALTERAÇÃO", "4", 20, false, false},   // too recent
    {"ALTERAÇÃO", "4", 1, false, false},
    {"INCLUSÃO", "4", 95, false, false},    // the newest under its own word
};

class LogPurge : public IntegrationFixture {
protected:
    void SetUp() override
    {
        IntegrationFixture::SetUp();
        int id = 1000;
        for (const Exchange& e : kLog)
            db.exec(QStringLiteral("INSERT INTO valna_mat.integracao_log (id_integracao_log, id_integracao_recurso,"
                                   " timestamp_log, identificador, chave, situacao, resolve_integracao)"
                                   " VALUES (%1, 1, localtimestamp - interval '%2 days', '%3', '%4', 'x', %5)")
                        .arg(++id)
                        .arg(e.daysAgo)
                        .arg(QString::fromUtf8(e.word), QString::fromLatin1(e.key))
                        .arg(e.pending ? 1 : 0));
    }

    QString kept() { return db.scalar("SELECT string_agg(id_integracao_log::text, ',' ORDER BY 1) FROM valna_mat.integracao_log"); }
    static QString expected()
    {
        QStringList ids;
        int id = 1000;
        for (const Exchange& e : kLog)
            if (++id, !e.goes)
                ids << QString::number(id);
        return ids.join(',');
    }
};

TEST_F(LogPurge, SettledExchangesOlderThanTheDaysGoInBatchesPendingAndNewestStay)
{
    const auto link = newLink();
    EXPECT_EQ(integration::purgeLog(link->session(), 30, 1), 3) << "a batch of one row at a time";
    EXPECT_EQ(kept(), expected());
    EXPECT_EQ(integration::purgeLog(link->session(), 30), 0) << "nothing left to purge";
}

TEST_F(LogPurge, ProgramPrintsHowManyWentAndRefusesBadDaysAndUsersWhoMayNotDelete)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", testsupport::TestDatabase::userPassword());
    const auto run = [&](const QString& login, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VALNA_REPUBLISH), QStringList{db.serverName() + " user=" + login} + args);
        EXPECT_TRUE(p.waitForFinished(60'000));
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError()));
    };

    auto [status, out] = run("valna_consulta", {"--purge-older-than", "30"});
    EXPECT_EQ(status, 2) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("não pode apagar registros"))) << out.toStdString();
    for (const char* bad : {"0", "-3", "trinta"}) {
        std::tie(status, out) = run(testsupport::TestDatabase::defaultLogin(), {"--purge-older-than", bad});
        EXPECT_EQ(status, 2) << bad;
        EXPECT_TRUE(out.contains("--purge-older-than")) << out.toStdString();
    }
    EXPECT_EQ(kept().count(',') + 1, int(std::size(kLog))) << "nothing went yet";

    std::tie(status, out) = run(testsupport::TestDatabase::defaultLogin(), {"--purge-older-than", "30"});
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_EQ(out, QString::fromUtf8("3 troca(s) com mais de 30 dia(s) apagada(s) do log de integração.\n"));
    EXPECT_EQ(kept(), expected());
}

} // namespace
