// valna-host: a stand-in for the ERP that hosts the groups module. It opens the host session,
// hands it to the module the way the ERP does and opens the groups browse.
#include "HostSession.h"
#include "ModuleLibrary.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>
#include <cstdio>
#include <future>
#include <memory>

namespace {

int failWith(const QString& message)
{
    std::fprintf(stderr, "valna-host: %s\n", message.toLocal8Bit().constData());
    return 1;
}

QString defaultLibrary()
{
    const QString env = qEnvironmentVariable("VALNA_LIBRARY");
    return env.isEmpty() ? QStringLiteral(VALNA_DEFAULT_LIBRARY) : env;
}

// The module's visible top-level window (the browse), if any.
QWidget* visibleWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return w;
    return nullptr;
}

// Ends the event loop once a window has been painted (after the paint, not during it).
class QuitAfterPaint : public QObject {
public:
    explicit QuitAfterPaint(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_painted && o->isWidgetType()
            && (o == &m_window || m_window.isAncestorOf(static_cast<QWidget*>(o)))) {
            m_painted = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& m_window;
    bool m_painted = false;
};

// The module writes a file of the browse instead of opening it when the environment variable
// names the file: VALNA_LISTING_PDF the listing, VALNA_CSV_FILE the CSV export. It tells its
// own failures on standard error; notWritten is the host's own ("%1" the file).
int writeFile(ModuleLibrary& module, const char* variable, const QString& fileName, const QString& notWritten)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const QDateTime before = QFileInfo(path).lastModified();
    qputenv(variable, QFile::encodeName(path));
    module.executa_grupo(0, 1);
    qunsetenv(variable);
    const QFileInfo after(path);
    if (!after.exists() || after.lastModified() == before)
        return failWith(notWritten.arg(path));
    return 0;
}

// The command line: the connection string and the options.
struct CommandLine {
    QCommandLineParser parser;
    const QCommandLineOption nonModal{QStringLiteral("non-modal"),
                                      QStringLiteral("Abre a tela não modal (o hospedeiro roda o laço de eventos).")};
    const QCommandLineOption screenshot{QStringLiteral("screenshot"),
                                        QStringLiteral("Mostra a tela, salva a imagem em <arquivo> e sai."),
                                        QStringLiteral("arquivo")};
    const QCommandLineOption quitAfterPaint{
        QStringLiteral("quit-after-paint"),
        QStringLiteral("Abre a tela não modal e sai assim que ela é pintada com a lista (mede a partida).")};
    const QCommandLineOption library{QStringLiteral("library"),
                                     QStringLiteral("Caminho do módulo (padrão: VALNA_LIBRARY ou o da compilação)."),
                                     QStringLiteral("caminho"), defaultLibrary()};
    const QCommandLineOption language{QStringLiteral("language"),
                                      QStringLiteral("Idioma: 1 português, 2 espanhol, 3 inglês (padrão 1)."),
                                      QStringLiteral("n"), QStringLiteral("1")};
    const QCommandLineOption company{QStringLiteral("company"), QStringLiteral("Empresa da sessão (padrão 1)."),
                                     QStringLiteral("n"), QStringLiteral("1")};
    const QCommandLineOption listing{
        QStringLiteral("listing"),
        QStringLiteral("Grava a listagem da tela de grupos em <arquivo> PDF, sem mostrar nada, e sai."),
        QStringLiteral("arquivo")};
    const QCommandLineOption csv{
        QStringLiteral("csv"),
        QStringLiteral("Grava a lista da tela de grupos em <arquivo> CSV, como \"Exportar CSV…\", sem mostrar "
                       "nada, e sai."),
        QStringLiteral("arquivo")};

    CommandLine()
    {
        parser.setApplicationDescription(QStringLiteral(
            "Hospedeiro substituto do módulo de grupos: abre a sessão do banco a partir de CONNINFO "
            "(cadeia de conexão da libpq, sem senha: a senha vem de PGPASSWORD ou ~/.pgpass), "
            "habilita o papel VALNA_USER com a senha de VALNA_ROLE_PASSWORD (ou do arquivo de "
            "configuração do módulo), publica os parâmetros da sessão, carrega o módulo e abre a "
            "tela de grupos."));
        parser.addHelpOption();
        parser.addPositionalArgument(
            QStringLiteral("conninfo"),
            QStringLiteral("Cadeia de conexão, por exemplo \"host=/tmp dbname=valna user=valna_demo\"."));
        parser.addOptions({nonModal, screenshot, quitAfterPaint, listing, csv, library, language, company});
    }
};

