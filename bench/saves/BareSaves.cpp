/*
 * Measures how long a set of threads takes to insert and change groups in PostgreSQL and post each
 * save to an HTTP sink, using libpq and libcurl directly. Each thread owns two database sessions
 * and one HTTP handle, and shares with the others only a latch and the database rows. All inserts
 * have to be over before the first change, because a thread also changes groups another one
 * inserted. Within a save, the row written on the first session stays uncommitted until the
 * document is posted and the second session has committed its log row.
 */
#include "BareSaves.h"

#include <QDateTime>
#include <chrono>
#include <curl/curl.h>
#include <latch>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace soak {
namespace {

// Tries of one change before it is given up, as the module's workstations do.
constexpr int kTries = 50;

// The statements of one save, as the module's save runs them, each in plain text.
const char* const kInsertGroup = "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, indice_tolerancia)"
                                 " VALUES ($1, $2, $3, 1, 0)";
// The WHERE repeats each value as it was last read, $4 being the old name. If another workstation
// has renamed the group meanwhile, no row matches and the count is 0, which save() takes as a
// conflict.
const char* const kUpdateGroup = "UPDATE valna_mat.grupo SET codigo_grupo = $2, nome = $3, ativo = 1, indice_tolerancia = 0"
                                 " WHERE codigo_familia = $1 AND codigo_grupo = $2 AND nome = $4 AND ativo = 1"
                                 " AND indice_tolerancia = 0";
const char* const kGroups = "SELECT codigo_grupo, nome FROM valna_mat.grupo WHERE codigo_familia = $1";
const char* const kPublished = "SELECT 1 FROM valna_mat.integracao_recurso ir, valna_mat.integracao_api ia"
                               " WHERE ir.id_integracao_api = ia.id_integracao_api"
                               " AND upper(ia.nome) LIKE '%' || upper($1) || '%' AND LENGTH(TRIM(ia.url)) > 0"
                               " AND upper(ir.nome_recurso) = upper($2)";
const char* const kReadBack = "SELECT codigo_familia, codigo_grupo, nome descricao FROM valna_mat.grupo"
                              " WHERE codigo_grupo = $1 AND codigo_familia = $2";
const char* const kService = "SELECT ir.stored_procedure servico FROM valna_mat.integracao_recurso ir, valna_mat.integracao_api ia"
                             " WHERE ir.id_integracao_api = ia.id_integracao_api"
                             " AND upper(ia.nome) LIKE '%' || upper($1) || '%' AND LENGTH(TRIM(ia.url)) > 0"
                             " AND upper(ir.nome_recurso) = upper($2)";
const char* const kApi = "SELECT id_integracao_api, nome,"
                         " CASE WHEN url LIKE '%/' THEN substr(url, 1, LENGTH(url) - 1) ELSE url END url,"
                         " TRIM(usuario) usuario, TRIM(senha) senha FROM valna_mat.integracao_api WHERE upper(nome) = $1";
const char* const kResourceName = "SELECT ir.nome_recurso recurso FROM valna_mat.integracao_recurso ir, valna_mat.integracao_api ia"
                                  " WHERE ir.id_integracao_api = ia.id_integracao_api"
                                  " AND upper(ia.nome) LIKE '%' || upper($1) || '%' AND LENGTH(TRIM(ia.url)) > 0"
                                  " AND upper(ir.stored_procedure) = upper($2)";
// The id has to stay the first column: save() reads it by position, as column 0.
const char* const kResource = "SELECT id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure, frequencia,"
                              " id_job, ponteiro_integracao, ultima_mensagem, resolve_automatico"
                              " FROM valna_mat.integracao_recurso WHERE upper(nome_recurso) = upper($1)"
                              " AND upper(stored_procedure) LIKE '%' || upper($2) || '%' LIMIT 1";
// A sequence hands each session a different number without waiting for other transactions, and
// does not take it back on a rollback.
const char* const kNextLog = "SELECT nextval('valna_mat.sq_integracao_log')";
const char* const kPending = "SELECT id_integracao_log FROM valna_mat.integracao_log WHERE id_integracao_recurso = $1"
                             " AND id_integracao_log < $2 AND identificador = $3 AND resolve_integracao = 1 AND chave = $4";
// $7 is used twice: the sink's answer fills both json_retorno and mensagem_retorno.
const char* const kLog = "INSERT INTO valna_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,"
                         " identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)"
                         " VALUES ($1, $2, $3, $4, $5, 'Integração Concluida', $6, $7, $7, 0)";
// Every workstation updates this same row, so from here to the log session's COMMIT the others
// wait for its lock.
const char* const kMark = "UPDATE valna_mat.integracao_recurso SET ponteiro_integracao = $1, ultima_mensagem = 'Integração OK'"
                          " WHERE id_integracao_recurso = $2";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

class BareSession {
public:
    explicit BareSession(const BareTarget& t)
    {
        const QByteArray conninfo = (t.serverName + QStringLiteral(" user=") + t.login).toUtf8();
        const QByteArray password = t.password.toUtf8();
        const char* const keywords[] = {"dbname", "password", nullptr};
        const char* const values[] = {conninfo.constData(), password.constData(), nullptr};
        // The final 1 lets libpq expand "dbname" as a whole connection string. The password
        // travels as a value of its own, so blanks or quotes in it need no escaping. The handle is
        // stored before the status check, so a failed connection is closed too when the
        // constructor throws.
        m_conn.reset(PQconnectdbParams(keywords, values, 1));
        if (PQstatus(m_conn.get()) != CONNECTION_OK)
            throw std::runtime_error(std::string("bare saves: ") + PQerrorMessage(m_conn.get()));
        run("SELECT valna.habilita_papel('VALNA_USER', $1)", {t.rolePassword.toStdString()});
    }

