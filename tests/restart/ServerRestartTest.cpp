#include "groups/ServiceFixture.h"
#include "support/QtPrinters.h"

#include <QProcess>
#include <QRadioButton>
#include <QThread>
#include <optional>

namespace {

// The database server restarts under the open browse, as after an administrator's restart or
// a fail-over: every session of the cluster is dropped.
class ServerRestart : public WithErrorDialog {
protected:
    // Restarts the throwaway cluster of the test run. pg_virtualenv names it "regress" and
    // gives its version and the root of its configuration in the environment; outside it
    // there is no cluster of ours to restart. Returns why it could not.
    std::optional<QString> restartServer()
    {
        const QString version = qEnvironmentVariable("PGVERSION");
        if (version.isEmpty() || qEnvironmentVariableIsEmpty("PG_CLUSTER_CONF_ROOT"))
            return QStringLiteral("the tests do not run in pg_virtualenv's cluster (PGVERSION, "
                                  "PG_CLUSTER_CONF_ROOT unset): there is no cluster of ours to restart");
        // Stopped, then started: on a loaded machine a restart in one command can try the
        // start before the old server has let go of its pid file ("already running").
        const auto pgCtl = [&](const QString& action, QString& output) -> std::optional<QString> {
            QProcess pg;
            pg.setProcessChannelMode(QProcess::MergedChannels);
            QStringList arguments{version, QStringLiteral("regress"), action};
            if (action == QLatin1String("stop"))
                arguments << QStringLiteral("-m") << QStringLiteral("fast");
            pg.start(QStringLiteral("pg_ctlcluster"), arguments);
            if (!pg.waitForStarted())
                return QStringLiteral("pg_ctlcluster cannot be run: ") + pg.errorString();
            pg.waitForFinished(60'000);
            output = QString::fromLocal8Bit(pg.readAll());
            if (pg.exitStatus() != QProcess::NormalExit)
                output += QStringLiteral(" (pg_ctlcluster did not end)");
            else if (pg.exitCode() == 0)
                output.clear();
            return std::nullopt;
        };
        QString output;
        if (auto cannot = pgCtl(QStringLiteral("stop"), output))
            return cannot;
        if (!output.isEmpty())
            throw std::runtime_error("stopping the cluster failed: " + output.toStdString());
        for (int attempt = 0;; ++attempt) {
            if (auto cannot = pgCtl(QStringLiteral("start"), output))
                return cannot;
            if (output.isEmpty())
                break;
            if (attempt == 50 || !output.contains(QLatin1String("already running")))
                throw std::runtime_error("starting the cluster failed: " + output.toStdString());
            QThread::msleep(200);
        }
        // The fixture's own superuser session went with the others.
        PQreset(db.admin());
        return std::nullopt;
    }
};

TEST_F(ServerRestart, NextActionSaysTheConnectionWasLostAndTheIntegrationReconnectsByItself)
{
    // The integration's own session is open: a change was published.
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria fina"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    ASSERT_EQ(peer.received().size(), 1u);

    if (const auto reason = restartServer())
        GTEST_SKIP() << reason->toStdString();

    QString message;
    readError(message);
    browseDriver().click(QStringLiteral("RB_Inativo"));
    EXPECT_EQ(message, QString::fromUtf8("A conexão com o banco de dados foi perdida. Feche o programa e entre novamente."));
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains(QLatin1String("08006"))) << F_Erro->sMensagemTecnica.toStdString();
    EXPECT_EQ(user->formsShown().last(), "F_Erro");

    // The host connects again; the integration's session comes back on its next use.
    db.restoreHostSession(host);
    browseDriver().click(QStringLiteral("RB_Ativo"));
    edit(QStringLiteral("Papelaria fina"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria");
    EXPECT_EQ(peer.received().size(), 2u);
    EXPECT_EQ(db.scalar("SELECT string_agg(situacao, ',' ORDER BY id_integracao_log) FROM valna_mat.integracao_log"),
              QString::fromUtf8("Integração Concluida,Integração Concluida"));
    EXPECT_EQ(user->unplanned(), 0);
}

} // namespace
