// valna-republish: brings the outside service back in step with the database after an outage.
// Every group whose newest integration log row is pending is published again as the database
// holds it now; one line per key, then a summary. Exit status: 0 when nothing stayed pending,
// 1 when something did, 2 when the work could not be done at all. With --watch it keeps
// delivering the documents saves queued (APIs that deliver later) until SIGTERM or SIGINT.
#include "integration/LogPurge.h"
#include "integration/OutboxWatch.h"
#include "integration/PendingRepublisher.h"
#include "integration/ServiceLink.h"
#include "settings/ModuleSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <libpq-fe.h>
#include <chrono>
#include <csignal>
#include <memory>
#include <pthread.h>
#include <stdexcept>

namespace {

void say(FILE* to, const QString& line)
{
    std::fprintf(to, "%s\n", line.toLocal8Bit().constData());
    std::fflush(to);
}

// The login of a connection string without a password: the password comes from PGPASSWORD or
// ~/.pgpass, never from the command line, where every user of the machine can read it. The
// login is the string's own or PGUSER; the module opens no session without one.
QString loginOf(const QString& conninfo)
{
    char* err = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> parsed(
        PQconninfoParse(conninfo.toUtf8().constData(), &err), PQconninfoFree);
    if (!parsed) {
        const std::string detail = err ? err : "";
        PQfreemem(err);
        throw std::runtime_error("cadeia de conexão inválida: " + QString::fromStdString(detail).simplified().toStdString());
    }
    QString login = qEnvironmentVariable("PGUSER");
    for (const PQconninfoOption* o = parsed.get(); o->keyword; ++o) {
        if (!o->val || !*o->val)
            continue;
        if (qstrcmp(o->keyword, "password") == 0)
            throw std::runtime_error("a senha não vai na linha de comando: use PGPASSWORD ou ~/.pgpass");
        if (qstrcmp(o->keyword, "user") == 0)
            login = QString::fromUtf8(o->val);
    }
    if (login.trimmed().isEmpty())
        throw std::runtime_error("informe o usuário do banco: user=... na cadeia de conexão ou PGUSER");
    return login;
}

// Delivers queued documents every interval (and at once) until SIGTERM or SIGINT; the delivery
// under way is given up, its row left queued for the next deliverer. The signals are taken by
// this thread alone, so the watch's thread never sees them.
int watchQueue(const QStringList& params, std::chrono::seconds interval)
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const QString password = settings::rolePassword();
    const QByteArray secret = settings::webhookSecret();
    integration::OutboxWatch::Hooks hooks;
    hooks.attempted = [](const integration::OutboxCourier::Attempt& a) {
        const QString row = QStringLiteral("linha %1, chave %2").arg(a.id, 0, 'f', 0).arg(a.key);
        say(stdout, a.delivered ? QStringLiteral("entregue: ") + row
                                : QStringLiteral("não entregue: ") + row + QStringLiteral(": ") + a.detail.simplified());
    };
    hooks.failed = [](const QString& why) { say(stderr, QStringLiteral("valna-republish: ") + why.simplified()); };
    {
        integration::OutboxWatch watch(
            [&] { return std::make_shared<integration::ServiceLink>(params, password, secret); },
            interval, std::move(hooks));
        watch.nudge();
        say(stdout, QStringLiteral("Entregando documentos enfileirados a cada %1 s; SIGTERM encerra.").arg(interval.count()));
        int signal = 0;
        sigwait(&stopSignals, &signal);
    }
    say(stdout, QStringLiteral("Encerrado."));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("valna-republish"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Publica de novo, como o banco os guarda agora, os grupos cuja última linha do log de "
        "integração está pendente (depois de uma queda do serviço ou do banco). Cada chave resolvida "
        "ganha uma linha nova no log que resolve as pendentes. Imprime uma linha por chave e um "
        "resumo; sai com 0 quando nada ficou pendente, 1 quando algo ficou e 2 quando não pôde "
        "trabalhar. A senha do banco vem de PGPASSWORD ou ~/.pgpass; a do papel VALNA_USER, de "
        "VALNA_ROLE_PASSWORD ou do arquivo de configuração do módulo; os documentos são assinados "
        "quando VALNA_WEBHOOK_SECRET (ou a chave webhook/secret do arquivo) está definido."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("conninfo"),
                                 QStringLiteral("Cadeia de conexão da libpq, sem senha, por exemplo "
                                                "\"host=/tmp dbname=valna user=valna_demo\"."));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Empresa da sessão (padrão 1)."),
                                     QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption purge(
        QStringLiteral("purge-older-than"),
        QStringLiteral("Em vez de publicar, apaga do log as trocas resolvidas e enviadas há mais de <dias> dias, "
                       "em lotes curtos; nunca uma pendente nem a última de cada chave. Imprime quantas foram."),
        QStringLiteral("dias"));
    const QCommandLineOption watch(
        QStringLiteral("watch"),
        QStringLiteral("Em vez de publicar uma vez, fica entregando os documentos que as gravações enfileiraram "
                       "(APIs com entrega posterior), na ordem de cada chave, até receber SIGTERM ou SIGINT. "
                       "Imprime uma linha por tentativa."));
    const QCommandLineOption interval(QStringLiteral("interval"),
                                      QStringLiteral("Segundos entre as rodadas de --watch (padrão 10)."),
                                      QStringLiteral("segundos"), QStringLiteral("10"));
    parser.addOptions({company, purge, watch, interval});
    parser.process(app);

