#include "support/Pdf.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct HostRun {
    int exitCode;
    QString out;
    QString err;
};

HostRun runHost(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    static QTemporaryDir runtime;   // keeps Qt quiet about a missing runtime folder
    QProcessEnvironment e = env;
    e.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess p;
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(VALNA_HOST), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(HostProgram, HelpNamesEveryOption)
{
    const HostRun r = runHost({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option :
         {"--non-modal", "--screenshot", "--quit-after-paint", "--listing", "--csv", "--library", "--language", "--company",
          "conninfo"})
        EXPECT_TRUE(r.out.contains(QLatin1String(option))) << option;
}

struct RefusalCase {
    const char* what;
    QStringList args;
    const char* says;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }
};

class HostRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(HostRefuses, WithOneClearLineAndStatusOne)
{
    const HostRun r = runHost(GetParam().args);
    EXPECT_EQ(r.exitCode, 1) << GetParam().what;
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("valna-host: ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(GetParam().says))) << r.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostRefuses,
    ::testing::Values(
        RefusalCase{"no connection string", {}, "cadeia de conexão"},
        RefusalCase{"malformed connection string", {"host=localhost dbname"}, "cadeia de conexão inválida"},
        RefusalCase{"password on the command line", {"dbname=x password=segredo"}, "PGPASSWORD"},
        RefusalCase{"unreachable server", {"host=127.0.0.1 port=1 dbname=x connect_timeout=2"},
                    "não foi possível conectar"},
        RefusalCase{"database without the host schema", {"dbname=postgres"}, "esquema do hospedeiro"},
        RefusalCase{"language out of range", {"--language", "7", "dbname=postgres"}, "idioma inválido: 7"},
        // The login comes up beside the module; its failure is the one told.
        RefusalCase{"unreachable server and no module",
                    {"--library", "/nao/existe.so", "host=127.0.0.1 port=1 dbname=x connect_timeout=2"},
                    "não foi possível conectar"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(HostProgram, MissingLibraryIsRefused)
{
    testsupport::TestDatabase db;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", testsupport::TestDatabase::userPassword());
    const HostRun r = runHost({"--library", "/nao/existe.so", db.conninfo().section(" password=", 0, 0)}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("não foi possível carregar o módulo")) << r.err.toStdString();
}

// The module says why it could not take the session over; the host stops, and nothing it
// published (the password among it) stays behind.
TEST(HostProgram, ASessionTheModuleRefusesIsNotKept)
{
    testsupport::TestDatabase db;
    db.exec("CREATE FUNCTION valna.recusa() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'parâmetros presos'; END $$;"
            "CREATE TRIGGER recusa INSTEAD OF DELETE ON valna.valna_session FOR EACH ROW EXECUTE FUNCTION valna.recusa()");
    QTemporaryDir dir;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", testsupport::TestDatabase::userPassword());
    const HostRun r = runHost({"--screenshot", dir.filePath("grupos.png"), db.conninfo().section(" password=", 0, 0)}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("valna_grupos: DBSync: ") && r.err.contains("parâmetros presos")) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith("valna-host: o módulo não recebeu os parâmetros da sessão\n")) << r.err.toStdString();
    EXPECT_EQ(db.count("SELECT count(*) FROM valna.valna_session_dados"), 0);
}

// The rows a picture of the group browse shows: the current row is a band across the grid in the
// highlight's colour; below it, each further row is a line of dark text in the family's column
// (a strip left of the middle of the window).
struct PictureRows {
    int currentRowHeight = 0;
    int linesBelow = 0;
};

PictureRows rowsOf(const QImage& image)
{
    const auto highlight = [](QRgb c) { return qBlue(c) > 150 && qBlue(c) - qRed(c) > 80; };
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        int across = 0;
        for (int x = 0; x < image.width(); ++x)
            across += highlight(image.pixel(x, y));
        if (across > image.width() * 3 / 10) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    PictureRows rows;
    if (top < 0)
        return rows;
    rows.currentRowHeight = bottom - top + 1;
    bool inLine = false;
    for (int y = bottom + 1; y < image.height(); ++y) {
        bool dark = false;
        for (int x = image.width() * 8 / 100; x < image.width() * 20 / 100 && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 110;
        rows.linesBelow += dark && !inLine;
        inLine = dark;
    }
    return rows;
}

TEST(HostProgram, ScreenshotShowsTheGroupsWindowWithItsRows)
{
    testsupport::TestDatabase db;
    QTemporaryDir dir;
    const QString shot = dir.filePath("grupos.png");
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", testsupport::TestDatabase::userPassword());
    const HostRun r = runHost({"--screenshot", shot, db.conninfo().section(" password=", 0, 0)}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    const PictureRows rows = rowsOf(image);
    EXPECT_GE(rows.currentRowHeight, 12) << "the current row, highlighted";
    EXPECT_LE(rows.currentRowHeight, 40);
    EXPECT_EQ(rows.linesBelow, db.count("SELECT count(*) - 1 FROM valna_mat.grupo WHERE ativo = 1"))
        << "a line for each other active group";
}

// The environment of a host run by a script: the login's password, no display at all.
QProcessEnvironment unseenHostEnvironment()
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", testsupport::TestDatabase::userPassword());
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    return env;
}

// For scripts: the browse's listing written to a PDF file, nothing shown. A list without groups
// writes nothing, and the host says so.
TEST(HostProgram, ListingWritesTheBrowsesListToAPdfFile)
{
    testsupport::TestDatabase db;
    QTemporaryDir dir;
    const QProcessEnvironment env = unseenHostEnvironment();
    const QString conninfo = db.conninfo().section(" password=", 0, 0);
    const testsupport::Pdf pdf{dir.filePath("grupos.pdf")};

    HostRun r = runHost({"--listing", pdf.fileName, conninfo}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QString text = pdf.flatText();
    for (const char* expected : {"Listagem Grupos", "Código Família Código Grupo", "Emissão:", "Página: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    db.exec("UPDATE valna_mat.grupo SET ativo = 0");
    const QString empty = dir.filePath("vazia.pdf");
    r = runHost({"--listing", empty, conninfo}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("valna_grupos: executa_grupo: Não há registros para a listagem."))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith("valna-host: a listagem não foi gravada em " + empty + "\n")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(empty));
}

// For scripts: the browse's list as "Exportar CSV…" writes it, nothing shown; a text that a
// spreadsheet would run as a formula is written as text. A file that cannot be written is told,
// and the host says so.
TEST(HostProgram, CsvWritesTheBrowsesListToACsvFile)
{
    testsupport::TestDatabase db;
    db.exec("UPDATE valna_mat.grupo SET nome = '=HYPERLINK(\"http://x\")' WHERE codigo_familia = 1 AND codigo_grupo = 1");
    QTemporaryDir dir;
    const QProcessEnvironment env = unseenHostEnvironment();
    const QString conninfo = db.conninfo().section(" password=", 0, 0);
    const QString csv = dir.filePath("grupos.csv");

    HostRun r = runHost({"--csv", csv, conninfo}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8) << "titles, six groups and the end of the last line";
    EXPECT_EQ(lines[0], QStringLiteral("Código;Família;Código;Grupo;Empenho;Índice Tolerância"));
    EXPECT_EQ(lines[1], QStringLiteral("1;Materiais de escritório;1;\"'=HYPERLINK(\"\"http://x\"\")\";Material de expediente;5,00"));

    const QString nowhere = dir.filePath("nao/existe/grupos.csv");
    r = runHost({"--csv", nowhere, conninfo}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("valna_grupos: executa_grupo: Não foi possível gravar o arquivo " + nowhere))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith("valna-host: o CSV não foi gravado em " + nowhere + "\n")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

// The measure of the start-up: the browse opens, is painted and the program ends by itself.
TEST(HostProgram, QuitAfterPaintEndsOnceTheBrowseIsPainted)
{
    testsupport::TestDatabase db;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", testsupport::TestDatabase::userPassword());
    const HostRun r = runHost({"--quit-after-paint", db.conninfo().section(" password=", 0, 0)}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

} // namespace
