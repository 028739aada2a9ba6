#include "groups/ServicoFixture.h"
#include "support/QtPrinters.h"

#include <QProcess>
#include <QRadioButton>
#include <optional>

namespace {

// The database server restarts under the open browse, as after an administrator's restart or
// a fail-over: every session of the cluster is dropped.
class ReinicioDoServidor : public ComDialogoDeErro {
protected:
    // Restarts the throwaway cluster of the test run. pg_virtualenv names it "regress" and
    // gives its version and the root of its configuration in the environment; outside it
    // there is no cluster of ours to restart. Returns why it could not.
    std::optional<QString> reiniciaServidor()
    {
        const QString versao = qEnvironmentVariable("PGVERSION");
        if (versao.isEmpty() || qEnvironmentVariableIsEmpty("PG_CLUSTER_CONF_ROOT"))
            return QStringLiteral("the tests do not run in pg_virtualenv's cluster (PGVERSION, "
                                  "PG_CLUSTER_CONF_ROOT unset): there is no cluster of ours to restart");
        QProcess pg;
        pg.setProcessChannelMode(QProcess::MergedChannels);
        pg.start(QStringLiteral("pg_ctlcluster"), {versao, QStringLiteral("regress"), QStringLiteral("restart"),
                                                   QStringLiteral("-m"), QStringLiteral("fast")});
        if (!pg.waitForStarted())
            return QStringLiteral("pg_ctlcluster cannot be run: ") + pg.errorString();
        pg.waitForFinished(60'000);
        if (pg.exitStatus() != QProcess::NormalExit || pg.exitCode() != 0)
            throw std::runtime_error("restarting the cluster failed: " + pg.readAll().toStdString());
        // The fixture's own superuser session went with the others.
        PQreset(db.admin());
        return std::nullopt;
    }
};

TEST_F(ReinicioDoServidor, NextActionSaysTheConnectionWasLostAndTheIntegrationReconnectsByItself)
{
    // The integration's own session is open: a change was published.
    altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria fina"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    ASSERT_EQ(peer.received().size(), 1u);

    if (const auto motivo = reiniciaServidor())
        GTEST_SKIP() << motivo->toStdString();

    QString mensagem;
    leErro(mensagem);
    lista().click(QStringLiteral("RB_Inativo"));
    EXPECT_EQ(mensagem, QString::fromUtf8("A conexão com o banco de dados foi perdida. Feche o programa e entre novamente."));
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains(QLatin1String("08006"))) << F_Erro->sMensagemTecnica.toStdString();
    EXPECT_EQ(user->formsShown().last(), "F_Erro");

    // The host connects again; the integration's session comes back on its next use.
    db.restoreHostSession(host);
    lista().click(QStringLiteral("RB_Ativo"));
    altera(QStringLiteral("Papelaria fina"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(coluna(1, 1, "nome"), "Papelaria");
    EXPECT_EQ(peer.received().size(), 2u);
    EXPECT_EQ(db.scalar("SELECT string_agg(situacao, ',' ORDER BY id_integracao_log) FROM valna_mat.integracao_log"),
              QString::fromUtf8("Integração Concluida,Integração Concluida"));
    EXPECT_EQ(user->unplanned(), 0);
}

} // namespace