    if (parser.positionalArguments().size() != 1) {
        say(stderr, QStringLiteral("valna-republish: informe uma cadeia de conexão (veja --help)"));
        return 2;
    }
    bool daysOk = false;
    const int days = parser.value(purge).toInt(&daysOk);
    if (parser.isSet(purge) && (!daysOk || days < 1)) {
        say(stderr, QStringLiteral("valna-republish: --purge-older-than: informe um número inteiro de dias a partir de 1"));
        return 2;
    }
    bool intervalOk = false;
    const int seconds = parser.value(interval).toInt(&intervalOk);
    if (!intervalOk || seconds < 1) {
        say(stderr, QStringLiteral("valna-republish: --interval: informe um número inteiro de segundos a partir de 1"));
        return 2;
    }
    try {
        const QString conninfo = parser.positionalArguments().constFirst();
        const QString login = loginOf(conninfo);
        // The password as libpq finds it (PGPASSWORD, ~/.pgpass): the parameters leave it empty.
        const QStringList params = {QStringLiteral("SERVER NAME=") + conninfo, QStringLiteral("USER NAME=") + login,
                                    QStringLiteral("PASSWORD="),
                                    QStringLiteral("DEFAULT COMPANY=") + parser.value(company)};
        if (parser.isSet(purge)) {
            integration::ServiceLink link(params, settings::rolePassword());
            const long gone = integration::purgeLog(link.session(), days);
            say(stdout, QStringLiteral("%1 troca(s) com mais de %2 dia(s) apagada(s) do log de integração.")
                            .arg(gone)
                            .arg(days));
            return 0;
        }
        if (parser.isSet(watch))
            return watchQueue(params, std::chrono::seconds(seconds));
        const auto link = std::make_shared<integration::ServiceLink>(params, settings::rolePassword(),
                                                                     settings::webhookSecret());
        integration::PendingRepublisher republisher(link->session(), link);
        const auto outcomes = republisher.run([](const auto& outcome) { say(stdout, outcome.line()); });
        const int stillPending = republisher.pendingKeys();
        say(stdout, integration::PendingRepublisher::summary(outcomes, stillPending));
        return stillPending == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        say(stderr, QStringLiteral("valna-republish: ") + QString::fromUtf8(e.what()).simplified());
        return 2;
    }
}