    Result run(const char* sql, const std::vector<std::string>& params = {})
    {
        // These pointers borrow from params, which outlives the call. Each value goes as text for
        // $1, $2 and so on in order, with its type left to the server; an empty string is sent as
        // such, not as NULL.
        std::vector<const char*> values;
        for (const std::string& p : params)
            values.push_back(p.c_str());
        Result r(PQexecParams(m_conn.get(), sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
                 PQclear);
        const ExecStatusType st = PQresultStatus(r.get());
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            throw std::runtime_error(std::string("bare saves: ") + PQresultErrorMessage(r.get()));
        return r;
    }

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> m_conn{nullptr, PQfinish};
};

std::size_t keep(char* data, std::size_t size, std::size_t count, void* answer)
{
    // libcurl may deliver one answer in several pieces, hence the append. Returning anything but
    // the number of bytes given would abort the transfer.
    static_cast<std::string*>(answer)->append(data, size * count);
    return size * count;
}

class BarePost {
public:
    explicit BarePost(const BareTarget& t)
        : m_url((t.sinkUrl + QStringLiteral("/grupos")).toStdString()), m_user(t.sinkUser.toStdString()),
          m_password(t.sinkPassword.toStdString())
    {
        // "Expect:" with nothing after it removes the header libcurl would otherwise add to larger
        // bodies, and with it the wait for a 100 Continue.
        for (const char* h : {"Content-Type: application/json", "Content-Encoding: UTF-8", "Expect:"})
            m_headers = curl_slist_append(m_headers, h);
        if (!m_curl || !m_headers)
            throw std::runtime_error("bare saves: no HTTP client");
    }
    ~BarePost()
    {
        curl_slist_free_all(m_headers);
        curl_easy_cleanup(m_curl);
    }
    // A copy would free the same handle and header list a second time.
    BarePost(const BarePost&) = delete;
    BarePost& operator=(const BarePost&) = delete;

    std::string post(const std::string& body)
    {
        std::string answer;
        curl_easy_setopt(m_curl, CURLOPT_URL, m_url.c_str());
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
        // libcurl keeps only the pointer to the body, so the string has to live until the transfer
        // ends; the caller's reference sees to that.
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(m_curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_user.c_str());
        curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_password.c_str());
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, keep);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &answer);
        long status = 0;
        // Only 200 counts as taken; even a 201 throws. The exception leaves work(), whose sessions
        // then close, and the server rolls back the group still uncommitted.
        if (curl_easy_perform(m_curl) != CURLE_OK
            || curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
            throw std::runtime_error("bare saves: the sink did not take a document");
        return answer;
    }

private:
    CURL* m_curl = curl_easy_init();
    curl_slist* m_headers = nullptr;
    std::string m_url, m_user, m_password;
};

