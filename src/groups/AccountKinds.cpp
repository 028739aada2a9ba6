/*
 * Holds the fixed table that ties each kind of account to its database columns, working field
 * names, expense rule and messages. Code that reads or writes an account record walks the table
 * instead of naming columns itself: the record copy builds its SELECT, its INSERT and its
 * parameters from it, and kindAccountId() takes the expense rule and refusal texts from the entry
 * it is given. The table's order is part of its meaning, while accountKind() finds an entry by
 * number whatever its place.
 */
#include "groups/AccountKinds.h"

#include <QCoreApplication>
#include <stdexcept>

namespace groups {

// The order decides which refusal the user reads: if kinds 12 and 2 both fail, 12 is told, being
// first. The place is not the number: index 0 holds kind 12 and index 11 holds kind 2. Values
// follow the field order of AccountKind, and nearly all are plain strings, so two swapped ones
// still compile. Column names go into SQL as written, and accountNumber is a result alias, so it
// must differ between kinds. QT_TRANSLATE_NOOP only marks a text for extraction; translation
// happens at use, under the same context, which must therefore match there.
const std::array<AccountKind, 12> kAccountKinds = {{
    {12, QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Contábil"), ExpenseRule::InLookup,
     "CONTA_AJUSTE_SAIDA", "ID_HISTORICO_AJUSTE_SAIDA", "NR_CONTA_AJUSTE", "DESCRICAO_CONTA_AJUSTE",
     "CODIGO_HISTORICO_AJUSTE", "DESCRICAO_HISTORICO_AJUSTE", QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Estoque inválida !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Ajuste Saída não é do último nível !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico Ajuste inválido !")},
    {1, QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Contábil"), ExpenseRule::None,
     "CONTA_ESTOQUE", "ID_HISTORICO_ESTOQUE", "NR_CONTA_ESTOQUE", "DESCRICAO_CONTA_ESTOQUE",
     "CODIGO_HISTORICO_ESTOQUE", "DESCRICAO_HISTORICO_ESTOQUE", QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Estoque inválida !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Estoque não é do último nível !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico Estoque inválido !")},
    {6, QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Venda"), ExpenseRule::None,
     "CONTA_DEVOLUCAO_VENDA", "ID_HISTORICO_DEVOLUCAO_VENDA", "NR_CONTA_DEVVENDA", "DESCRICAO_CONTA_DEVVENDA",
     "CODIGO_HISTORICO_DEVVENDA", "DESCRICAO_HISTORICO_DEVVENDA", QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Devolução de Venda inválida !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Devolução de Venda não é do último nível !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico Devolução de Venda inválido !")},
    {5, QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Compra"), ExpenseRule::None,
     "CONTA_DEVOLUCAO_COMPRA", "ID_HISTORICO_DEVOLUCAO_COMPRA", "NR_CONTA_DEVCOMPRA",
     "DESCRICAO_CONTA_DEVCOMPRA", "CODIGO_HISTORICO_DEVCOMPRA", "DESCRICAO_HISTORICO_DEVCOMPRA",
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Devolução de Compra inválida !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Devolução de Compra não é do último nível !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico Devolução de Compra inválido !")},
    {7, QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Venda"), ExpenseRule::None,
     "CONTA_VENDA", "ID_HISTORICO_VENDA", "NR_CONTA_VENDA", "DESCRICAO_CONTA_VENDA", "CODIGO_HISTORICO_VENDA",
     "DESCRICAO_HISTORICO_VENDA", QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta de Venda inválida !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta de Venda não é do último nível !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico de Venda inválido !")},
    {8, QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Custo"), ExpenseRule::None,
     "CONTA_CUSTO", "ID_HISTORICO_CUSTO", "NR_CONTA_CUSTO", "DESCRICAO_CONTA_CUSTO", "CODIGO_HISTORICO_CUSTO",
     "DESCRICAO_HISTORICO_CUSTO", QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Custo inválida !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Custo não é do último nível !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico Custo inválido !")},
    {3, QT_TRANSLATE_NOOP("groups::AccountKinds", "Expedida"), ExpenseRule::None,
     "CONTA_TRANSFERENCIA_EXPEDIDA", "ID_HISTORICO_TRANSF_EXPEDIDA", "NR_CONTA_TREXPEDIDA",
     "DESCRICAO_CONTA_TREXPEDIDA", "CODIGO_HISTORICO_TREXPEDIDA", "DESCRICAO_HISTORICO_TREXPEDIDA",
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Transferência Expedida inválida !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Transferência Expedida não é do último nível !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico Transferência Expedida inválido !")},
    {4, QT_TRANSLATE_NOOP("groups::AccountKinds", "Recebida"), ExpenseRule::None,
     "CONTA_TRANSFERENCIA_RECEBIDA", "ID_HISTORICO_TRANSF_RECEBIDA", "NR_CONTA_TRRECEBIDA",
     "DESCRICAO_CONTA_TRRECEBIDA", "CODIGO_HISTORICO_TRRECEBIDA", "DESCRICAO_HISTORICO_TRRECEBIDA",
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Transferência Recebida inválida !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Transferência Recebida não é do último nível !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico Transferência Recebida inválido !")},
    {9, QT_TRANSLATE_NOOP("groups::AccountKinds", "Acerto Entrada"), ExpenseRule::None,
     "CONTA_ACERTO_ESTOQUE_ENTRADA", "ID_HIST_ACERTO_ESTOQUE_ENTRADA", "NR_CONTA_ACERTO_BAL_ENT",
     "DESCRICAO_ACERTO_BAL_ENT", "CODIGO_HIST_ACERTO_BAL_ENT", "DESCRICAO_HIST_ACERTO_BAL_ENT",
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Acerto Entrada inválida !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Acerto Entrada não é do último nível !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico Acerto Entrada inválido !")},
    {10, QT_TRANSLATE_NOOP("groups::AccountKinds", "Acerto Saída"), ExpenseRule::None,
     "CONTA_ACERTO_ESTOQUE_SAIDA", "ID_HIST_ACERTO_ESTOQUE_SAIDA", "NR_CONTA_ACERTO_BAL_SAIDA",
     "DESCRICAO_ACERTO_BAL_SAIDA", "CODIGO_HIST_ACERTO_BAL_SAIDA", "DESCRICAO_HIST_ACERTO_BAL_SAI",
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Acerto Saída inválida !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Acerto Saída não é do último nível !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico Acerto Saída inválido !")},
    {11, QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Contábil"), ExpenseRule::None,
     "CONTA_ORDEM_PRODUCAO", "ID_HISTORICO_ORDEM_PRODUCAO", "NR_CONTA_ORDEM_PRODUCAO",
     "DESCRICAO_CONTA_ORDEM_PRODUCAO", "CODIGO_HIST_ORDEM_PRODUCAO", "DESCRICAO_HIST_ORDEM_PRODUCAO",
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Ordem Produção inválida !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Ordem Produção não é do último nível !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico Ordem Produção inválido !")},
    {2, QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Despesa*"), ExpenseRule::Required,
     "CONTA_DESPESA_ESTOQUE", "ID_HISTORICO_DESPESA_ESTOQUE", "NR_CONTA_DESPESA", "DESCRICAO_CONTA_DESPESA",
     "CODIGO_HIST_DESPESA", "DESCRICAO_HIST_DESPESA", QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta Despesa inválida !"),
     QT_TRANSLATE_NOOP("groups::AccountKinds", "Conta de Despesa não é do último nível !"), QT_TRANSLATE_NOOP("groups::AccountKinds", "Código Histórico de Despesa inválido !")},
}};

// Searches by number because the table is not sorted by it: accountKind(12) matches the first
// entry, accountKind(2) only the last. The reference points into the constant table, so it stays
// valid while the program runs and the caller owns nothing. With 12 entries the scan costs little.
const AccountKind& accountKind(int number)
{
    // The first match is returned, so numbers must stay unique: a second entry with the same
    // number would be reached by walking the table but not from here.
    for (const AccountKind& t : kAccountKinds)
        if (t.number == number)
            return t;
    // Reached for a number outside the table, such as 0 or 13. This is a standard exception and
    // not an AccountRefused, so code that catches refusals to show them to the user does not catch
    // it. Its text is not translated.
    throw std::out_of_range("tipo de conta inexistente");
}

} // namespace groups
