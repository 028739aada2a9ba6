/*
 * Builds and binds the query that lists a group's history, leaving it for the caller to open. The
 * readable text of each change is composed by the database: told wraps change, which joins the
 * table caption, the row's key and the old and new values through nested CASE and REPLACE
 * expressions. Table and column names are written into the SQL as literals, while their translated
 * captions travel as parameters T0, T1 and C0, C1 and so on. Those numbers are positions in the
 * two caption arrays, shared by the code that writes the SQL and the code that binds it.
 */
#include "groups/HistoryList.h"

#include "db/Query.h"

#include <QCoreApplication>

namespace groups {
namespace {

// Must equal the context written in the QT_TRANSLATE_NOOP entries below, or their translations are
// not found.
const char* const kContext = "groups::HistoryList";

// The captions of the tables and fields the history records, as the forms title them.
struct Caption {
    const char* name;
    const char* caption;
};

// The macro only marks a caption for translation; the text is translated when selectHistory binds
// it, so a change of language shows in the next query built. A table missing here is listed by its
// raw name.
const Caption kTables[] = {
    {"VALNA_MAT.GRUPO", QT_TRANSLATE_NOOP("groups::HistoryList", "Grupo")},
    {"VALNA_MAT.GRUPO_CONTA_CONTABIL", QT_TRANSLATE_NOOP("groups::HistoryList", "Contas")},
    {"VALNA_MAT.GRUPO_CONTA_VENDA_CATEGORIA", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta de venda por categoria")},
    {"VALNA_MAT.GRUPO_CONTA_ESTOQUE_CATEGORIA", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta de estoque por categoria")},
    {"VALNA_MAT.GRUPO_USUARIO", QT_TRANSLATE_NOOP("groups::HistoryList", "Usuários")},
    {"VALNA_MAT.GRUPO_FORNECEDOR", QT_TRANSLATE_NOOP("groups::HistoryList", "Fornecedores")},
    {"VALNA_MAT.GRUPO_OBJETO_EMPENHO", QT_TRANSLATE_NOOP("groups::HistoryList", "Consumo")},
    {"VALNA_MAT.GRUPO_PARAMETRO_TRANSFERENCIA", QT_TRANSLATE_NOOP("groups::HistoryList", "Transferência")},
};

// Captions go by column name alone, whatever the table, so a column such as CODIGO_EMPRESA that
// several tables share needs one entry. A name entered twice would show the first caption in both
// the CASE and the REPLACE chain.
const Caption kColumns[] = {
    // The group.
    {"CODIGO_FAMILIA", QT_TRANSLATE_NOOP("groups::HistoryList", "Família")},
    {"CODIGO_GRUPO", QT_TRANSLATE_NOOP("groups::HistoryList", "Grupo")},
    {"NOME", QT_TRANSLATE_NOOP("groups::HistoryList", "Descrição")},
    {"CODIGO_EMPENHO", QT_TRANSLATE_NOOP("groups::HistoryList", "Empenho")},
    {"SEMANA_COMPRA", QT_TRANSLATE_NOOP("groups::HistoryList", "Semana")},
    {"CONTA_CONTABIL", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Estoque")},
    {"INDICE_TOLERANCIA", QT_TRANSLATE_NOOP("groups::HistoryList", "Índice Tolerância")},
    {"ID_HISTORICO", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico")},
    {"ATIVO", QT_TRANSLATE_NOOP("groups::HistoryList", "Ativo")},
    {"MARGEM", QT_TRANSLATE_NOOP("groups::HistoryList", "Margem")},
    {"GERA_SOLICITACAO_AUTOMATICA", QT_TRANSLATE_NOOP("groups::HistoryList", "Gerar Solicitação de compra automática")},
    {"PERMITE_TODAS_CONTAS_CONSUMO", QT_TRANSLATE_NOOP("groups::HistoryList", "Permite todas as contas de consumo")},
    {"EXPORTAR_MODULO_PDV", QT_TRANSLATE_NOOP("groups::HistoryList", "Exportar para o PDV")},
    {"MARGEM_LUCRO", QT_TRANSLATE_NOOP("groups::HistoryList", "Margem de Lucro")},
    {"UTILIZA_CUSTO_VENDA_PRODUTO", QT_TRANSLATE_NOOP("groups::HistoryList", "Gerar Custo Venda Produto")},
    // The accounts of a company.
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("groups::HistoryList", "Empresa")},
    {"CONTA_ESTOQUE", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Estoque")},
    {"CONTA_DEVOLUCAO_VENDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Dev. Venda")},
    {"CONTA_DEVOLUCAO_COMPRA", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Dev. Compra")},
    {"CONTA_VENDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Venda")},
    {"CONTA_CUSTO", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Custo")},
    {"CONTA_TRANSFERENCIA_EXPEDIDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Tr. Expedida")},
    {"CONTA_TRANSFERENCIA_RECEBIDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Tr. Recebida")},
    {"CONTA_ACERTO_ESTOQUE_ENTRADA", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Acerto Entr.")},
    {"CONTA_ACERTO_ESTOQUE_SAIDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Acerto Saída")},
    {"CONTA_ORDEM_PRODUCAO", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Ordem Produção")},
    {"CONTA_DESPESA_ESTOQUE", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Despesa Estoque")},
    {"CONTA_AJUSTE_SAIDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta Ajuste Saída")},
    {"ID_HISTORICO_ESTOQUE", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Estoque")},
    {"ID_HISTORICO_DEVOLUCAO_VENDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Dev. Venda")},
    {"ID_HISTORICO_DEVOLUCAO_COMPRA", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Dev. Compra")},
    {"ID_HISTORICO_VENDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Venda")},
    {"ID_HISTORICO_CUSTO", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Custo")},
    {"ID_HISTORICO_TRANSF_EXPEDIDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Tr. Expedida")},
    {"ID_HISTORICO_TRANSF_RECEBIDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Tr. Recebida")},
    {"ID_HIST_ACERTO_ESTOQUE_ENTRADA", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Acerto Entr.")},
    {"ID_HIST_ACERTO_ESTOQUE_SAIDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Acerto Saída")},
    {"ID_HISTORICO_ORDEM_PRODUCAO", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Ordem Produção")},
    {"ID_HISTORICO_DESPESA_ESTOQUE", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Despesa Estoque")},
    {"ID_HISTORICO_AJUSTE_SAIDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Histórico Ajuste Saída")},
    {"CODIGO_OBJ_CUSTO_AJUSTE_SAIDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Objeto de Custo Ajuste Saída")},
    // The category rows of an account record.
    {"SEQUENCIAL_CATEGORIA_PEDIDO", QT_TRANSLATE_NOOP("groups::HistoryList", "Categoria")},
    {"SEQUENCIAL_CATEGORIA_ENTRADA", QT_TRANSLATE_NOOP("groups::HistoryList", "Categoria")},
    {"CODIGO_CONTA_CONTABIL", QT_TRANSLATE_NOOP("groups::HistoryList", "Conta")},
    // Users, suppliers, consumption, transfers.
    {"USUARIO", QT_TRANSLATE_NOOP("groups::HistoryList", "Usuário")},
    {"AUTORIZA_REQUISICAO", QT_TRANSLATE_NOOP("groups::HistoryList", "Autoriza Requisição")},
    {"REQUISITAR", QT_TRANSLATE_NOOP("groups::HistoryList", "Requisitar")},
    {"CONFIRMA_COMPRA", QT_TRANSLATE_NOOP("groups::HistoryList", "Autoriza Solicitação")},
    {"SOLICITA_COMPRA", QT_TRANSLATE_NOOP("groups::HistoryList", "Solicita Compra")},
    {"MANUTENCAO", QT_TRANSLATE_NOOP("groups::HistoryList", "Manutenção")},
    {"PERMITE_COMPRA_DIRETA", QT_TRANSLATE_NOOP("groups::HistoryList", "Compra Direta")},
    {"CODIGO_FORNECEDOR", QT_TRANSLATE_NOOP("groups::HistoryList", "Fornecedor")},
    {"CODIGO_OBJETO_CUSTO", QT_TRANSLATE_NOOP("groups::HistoryList", "Objeto de Custo")},
    {"PADRAO", QT_TRANSLATE_NOOP("groups::HistoryList", "Padrão")},
    {"CATEGORIA_SAIDA", QT_TRANSLATE_NOOP("groups::HistoryList", "Categoria de Saída")},
    {"SEQUENCIAL_TRANSPORTADORA", QT_TRANSLATE_NOOP("groups::HistoryList", "Transportadora")},
};

QString latin(const char* s) { return QString::fromLatin1(s); }
// The name is derived from the array position, so entries may be reordered or added freely as long
// as writing and binding loop over the same array.
QString tableParam(std::size_t i) { return QStringLiteral("T%1").arg(i); }
QString columnParam(std::size_t i) { return QStringLiteral("C%1").arg(i); }

// The caption of the table of the row under "h".
QString tableCaption()
{
    // Gives CASE h.tabela WHEN 'VALNA_MAT.GRUPO' THEN :T0 and so on. The literals must match the
    // recorded names exactly, upper case included; an unknown table falls through to its own name.
    QString sql = QStringLiteral("CASE h.tabela");
    for (std::size_t i = 0; i < std::size(kTables); ++i)
        sql += QStringLiteral(" WHEN '%1' THEN :%2").arg(latin(kTables[i].name), tableParam(i));
    return sql + QStringLiteral(" ELSE h.tabela END");
}

QString columnCaption()
{
    QString sql = QStringLiteral("CASE h.coluna");
    for (std::size_t i = 0; i < std::size(kColumns); ++i)
        sql += QStringLiteral(" WHEN '%1' THEN :%2").arg(latin(kColumns[i].name), columnParam(i));
    return sql + QStringLiteral(" ELSE h.coluna END");
}

// COLUMN=value lines as "Caption value; Caption value". Each line is matched from its start, so
// that a column whose name ends another's is not taken for it.
QString captionedLines(const QString& expression)
{
    // A line feed is put before the first line so that it matches like the others. For example,
    // CODIGO_EMPRESA=1 and CONTA_ESTOQUE=1101 on two lines become "Empresa 1" and "Conta Estoque
    // 1101", each still behind its line feed. Without that anchor, CONTA_CONTABIL= would also
    // match inside CODIGO_CONTA_CONTABIL=.
    QString sql = QStringLiteral("CHR(10) || ") + expression;
    for (std::size_t i = 0; i < std::size(kColumns); ++i)
        sql = QStringLiteral("REPLACE(%1, CHR(10) || '%2=', CHR(10) || :%3 || ' ')")
                  .arg(sql, latin(kColumns[i].name), columnParam(i));
    // SUBSTR from 2 drops the line feed added at the start, and the remaining ones become
    // separators: "Empresa 1; Conta Estoque 1101". This has to come last, as the replacements
    // above rely on the line feeds.
    return QStringLiteral("REPLACE(SUBSTR(%1, 2), CHR(10), '; ')").arg(sql);
}

QString change()
{
    // The CASE leaves out the parentheses for the group's own row, which has no key, and keeps a
    // null out of the concatenation.
    const QString key = QStringLiteral("CASE WHEN h.chave IS NULL THEN '' ELSE ' (' || %1 || ')' END")
                            .arg(captionedLines(QStringLiteral("h.chave")));
    // A null column means a whole row: a null new value marks it as removed, otherwise it was
    // added, and NVL takes the fields from whichever side holds them. An added company row reads
    // "Contas (Empresa 1) - inclusão: Empresa 1; Conta Estoque 1101". For a single field, a null
    // on either side is shown by the :vazio text.
    return QStringLiteral("CASE WHEN h.coluna IS NULL"
                          " THEN %1 || %2 || ' - ' || CASE WHEN h.valor_novo IS NULL THEN :exclusao ELSE :inclusao END"
                          "      || ': ' || %3"
                          " ELSE %4 || %2 || ': ' || NVL(h.valor_anterior, :vazio) || ' → ' || NVL(h.valor_novo, :vazio)"
                          " END")
        .arg(tableCaption(), key, captionedLines(QStringLiteral("NVL(h.valor_novo, h.valor_anterior)")), columnCaption());
}

// What the change is told with: the group it belonged to when that group was deleted since, and
// the save it restored.
QString told()
{
    // Both additions are empty for an ordinary change. The group's key in the prefix comes from
    // the history row, so it is the key recorded with that change. With family 10, group 25 and
    // restored save 42, the text starts "Grupo excluído 10/25: " and ends " (restaura a gravação
    // 42)".
    return QStringLiteral("CASE WHEN i.excluido_em IS NULL THEN '' ELSE :excluido || ' ' || h.codigo_familia || '/' "
                          "|| h.codigo_grupo || ': ' END || %1 || CASE WHEN h.id_gravacao_restaurada IS NULL THEN '' "
                          "ELSE ' (' || :restaura || ' ' || h.id_gravacao_restaurada || ')' END")
        .arg(change());
}

// Takes text already marked by QT_TRANSLATE_NOOP; a new literal passed straight to this function
// would not be collected for translation.
QString translated(const char* text) { return QCoreApplication::translate(kContext, text); }

void bindText(db::Query& q, const QString& name, const QString& value) { q.paramByName(name).setAsString(value); }

void bindNumber(db::Query& q, const char* name, double value)
{
    q.paramByName(latin(name)).setAsFloat(value);
}

} // namespace

void selectHistory(db::Query& q, const HistoryFilter& filter)
{
    // The key is matched on the identity, not on the history row, which is how entries written
    // under an earlier key of the same group are found too.
    QStringList sql = {
        QStringLiteral("SELECT /*PRG # 1672*/ h.id_gravacao, h.data_hora, h.usuario, h.programa,"),
        QStringLiteral("       ") + told() + QStringLiteral(" alteracao"),
        QStringLiteral("  FROM VALNA_MAT.grupo_historico h"),
        QStringLiteral("  JOIN VALNA_MAT.grupo_identidade i ON i.id_grupo_identidade = h.id_grupo_identidade"),
        QStringLiteral(" WHERE i.codigo_familia = :codigo_familia AND i.codigo_grupo = :codigo_grupo"),
    };
    // A key can have belonged to groups deleted since; this keeps just the identity that is still
    // alive.
    if (!filter.deletedGroups)
        sql << QStringLiteral("   AND i.excluido_em IS NULL");
    // Each optional condition adds its parameter to the SQL only when it is set, so the bindings
    // at the end repeat the same tests. Change both together.
    if (filter.from.isValid())
        sql << QStringLiteral("   AND h.data_hora >= :de");
    if (filter.to.isValid())
        sql << QStringLiteral("   AND h.data_hora < :ate");
    // Only the parameter is upper-cased, so it matches user names recorded in upper case.
    if (!filter.user.isEmpty())
        sql << QStringLiteral("   AND h.usuario = UPPER(:usuario)");
    // Saves run from newest to oldest, but the entries within one save keep ascending order of
    // their own id.
    sql << QStringLiteral(" ORDER BY h.id_gravacao DESC, h.id_grupo_historico");
    // The query may still be open from an earlier filter, so it is closed before its SQL is
    // replaced.
    q.close();
    q.setSql(sql);
    // All captions are bound on every call, since the expressions always name all of them. A
    // column caption occurs several times in the SQL but is bound once by name.
    for (std::size_t i = 0; i < std::size(kTables); ++i)
        bindText(q, tableParam(i), translated(kTables[i].caption));
    for (std::size_t i = 0; i < std::size(kColumns); ++i)
        bindText(q, columnParam(i), translated(kColumns[i].caption));
    // Context and text are written out as literals here because the translation tools collect them
    // from the source, which they could not do through kContext.
    bindText(q, QStringLiteral("inclusao"), QCoreApplication::translate("groups::HistoryList", "inclusão"));
    bindText(q, QStringLiteral("exclusao"), QCoreApplication::translate("groups::HistoryList", "exclusão"));
    bindText(q, QStringLiteral("vazio"), QCoreApplication::translate("groups::HistoryList", "(vazio)"));
    bindText(q, QStringLiteral("excluido"), QCoreApplication::translate("groups::HistoryList", "Grupo excluído"));
    bindText(q, QStringLiteral("restaura"), QCoreApplication::translate("groups::HistoryList", "restaura a gravação"));
    bindNumber(q, "codigo_familia", filter.group.codigoFamilia);
    bindNumber(q, "codigo_grupo", filter.group.codigoGrupo);
    if (filter.from.isValid())
        q.paramByName(QStringLiteral("de")).setAsDateTime(filter.from.startOfDay());
    // The end is exclusive at the start of the following day: a last day of 31 March binds
    // midnight of 1 April, so an entry at 23:59 on the 31st is still listed.
    if (filter.to.isValid())
        q.paramByName(QStringLiteral("ate")).setAsDateTime(filter.to.addDays(1).startOfDay());
    if (!filter.user.isEmpty())
        bindText(q, QStringLiteral("usuario"), filter.user);
}

} // namespace groups
