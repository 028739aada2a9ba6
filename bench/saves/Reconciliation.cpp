#include "Reconciliation.h"

#include <algorithm>
#include <optional>
#include <set>

namespace soak {
namespace {

using Key = std::pair<int, QChar>;   // group code, operation letter

QString name(const Key& k) { return QStringLiteral("grupo %1 (%2)").arg(k.first).arg(k.second); }

QChar operacao(const nlohmann::json& doc)
{
    const std::string op = doc.value("operacao", std::string());
    return op == "insert" ? QLatin1Char('I') : op == "update" ? QLatin1Char('U') : QLatin1Char('?');
}

// The key of a document of the run's family; nothing for anything else.
std::optional<Key> keyOf(const nlohmann::json& doc, int familia)
{
    if (!doc.is_object() || !doc.contains("dados") || !doc["dados"].is_object())
        return std::nullopt;
    const nlohmann::json& dados = doc["dados"];
    if (dados.value("codigo_familia", -1.0) != familia)
        return std::nullopt;
    return Key{int(dados.value("codigo_grupo", -1.0)), operacao(doc)};
}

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
    if (nDocs == 0 || nRows == 0) {
        ++result.lost;
        result.problems << QStringLiteral("%1 gravado, mas %2 documento(s) recebido(s) e %3 linha(s) concluída(s)")
                               .arg(name(key)).arg(nDocs).arg(nRows);
        return;
    }
    result.duplicated += nDocs - 1 + nRows - 1;
    if (nDocs > 1 || nRows > 1)
        result.problems << QStringLiteral("%1 publicado %2 vez(es), %3 linha(s) concluída(s)")
                               .arg(name(key)).arg(nDocs).arg(nRows);
    const nlohmann::json& doc = *docs->second.front();
    const std::string esperado = Workstation::nome(key.first, key.second == QLatin1Char('U')).toStdString();
    if (doc["dados"].value("descricao", std::string()) != esperado)
        result.problems << QStringLiteral("%1 recebido com outra descrição").arg(name(key));
    if (*rows->second.front() != doc)
        result.problems << QStringLiteral("%1: o log guarda outro documento que o recebido").arg(name(key));
}

void undoneSave(const Save& save, const Key& key, const Tally& t, Result& result)
{
    ++result.failed;
    result.problems << QStringLiteral("%1 desfeito: %2").arg(name(key), save.cause.left(300));
    const auto docs = t.recebidos.find(key);
    const int nDocs = docs == t.recebidos.end() ? 0 : int(docs->second.size());
    result.duplicated += std::max(0, nDocs - 1);
    if (nDocs > 0 && !t.pendentes.count(key)) {
        ++result.lost;
        result.problems << QStringLiteral("%1 entregue ao serviço sem registro pendente").arg(name(key));
    }
}

// What the database holds: each group with the name of its last stored save, nothing else.
void checkDatabase(const Sides& sides, Result& result)
{
    std::map<int, QString> esperados;
    for (const Save& s : sides.saves)
        if (s.stored)
            esperados[s.codigo] = Workstation::nome(s.codigo, s.operacao == QLatin1Char('U'));
    for (const auto& [codigo, nome] : esperados) {
        const auto at = sides.grupos.find(codigo);
        if (at == sides.grupos.end() || at->second != nome) {
            ++result.lost;
            result.problems << QStringLiteral("grupo %1: o banco guarda \"%2\", a última gravação foi \"%3\"")
                                   .arg(codigo)
                                   .arg(at == sides.grupos.end() ? QStringLiteral("nada") : at->second, nome);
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
    result.published = int(sides.recebidos.size());
    std::set<Key> gravacoes, desfeitas;
    for (const Save& save : sides.saves) {
        const Key key{save.codigo, save.operacao};
        gravacoes.insert(key);
        if (save.stored) {
            storedSave(key, t, result);
        } else {
            desfeitas.insert(key);
            undoneSave(save, key, t, result);
        }
    }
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
