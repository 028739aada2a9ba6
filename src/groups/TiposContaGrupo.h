#pragma once

#include <array>

// How a kind of account relates to expense accounts (classification type "D").
enum class Despesa {
    Nao,          // any account of the company
    NaPesquisa,   // the lookup offers only expense accounts; an empty number is not checked on exit
    Exigida,      // as NaPesquisa, and any other account is refused on exit and on saving
};

// The twelve kinds of account a group keeps per company: where each is stored, the working
// fields the user types into and reads, and the messages of the save-time resolution.
struct TipoContaGrupo {
    int numero;                    // the kind's number, 1 to 12
    const char* rotulo;            // label of the account field in its group box
    Despesa despesa;
    const char* colunaConta;       // stored account id
    const char* colunaHistorico;   // stored history id
    const char* numeroConta;       // account number typed by the user
    const char* descricaoConta;
    const char* codigoHistorico;   // history code typed by the user
    const char* descricaoHistorico;
    const char* contaInvalida;
    const char* naoUltimoNivel;
    const char* historicoInvalido;
};

// In the order the record's accounts are resolved when it is saved.
extern const std::array<TipoContaGrupo, 12> kTiposContaGrupo;

// The kind of a number (1 to 12).
const TipoContaGrupo& TipoConta(int numero);
