/*
 * Runs the short SQL lookups and updates that screens share, and gives values the text form used
 * for binding and comparing. The database routines build a query with statement(), bind its
 * parameters, run it and read the result; the query is freed with its unique_ptr, also when an
 * exception unwinds. They reach the connection through runtime::dataBase(), so startUp() must have
 * run first. RegistroAlterado differs: it inspects a query the caller owns and runs no SQL.
 */
#include "runtime/SharedRoutines.h"

#include "core/Error.h"
#include "db/Query.h"
#include "runtime/ModuleObjects.h"
#include "ui/Ui.h"

#include <QCoreApplication>
#include <stdexcept>

namespace {

// A query on "Data_Base" with the given lines.
std::unique_ptr<db::Query> statement(const QStringList& lines)
{
    auto q = std::make_unique<db::Query>(runtime::dataBase());
    q->setSql(lines);
    return q;
}

// First column of the first row, null when there is no row.
QVariant firstValue(db::Query& q)
{
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

} // namespace

namespace runtime {

QString valueText(const QVariant& value)
{
    // Null gives empty text whatever its type, so null and "" count as equal wherever two values
    // are compared through this function.
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits drop binary noise: 0.1 + 0.2 becomes "0.3" and 1500.0 becomes
        // "1500". From 1e15 up, the 'g' format turns to an exponent, "1e+15".
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight is taken as a date without a time: 5 March at 00:00 gives "05/03/2024", at
        // 14:30 "05/03/2024 14:30:00".
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

} // namespace runtime


QString RetornaNomeEmpresa(double codigo)
{
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    auto q = statement({QStringLiteral("select RAZAO_SOCIAL NOME from VALNA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q->paramByName(QStringLiteral("empresa")).setAsFloat(codigo);
    q->open();
    return q->fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage RetornaLogotipoEmpresa()
{
    try {
        auto q = statement({QStringLiteral("SELECT LOGOTIPO FROM VALNA_FIS.EMPRESA"),
                            QStringLiteral(" WHERE CODIGO_EMPRESA = VALNA.PKG_VALNA.GET_EMPRESA")});
        q->open();
        if (q->isEmpty() || q->fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return {};
        // fromData finds the image format from the bytes and gives a null image when it can't
        // decode them, so an unreadable logo looks the same to the caller as no logo.
        return QImage::fromData(q->fieldByName(QStringLiteral("LOGOTIPO")).asBlob());
    } catch (const std::exception&) {
        return {};
    }
}

QVariant BuscaValor(const QString& tabela, const QString& campo, const QString& campoChave,
                    const QVariant& chave, const QString& condicaoExtra)
{
    QStringList lines{QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela
                      + QStringLiteral(" WHERE ") + campoChave + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the extra condition from widening the search: without
    // them, "K = :1 AND a OR b" would also return rows of other keys.
    if (!condicaoExtra.isEmpty())
        lines << QStringLiteral("AND (") + condicaoExtra + QStringLiteral(")");
    auto q = statement(lines);
    // A null key is sent as null, as Oracle reads the empty text it becomes: it finds nothing.
    db::Param& key = q->paramByName(QStringLiteral("1"));
    // The type is set apart from the value because a null key gets no value, yet must still be
    // bound as text.
    key.setDataType(db::FieldType::String);
    // Numbers and dates go through valueText, so a key of 12.0 is sent as "12".
    if (!chave.isNull())
        key.setAsString(runtime::valueText(chave));
    return firstValue(*q);
}

QVariant RetornaConfig(const QString& campo)
{
    auto q = statement({QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM VALNA.CONFIG_VALNA")});
    return firstValue(*q);
}

int RetornaEmpresaAtual()
{
    auto q = statement({QStringLiteral("select VALNA.PKG_VALNA.Get_Empresa EMPRESA from dual")});
    q->open();
    return static_cast<int>(q->fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

// Each call uses up a number: Oracle does not take a NEXTVAL back on rollback, so gaps in the
// sequence are normal and a value should be fetched once and kept.
double ProximaSequencia(const QString& sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        auto q = statement({QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        q->open();
        return q->fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const std::exception&) {
        throw core::Error(QCoreApplication::translate("runtime::SharedRoutines", "Sequence %1 não existe!").arg(nome));
    }
}

QDateTime RetornaDataServidor()
{
    // The quotes make Oracle keep the alias in mixed case, as it is spelled when the field is read
    // below.
    auto q = statement({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    q->open();
    return q->fieldByName(QStringLiteral("Data")).asDateTime();
}

// The test depends on the dataset's state. While editing, a field counts when its text differs
// from the old value's; while inserting, when it is not null. Blobs go by their modified flag in
// every state, which avoids comparing their contents.
bool RegistroAlterado(db::Query* query)
{
    if (!query || !query->isActive())
        return false;
    db::Query& q = *query;
    const auto state = q.state();
    // Emptiness settles nothing during an insert, since the new record may be the dataset's first.
    if (state != db::Query::State::Insert && q.isEmpty())
        return false;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        if (f.dataType() == db::FieldType::Blob) {
            if (f.isModified())
                return true;
        } else if (state == db::Query::State::Edit) {
            // Comparing texts ignores differences the user can't see: null against "", or 0.1 +
            // 0.2 against 0.3, is no change.
            if (runtime::valueText(f.value()) != runtime::valueText(f.oldValue()))
                return true;
        } else if (state == db::Query::State::Insert) {
            // Who filled the field makes no difference: a default value set by code marks the new
            // record as changed too.
            if (!f.isNull())
                return true;
        }
    }
    return false;
}

// A key without rows deletes nothing and is no error, so this can be called before filling a list
// as well as after using it.
void ApagaClausulaIn(int chave)
{
    auto q = statement({QStringLiteral("DELETE VALNA.CLAUSULA_IN WHERE CHAVE = :Chave")});
    q->paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    q->execSql();
}

void InsereClausulaIn(int chave, const QVariant& valor)
{
    QString coluna;
    // A typed null still reports its type, so it is mapped to UnknownType here and refused by the
    // default branch. Types not listed, such as bool or a 64-bit integer, are refused as well.
    switch (valor.isNull() ? QMetaType::UnknownType : valor.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        // Each text also closes the column list. An int 7 under key 3 runs INSERT INTO
        // VALNA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) with 3 and "7".
        coluna = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
        coluna = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw core::Error(QCoreApplication::translate("runtime::SharedRoutines", "Tipo de dado inválido!"));
    }
    auto q = statement({QStringLiteral("INSERT INTO VALNA.CLAUSULA_IN ( CHAVE , "), coluna,
                        QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    q->paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    // The value is bound as text for all three columns; where the column has another type, Oracle
    // converts it by the session's NLS settings.
    q->paramByName(QStringLiteral("DADOS")).setAsString(runtime::valueText(valor));
    q->execSql();
}

QString RetornaRamoAtividade(double codigo)
{
    auto q = statement({QStringLiteral("SELECT RAMO_ATIVIDADE FROM VALNA_FIS.EMPRESA "),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigo);
    q->open();
    return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("RAMO_ATIVIDADE")).asString();
}

bool CategoriaPedidoAtiva(double categoria)
{
    // Category 0 passes without a query or a message.
    if (categoria == 0)
        return true;
    auto q = statement({QStringLiteral(" Select Ativa "),
                        QStringLiteral("   from valna_ven.categoria_pedido "),
                        QStringLiteral("  where sequencial_categoria_pedido = :sequencial_categoria_pedido")});
    q->paramByName(QStringLiteral("sequencial_categoria_pedido")).setAsFloat(categoria);
    q->open();
    if (q->isEmpty()) {
        ui::current().message(ui::Icon::Warning, QCoreApplication::translate("runtime::SharedRoutines", "Atenção"),
                              QCoreApplication::translate("runtime::SharedRoutines", "Categoria não cadastrada!"), ui::ButtonOk);
        return false;
    }
    const db::Field& ativa = q->fieldByName(QStringLiteral("Ativa"));
    // Only an explicit 0 bars the category; a null Ativa counts as active.
    if (!ativa.isNull() && ativa.asFloat() == 0) {
        ui::current().message(ui::Icon::Error, QCoreApplication::translate("runtime::SharedRoutines", "Atenção"),
                              QCoreApplication::translate("runtime::SharedRoutines", "Atenção! Esta categoria está desativada!"), ui::ButtonOk);
        return false;
    }
    return true;
}

// Unlike CategoriaPedidoAtiva this shows no message, and it hands back the stored number as it is,
// so the caller decides what to tell the user.
int EntidadeAtiva(double id)
{
    auto q = statement({QStringLiteral(" select ativa "),
                        QStringLiteral("   from valna_ven.entidade "),
                        QStringLiteral("  where id_entidade = :id_entidade ")});
    q->paramByName(QStringLiteral("id_entidade")).setAsFloat(id);
    q->open();
    return q->isEmpty() ? 0 : static_cast<int>(q->fieldByName(QStringLiteral("ativa")).asInteger());
}

bool RecursoIntegracaoHabilitado(const QString& nomeApi, const QString& nomeRecurso)
{
    // Case is ignored on both sides. The resource name must match whole, while the API name need
    // only contain the text: "erp" finds "Meu ERP Web", and an empty text finds every named API. A
    // null or blank URL fails the last test because Oracle's trim gives null for it, and null > 0
    // is not true.
    auto q = statement({QStringLiteral("select 1"),
                        QStringLiteral("  from valna_mat.integracao_api ia, valna_mat.integracao_recurso ir"),
                        QStringLiteral(" where upper(ir.nome_recurso) = upper(:NomeRecurso)"),
                        QStringLiteral("   and ir.id_integracao_api = ia.id_integracao_api"),
                        QStringLiteral("   and upper(ia.nome) like '%' || upper(:nomeApi) || '%'"),
                        // A blank URL is no URL: the publication is off.
                        QStringLiteral("   and length(trim(ia.url)) > 0")});
    q->paramByName(QStringLiteral("NomeRecurso")).setAsString(nomeRecurso);
    q->paramByName(QStringLiteral("nomeApi")).setAsString(nomeApi);
    q->open();
    return !q->isEmpty();
}