using Login = std::future<std::unique_ptr<HostSession>>;

Login startLogin(const QString& conninfo)
{
    return std::async(std::launch::async, [conninfo] { return std::make_unique<HostSession>(conninfo); });
}

// Connecting and enabling the role take the server longer than anything else at start-up, so
// the login starts before Qt does when the command line is plain (no Qt options, no --help).
Login earlyLogin(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine early;
    if (!early.parser.parse(arguments) || early.parser.isSet(QStringLiteral("help"))
        || early.parser.isSet(QStringLiteral("help-all"))
        || early.parser.positionalArguments().size() != 1)
        return {};
    return startLogin(early.parser.positionalArguments().constFirst());
}

} // namespace

int main(int argc, char** argv)
{
    // A picture needs no display: choose the offscreen platform before Qt starts.
    for (int i = 1; i < argc; ++i)
        if ((qstrcmp(argv[i], "--screenshot") == 0 || qstrcmp(argv[i], "--listing") == 0
             || qstrcmp(argv[i], "--csv") == 0)
            && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
            && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");

    Login login = earlyLogin(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("valna-host"));

    CommandLine commandLine;
    QCommandLineParser& parser = commandLine.parser;
    parser.process(app);

    if (parser.positionalArguments().size() != 1)
        return failWith(QStringLiteral("informe uma cadeia de conexão (veja --help)"));
    bool languageOk = false;
    const int languageNumber = parser.value(commandLine.language).toInt(&languageOk);
    if (!languageOk || languageNumber < 1 || languageNumber > 3)
        return failWith(QStringLiteral("idioma inválido: %1 (use 1, 2 ou 3)").arg(parser.value(commandLine.language)));

    try {
        // The login and the module's start-up do not depend on each other: the server works on
        // the login while the module builds its dialogs. A failed login is told first.
        std::unique_ptr<HostSession> session;   // outlives the module: LibExit still uses it
        if (!login.valid())
            login = startLogin(parser.positionalArguments().constFirst());
        std::unique_ptr<ModuleLibrary> loaded;
        try {
            loaded = std::make_unique<ModuleLibrary>(parser.value(commandLine.library));
        } catch (...) {
            login.get();
            throw;
        }
        ModuleLibrary& module = *loaded;

        // LibExit before the library goes, whatever happens from here on.
        struct Exit {
            ModuleLibrary& m;
            ~Exit() { m.LibExit(); }
        } exitModule{module};

        session = login.get();
        session->publishParameters(languageNumber, parser.value(commandLine.company).toInt());
        module.DBSync(0, reinterpret_cast<std::intptr_t>(session->handle()), 0);
        // A module that could not take the parameters over has said why; what was published
        // (the password among it) does not outlive the hand-over.
        if (!session->parametersTaken()) {
            session->rollback();
            return failWith(QStringLiteral("o módulo não recebeu os parâmetros da sessão"));
        }
        session->commit();

        int status = 0;
        if (parser.isSet(commandLine.screenshot)) {
            module.executa_grupo(0, 0);
            QApplication::processEvents();
            QWidget* window = visibleWindow();
            if (!window || !window->grab().save(parser.value(commandLine.screenshot)))
                status = failWith(QStringLiteral("não foi possível salvar a imagem da tela"));
        } else if (parser.isSet(commandLine.listing) || parser.isSet(commandLine.csv)) {
            if (parser.isSet(commandLine.listing))
                status = writeFile(module, "VALNA_LISTING_PDF", parser.value(commandLine.listing),
                                   QStringLiteral("a listagem não foi gravada em %1"));
            if (status == 0 && parser.isSet(commandLine.csv))
                status = writeFile(module, "VALNA_CSV_FILE", parser.value(commandLine.csv),
                                   QStringLiteral("o CSV não foi gravado em %1"));
        } else if (parser.isSet(commandLine.quitAfterPaint)) {
            module.executa_grupo(0, 0);
            // The list is in the window once the call returns; the paint that follows shows it.
            QWidget* window = visibleWindow();
            if (!window)
                return failWith(QStringLiteral("a tela de grupos não foi aberta"));
            QuitAfterPaint quit(*window);
            app.exec();
        } else if (parser.isSet(commandLine.nonModal)) {
            module.executa_grupo(0, 0);
            if (visibleWindow())
                app.exec();
        } else {
            module.executa_grupo(0, 1);
        }
        return status;
    } catch (const std::exception& e) {
        return failWith(QString::fromUtf8(e.what()));
    }
}
