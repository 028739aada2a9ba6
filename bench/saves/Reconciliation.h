#pragma once

#include "ConcurrentSaves.h"
#include "Workstation.h"

#include <QString>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace soak {

// The three sides of a run, read after it: what the workstations say they saved, what the
// database holds, what the integration log recorded and what the service received.
struct Sides {
    int familia = 0;
    std::vector<Save> saves;
    std::map<int, QString> grupos;     // code -> name, of the family
    struct LogRow {
        QString identificador;
        QString chave;
        QString situacao;
        bool pendente = false;
        nlohmann::json envio;
    };
    std::vector<LogRow> log;
    std::vector<nlohmann::json> recebidos;
};

// Every stored save was received once with the name it wrote and has one concluded log row
// holding what was sent; an undone save left no trace in the database and, when the service did
// receive it, a pending row; no row is pending without an undone save of its key. The database
// holds each group inserted by a stored save under the name of one of its stored saves, carrying
// the mark of every stored change of it: a change that wrote over another without having read
// it is a lost one. Fills the counts and problems of the result.
void reconcile(const Sides& sides, Result& result);

} // namespace soak
