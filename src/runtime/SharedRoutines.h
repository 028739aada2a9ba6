#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

namespace db {
class Query;
}

// Small database routines the screens share. Each runs its statement on a query of its own on
// the module's connection ("Data_Base") and frees it on every path; none keeps state.
//
// Table, column, condition and sequence texts always come from the program's own constants,
// never from what the user typed; key values are always bound parameters.

// The company's name in upper case, "" when unknown; "<Todas>" for a code of 0 or less.
QString RetornaNomeEmpresa(double codigo);
// The current company's logo; a null image when there is none or anything fails.
QImage RetornaLogotipoEmpresa();
// The result column of the first row whose key column equals the key (bound as text), with an
// optional extra condition; null when there is no row.
QVariant BuscaValor(const QString& tabela, const QString& campo, const QString& campoChave,
                    const QVariant& chave, const QString& condicaoExtra = {});
// A column of the host's one-row configuration table; null when the table has no row.
QVariant RetornaConfig(const QString& campo);
// The session's current company (0 when unset).
int RetornaEmpresaAtual();
// The next value of a sequence; "Sequence <name> não existe!" on any failure.
double ProximaSequencia(const QString& sequencia);
// The database server's current date and time.
QDateTime RetornaDataServidor();
// Whether the current record of an open query holds changes not yet posted.
bool RegistroAlterado(db::Query* query);
// The scratch list VALNA.CLAUSULA_IN: remove a list, add one value to it.
void ApagaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant& valor);
// The company's line of business, "" when the company does not exist.
QString RetornaRamoAtividade(double codigo);
// Whether a sales-order category may be used; tells the user why not.
bool CategoriaPedidoAtiva(double categoria);
// The entity's "ativa" value; 0 also when it does not exist.
int EntidadeAtiva(double id);
// Whether an integration API whose name contains nomeApi has a URL and the resource.
bool RecursoIntegracaoHabilitado(const QString& nomeApi, const QString& nomeRecurso);

namespace runtime {

// A value as the module writes it into text: whole numbers without decimals, dates dd/mm/yyyy.
QString valueText(const QVariant& value);

} // namespace runtime
