/*
 * Compares what the workstations report with the received documents, the log rows and the groups
 * in the database, and records each mismatch as a text and often a count. Documents and log rows
 * are first grouped by key; each save is then looked up there, under one set of rules if stored
 * and another if undone. Two passes the other way find pending rows and documents that no save
 * explains. The database check stands apart and works from the saves alone. The grouped entries
 * point into the given sides, which must stay unchanged meanwhile.
 */
#include "Reconciliation.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

namespace soak {
namespace {

// A save as the service and the log know it: group code, operation letter, name written.
using Key = std::tuple<int, QChar, QString>;

QString name(const Key& k)
{
    return QStringLiteral("grupo %1 (%2) \"%3\"").arg(std::get<0>(k)).arg(std::get<1>(k)).arg(std::get<2>(k));
}

Key keyOf(const Save& save) { return {save.codigo, save.operacao, save.nome}; }

// Takes an object, as keyOf has checked. A missing or other operation becomes '?', which no
// workstation writes, so such a document matches no save.
QChar operacao(const nlohmann::json& doc)
{
    const std::string op = doc.value("operacao", std::string());
    return op == "insert" ? QLatin1Char('I') : op == "update" ? QLatin1Char('U') : QLatin1Char('?');
}

// The key of a document of the run's family; nothing for anything else.
std::optional<Key> keyOf(const nlohmann::json& doc, int familia)
{
    // The order matters: a const document may only be indexed by a key it contains. A discarded
    // parse is no object and leaves here too.
    if (!doc.is_object() || !doc.contains("dados") || !doc["dados"].is_object())
        return std::nullopt;
    const nlohmann::json& dados = doc["dados"];
    // Read as a double, so that 7 and 7.0 are the same family.
    if (dados.value("codigo_familia", -1.0) != familia)
        return std::nullopt;
    return Key{int(dados.value("codigo_grupo", -1.0)), operacao(doc),
               QString::fromStdString(dados.value("descricao", std::string()))};
}

// The marks of the changes a name carries ("+3", "+4"), sorted.
QStringList marks(const QString& nome)
{
    QStringList found;
    for (const QString& word : nome.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (word.startsWith(QLatin1Char('+')))
            found << word;
    // Text order, so "+10" comes before "+2"; that is enough, since the expected marks are sorted
    // the same way before comparing.
    found.sort();
    return found;
}

// The pointers refer to documents inside Sides and are valid only while its vectors are left
// alone.
struct Tally {
    std::map<Key, std::vector<const nlohmann::json*>> recebidos;
    std::map<Key, std::vector<const nlohmann::json*>> concluidas;   // what the concluded rows sent
    std::map<Key, int> pendentes;
};

Tally tally(const Sides& sides, Result& result)
{
    Tally t;
    for (const nlohmann::json& doc : sides.recebidos) {
        if (const auto key = keyOf(doc, sides.familia))
            t.recebidos[*key].push_back(&doc);
        else
            result.problems << QStringLiteral("documento recebido que nenhuma gravação enviou: %1")
                                   .arg(QString::fromStdString(doc.dump()).left(200));
    }
    for (const Sides::LogRow& row : sides.log) {
        const auto key = keyOf(row.envio, sides.familia);
        if (!key) {
            result.problems << QStringLiteral("linha do log sem documento do teste: chave %1").arg(row.chave);
            continue;
        }
        // Pending is looked at first, whatever the row's situation says. A row neither pending nor
        // concluded is counted nowhere, so a stored save with only such a row comes out as lost.
        if (row.pendente)
            ++t.pendentes[*key];
        else if (row.situacao == QString::fromUtf8("Integração Concluida"))
            t.concluidas[*key].push_back(&row.envio);
    }
    return t;
}

void storedSave(const Key& key, const Tally& t, Result& result)
{
    const auto docs = t.recebidos.find(key);
    const auto rows = t.concluidas.find(key);
    const int nDocs = docs == t.recebidos.end() ? 0 : int(docs->second.size());
    const int nRows = rows == t.concluidas.end() ? 0 : int(rows->second.size());
    ++result.saves;
    // Leaving here keeps a lost save out of the duplicates, and guarantees that both lists have a
    // first element for the comparison below.
    if (nDocs == 0 || nRows == 0) {
        ++result.lost;
        result.problems << QStringLiteral("%1 gravado, mas %2 documento(s) recebido(s) e %3 linha(s) concluída(s)")
                               .arg(name(key)).arg(nDocs).arg(nRows);
        return;
    }
    // Each document or row beyond the first counts: 2 documents and 3 rows add 1 + 2 = 3.
    result.duplicated += nDocs - 1 + nRows - 1;
    if (nDocs > 1 || nRows > 1)
        result.problems << QStringLiteral("%1 publicado %2 vez(es), %3 linha(s) concluída(s)")
                               .arg(name(key)).arg(nDocs).arg(nRows);
    // Compares JSON values, not their text, and only the first of each list.
    if (*rows->second.front() != *docs->second.front())
        result.problems << QStringLiteral("%1: o log guarda outro documento que o recebido").arg(name(key));
}

// A save not stored: a change refused because the group had changed since it was read is what
// sharing groups brings; any other is a failure.
void undoneSave(const Save& save, const Key& key, const Tally& t, Result& result)
{
    if (save.conflict) {
        ++result.conflicts;
    } else {
        ++result.failed;
        result.problems << QStringLiteral("%1 desfeito: %2").arg(name(key), save.cause.left(300));
    }
    const auto docs = t.recebidos.find(key);
    const int nDocs = docs == t.recebidos.end() ? 0 : int(docs->second.size());
    // Publishing comes before the commit, so one document of an undone save is expected. Without
    // the max, a save that never reached the service would subtract 1.
    result.duplicated += std::max(0, nDocs - 1);
    if (nDocs > 0 && !t.pendentes.count(key)) {
        ++result.lost;
        result.problems << QStringLiteral("%1 entregue ao serviço sem registro pendente").arg(name(key));
    }
}

// What the database holds: each group inserted by a stored save, under the name of one of its
// stored saves, with the marks of all its stored changes; nothing else.
void checkDatabase(const Sides& sides, Result& result)
{
    struct Expected {
        std::set<QString> nomes;
        QStringList marcas;
    };
    std::map<int, Expected> esperados;
    for (const Save& s : sides.saves) {
        if (!s.stored)
            continue;
        Expected& e = esperados[s.codigo];
        e.nomes.insert(s.nome);
        // A change appends its mark, so the last word is its own: "Grupo 1000 +3 +4" gives "+4",
        // and "+3" comes from the save that wrote it.
        if (s.operacao == QLatin1Char('U'))
            e.marcas << s.nome.section(QLatin1Char(' '), -1);
    }
    for (auto& [codigo, e] : esperados) {
        e.marcas.sort();
        const auto at = sides.grupos.find(codigo);
        // The end test must come first, as the others read the name found. If "Grupo 1000 +1" and
        // "Grupo 1000 +2" were both stored, "+1 +2" is expected; a database holding "Grupo 1000
        // +2" passes the name test but fails on the marks.
        if (at == sides.grupos.end() || !e.nomes.count(at->second) || marks(at->second) != e.marcas) {
            ++result.lost;
            result.problems << QStringLiteral("grupo %1: o banco guarda \"%2\", as gravações deixaram as marcas %3")
                                   .arg(codigo)
                                   .arg(at == sides.grupos.end() ? QStringLiteral("nada") : at->second,
                                        e.marcas.join(QLatin1Char(' ')));
        }
    }
    for (const auto& [codigo, nome] : sides.grupos)
        if (!esperados.count(codigo))
            result.problems << QStringLiteral("grupo %1 \"%2\" no banco sem gravação que o guardasse").arg(codigo).arg(nome);
}

} // namespace

void reconcile(const Sides& sides, Result& result)
{
    const Tally t = tally(sides, result);
    // Counts every document received, repeated and unrecognised ones included.
    result.published = int(sides.recebidos.size());
    std::set<Key> gravacoes, desfeitas;
    for (const Save& save : sides.saves) {
        const Key key = keyOf(save);
        gravacoes.insert(key);
        if (save.stored) {
            storedSave(key, t, result);
        } else {
            desfeitas.insert(key);
            undoneSave(save, key, t, result);
        }
    }
    // Only the presence of an undone save with this key is asked for, not as many saves as rows.
    for (const auto& [key, n] : t.pendentes)
        if (!desfeitas.count(key))
            result.problems << QStringLiteral("%1: %2 linha(s) pendente(s) sem gravação desfeita que as explique")
                                   .arg(name(key)).arg(n);
    for (const auto& [key, docs] : t.recebidos)
        if (!gravacoes.count(key))
            result.problems << QStringLiteral("%1 recebido %2 vez(es) sem gravação que o enviasse")
                                   .arg(name(key)).arg(docs.size());
    checkDatabase(sides, result);
}

} // namespace soak