// One workstation's saves. It arrives at `inserted` once, however it ends.
void work(const BareTarget& t, const Share& share, int number, std::latch& inserted)
{
    // Tells the handler below whether this thread has already been counted: a second count could
    // take the latch below zero, which is undefined.
    bool arrived = false;
    try {
        BareSession host(t), log(t);
        BarePost sink(t);
        const std::string family = std::to_string(share.familia);
        // The name of each group as this thread last read it: the base for its next change and the
        // value the update expects to find.
        std::map<int, std::string> names;
        const auto reread = [&] {
            const Result rows = host.run(kGroups, {family});
            for (int i = 0; i < PQntuples(rows.get()); ++i)
                names[std::stoi(PQgetvalue(rows.get(), i, 0))] = PQgetvalue(rows.get(), i, 1);
        };
        // False when a change found its group changed since it was read: nothing was done.
        const auto save = [&](int codigo, bool insert) {
            const std::string code = std::to_string(codigo);
            host.run("BEGIN");
            if (insert) {
                host.run(kInsertGroup, {family, code, Share::nome(codigo).toStdString()});
            } else {
                const std::string nome = Share::changed(QString::fromStdString(names[codigo]), number).toStdString();
                // Two workstations on one group meet here: under read committed, the second waits
                // for the first to commit, then finds the name changed and gets "0". The rollback
                // ends the transaction, so the next try can begin a new one.
                if (std::string(PQcmdTuples(host.run(kUpdateGroup, {family, code, nome, names[codigo]}).get())) != "1") {
                    host.run("ROLLBACK");
                    return false;
                }
            }
            host.run(kPublished, {"BrevimarWebhooks", "Grupos"});
            // It has to run on the host session: the row is not committed yet, and the log session
            // would not see it.
            const Result row = host.run(kReadBack, {code, family});
            host.run(kService, {"BrevimarWebhooks", "Grupos"});
            log.run(kApi, {"BREVIMARWEBHOOKS"});
            log.run(kResourceName, {"BrevimarWebhooks", "grupos"});
            const Result resource = log.run(kResource, {"Grupos", "GRUPOS"});
            const std::string id = PQgetvalue(log.run(kNextLog).get(), 0, 0);
            // Lists of pairs that start with a string become JSON objects. The codes go through
            // stol so that they are written as numbers, 9001 and not "9001".
            const nlohmann::json document = {
                {"documento", "Grupos"},
                {"operacao", insert ? "insert" : "update"},
                {"id_integracao", codigo},
                {"dados",
                 {{"codigo_familia", std::stol(PQgetvalue(row.get(), 0, 0))},
                  {"codigo_grupo", std::stol(PQgetvalue(row.get(), 0, 1))},
                  {"descricao", PQgetvalue(row.get(), 0, 2)}}}};
            const std::string body = document.dump();
            const std::string answer = sink.post(body);
            const std::string recurso = PQgetvalue(resource.get(), 0, 0);
            const std::string now =
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
            const std::string what = insert ? "INCLUSÃO" : "ALTERAÇÃO";
            // This transaction opens only after the POST, so the shared resource row is not locked
            // while the sink answers. It commits before the host's.
            log.run("BEGIN");
            log.run(kPending, {recurso, id, what, code});
            log.run(kLog, {id, recurso, now, what, code, body, answer});
            log.run(kMark, {now, recurso});
            log.run("COMMIT");
            host.run("COMMIT");
            names[codigo] = PQgetvalue(row.get(), 0, 2);
            return true;
        };
        // With 50 refusals in a row the loop ends without an exception and the group stays as the
        // others left it.
        const auto change = [&](int codigo) {
            for (int tries = 0; tries < kTries && !save(codigo, false); ++tries)
                reread();
        };
        for (int i = 0; i < share.groups; ++i)
            save(share.code(number, i), true);
        // Set before the call, because arriving is itself the count. The wait makes sure the
        // neighbour's groups exist, and the reread after it picks up their names.
        arrived = true;
        inserted.arrive_and_wait();
        reread();
        for (int i = 0; i < share.groups; ++i) {
            change(share.code(number, i));
            if (share.shared())
                change(share.code(share.neighbour(number), i));
        }
    } catch (...) {
        // A thread that fails while inserting still has to be counted, or the others would wait at
        // the latch for good.
        if (!arrived)
            inserted.count_down();
        throw;
    }
}

} // namespace

double runBareSaves(const BareTarget& target, const Share& share)
{
    // One slot for each thread, sized beforehand, so the threads write without a lock. An
    // exception that left a thread's function would end the whole program, so its text is kept
    // here instead.
    std::vector<std::string> failures(static_cast<std::size_t>(share.workstations));
    std::latch inserted(share.workstations);
    const auto start = std::chrono::steady_clock::now();
    {
        // The jthreads join at the end of this block, so the clock is read after the last one has
        // finished and the references they captured stay valid.
        std::vector<std::jthread> workstations;
        for (int s = 0; s < share.workstations; ++s)
            workstations.emplace_back([&, s] {
                try {
                    work(target, share, s, inserted);
                } catch (const std::exception& e) {
                    failures[std::size_t(s)] = e.what();
                }
            });
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The failure thrown is that of the lowest workstation number, not necessarily the earliest
    // one.
    for (const std::string& failure : failures)
        if (!failure.empty())
            throw std::runtime_error(failure);
    return seconds;
}

} // namespace soak
