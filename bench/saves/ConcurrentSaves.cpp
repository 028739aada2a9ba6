/*
 * Runs a load test of concurrent saves and checks what it left behind. A superuser session empties
 * the tables, a sink process is started and the API's row is pointed at its address, and then one
 * thread per workstation does its saves. Once all have been joined, the groups, the log and the
 * sink's documents are read back and reconciled with the saves the threads reported. The optional
 * baseline runs last, against the same sink, because its log rows and documents would otherwise be
 * counted with the rest.
 */
#include "ConcurrentSaves.h"

#include "BareSaves.h"
#include "Reconciliation.h"
#include "SinkProcess.h"
#include "Workstation.h"

#include <QRandomGenerator>
#include <chrono>
#include <latch>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <thread>

namespace soak {
namespace {

// The family the run's groups belong to.
constexpr int kFamilia = 9001;

// The superuser's session that sets the database up and reads it afterwards.
class Admin {
public:
    explicit Admin(const QString& serverName) : m_conn(PQconnectdb(serverName.toUtf8().constData()), PQfinish)
    {
        if (PQstatus(m_conn.get()) != CONNECTION_OK)
            throw std::runtime_error(std::string("concurrent_saves: ") + PQerrorMessage(m_conn.get()));
    }
    // Runs one statement with text parameters; its rows as text.
    std::vector<QStringList> rows(const char* sql, const QStringList& params = {})
    {
        // Owns the UTF-8 text that values points into, so it has to live until PQexecParams
        // returns.
        std::vector<QByteArray> bytes;
        std::vector<const char*> values;
        for (const QString& p : params)
            bytes.push_back(p.toUtf8());
        for (const QByteArray& b : bytes)
            values.push_back(b.constData());
        std::unique_ptr<PGresult, decltype(&PQclear)> r(
            PQexecParams(m_conn.get(), sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0), PQclear);
        const ExecStatusType status = PQresultStatus(r.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(std::string("concurrent_saves: ") + PQresultErrorMessage(r.get()) + " in: " + sql);
        // A statement that returns no rows gives an empty list, and a NULL column comes out as an
        // empty string.
        std::vector<QStringList> out;
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            QStringList row;
            for (int c = 0; c < PQnfields(r.get()); ++c)
                row << QString::fromUtf8(PQgetvalue(r.get(), i, c));
            out.push_back(row);
        }
        return out;
    }

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> m_conn{nullptr, PQfinish};
};

// A family of the run's own, empty, and an empty integration log.
void prepare(Admin& admin)
{
    // The conflict clause lets a second run find the family already there. The groups of an
    // earlier run go by family, but the log is emptied whole, whoever wrote it.
    admin.rows("INSERT INTO valna_mat.familia (codigo_familia, nome) VALUES ($1, 'Gravações simultâneas')"
               " ON CONFLICT DO NOTHING",
               {QString::number(kFamilia)});
    admin.rows("DELETE FROM valna_mat.grupo WHERE codigo_familia = $1", {QString::number(kFamilia)});
    admin.rows("DELETE FROM valna_mat.integracao_log");
}

// The API "BrevimarWebhooks" and its resource "Grupos" pointed at the sink.
void pointAt(Admin& admin, const SinkProcess& sink, const QString& user, const QString& password)
{
    // RETURNING gives one row for each row updated, so the sizes checked below are the numbers of
    // rows changed.
    const auto api = admin.rows("UPDATE valna_mat.integracao_api SET url = $1, usuario = $2, senha = $3"
                                " WHERE upper(nome) = 'BREVIMARWEBHOOKS' RETURNING id_integracao_api",
                                {sink.url(), user, password});
    const auto recurso = admin.rows("UPDATE valna_mat.integracao_recurso SET stored_procedure = 'grupos'"
                                    " WHERE upper(nome_recurso) = 'GRUPOS' AND id_integracao_api = $1"
                                    " RETURNING 1",
                                    {api.empty() ? QStringLiteral("-1") : api.front().front()});
    // More than one match is refused as well as none. Without an API the second update gets "-1"
    // in place of an id.
    if (api.size() != 1 || recurso.size() != 1)
        throw std::runtime_error("concurrent_saves: the database has no API \"BrevimarWebhooks\" with a resource \"Grupos\"");
}

Sides read(Admin& admin, const SinkProcess& sink)
{
    Sides sides;
    sides.familia = kFamilia;
    for (const QStringList& row : admin.rows("SELECT codigo_grupo, nome FROM valna_mat.grupo WHERE codigo_familia = $1",
                                             {QString::number(kFamilia)}))
        sides.grupos[row[0].toInt()] = row[1];
    // The columns are taken by position, so the order in the SELECT is tied to the fields of the
    // log entry. With the last argument false, a document that does not parse becomes a discarded
    // value instead of an exception.
    for (const QStringList& row : admin.rows("SELECT identificador, chave, situacao, resolve_integracao, json_envio"
                                             " FROM valna_mat.integracao_log ORDER BY id_integracao_log"))
        sides.log.push_back({row[0], row[1], row[2], row[3] == QLatin1String("1"),
                             nlohmann::json::parse(row[4].toStdString(), nullptr, false)});
    for (SinkProcess::Document& doc : sink.documents())
        sides.recebidos.push_back(std::move(doc.body));
    return sides;
}

} // namespace

QString Result::line() const
{
    QString text = QStringLiteral("concurrent_saves: sessions=%1 saves=%2 lost=%3 duplicated=%4 published=%5 "
                                  "conflicts=%6 per_s=%7")
                       .arg(sessions).arg(saves).arg(lost).arg(duplicated).arg(published).arg(conflicts)
                       .arg(perSecond, 0, 'f', 1);
    // Zero means that no baseline ran, and the test also guards the division. With 12.5 s against
    // 10 s it adds " ours=12500 raw=10000 ratio=1.25".
    if (bareSeconds > 0)
        text += QStringLiteral(" ours=%1 raw=%2 ratio=%3")
                    .arg(seconds * 1000, 0, 'f', 0).arg(bareSeconds * 1000, 0, 'f', 0).arg(seconds / bareSeconds, 0, 'f', 2);
    return text;
}

Result runConcurrentSaves(const Plan& plan)
{
    // The plan is checked before the database is touched, as prepare() deletes rows.
    if (plan.sessions < 1 || plan.groups < 1 || plan.groups >= Share::kCodesPerWorkstation)
        throw std::invalid_argument("concurrent_saves: 1 or more sessions of 1 to 999 groups each");
    Admin admin(plan.serverName);
    prepare(admin);
    // Credentials of this run only: the sink refuses requests without them.
    const QString user = QStringLiteral("carga");
    // Base 36 turns the 64 random bits into at most 13 digits and lower-case letters.
    const QString password = QString::number(QRandomGenerator::system()->generate64(), 36);
    // It has to be running before pointAt(), which stores its URL, and it lives to the end of the
    // function, so the baseline can post to it too.
    SinkProcess sink(QStringLiteral(VALNA_SINK_PROGRAM), user, password);
    pointAt(admin, sink, user, password);

    const QStringList hostParams = {QStringLiteral("SERVER NAME=") + plan.serverName,
                                    QStringLiteral("USER NAME=") + plan.login,
                                    QStringLiteral("PASSWORD=") + plan.password,
                                    QStringLiteral("DEFAULT COMPANY=1"), QStringLiteral("LANGUAGE=1")};
    const Share share{.familia = kFamilia, .workstations = plan.sessions, .groups = plan.groups};
    // Each thread writes only to its own element of these two vectors, so they need no lock; they
    // are sized here and not resized while threads run.
    std::vector<std::vector<Save>> saves(std::size_t(plan.sessions));
    std::vector<QString> failures(std::size_t(plan.sessions));
    std::latch inserted(plan.sessions);
    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> workstations;
        for (int s = 0; s < plan.sessions; ++s)
            workstations.emplace_back([&, s] {
                try {
                    // If this throws, the workstation's list stays empty, and its failure is
                    // reported as a problem further down, numbered from 1.
                    saves[std::size_t(s)] = Workstation(hostParams, plan.rolePassword, share, s).run(inserted);
                } catch (const std::exception& e) {
                    failures[std::size_t(s)] = QString::fromUtf8(e.what());
                }
            });
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    Result result;
    result.sessions = plan.sessions;
    // Read only after the join above, when no workstation is still writing.
    Sides sides = read(admin, sink);
    for (std::size_t s = 0; s < saves.size(); ++s) {
        sides.saves.insert(sides.saves.end(), saves[s].begin(), saves[s].end());
        if (!failures[s].isEmpty())
            result.problems << QStringLiteral("estação %1 não trabalhou: %2").arg(s + 1).arg(failures[s]);
    }
    reconcile(sides, result);
    result.seconds = seconds;
    // Has to follow reconcile(), as nothing here sets result.saves. By the plan's defaults, 16
    // sessions of 200 groups, each inserted once and changed twice, make 9,600 saves; in 60 s that
    // is 160 per second.
    result.perSecond = seconds > 0 ? result.saves / seconds : 0;

    // The baseline's groups go to a family of their own, after everything above was read.
    if (plan.baseline) {
        admin.rows("INSERT INTO valna_mat.familia (codigo_familia, nome) VALUES ($1, 'Gravações sem o módulo')"
                   " ON CONFLICT DO NOTHING",
                   {QString::number(kFamilia + 1)});
        // Same sessions, groups and credentials as the run above, but in family 9002. An exception
        // from here leaves the function, and the result already reconciled is not returned.
        result.bareSeconds = runBareSaves({plan.serverName, plan.login, plan.password, plan.rolePassword, sink.url(),
                                           user, password},
                                          {.familia = kFamilia + 1, .workstations = plan.sessions, .groups = plan.groups});
    }
    return result;
}

} // namespace soak
