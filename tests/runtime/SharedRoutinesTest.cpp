/*
 * Calls the shared routines against real rows and checks what comes back. SetUp lets the base
 * fixture start the runtime and attach the connection, then inserts the rows through db. Outcomes
 * are seen in four ways: return values, exception texts caught by error(), entries in
 * user.messages, and rows read by hostScalar() on the host's session. Several tests change rows
 * between calls, so an expectation often depends on the statements above it.
 */
#include "RuntimeFixture.h"

#include "runtime/SharedRoutines.h"

#include <QBuffer>
#include <QImage>

namespace {

// Routines run on the module's connection attached to a host session of a fresh database,
// against rows of their own (codes in the 900s).
class SharedRoutines : public RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        // In these three tables 901 is the ordinary case and 902 the contrary one: no line of
        // business, inactive category, inactive entity. No row has 999, which the tests use as the
        // unknown code.
        db.exec("INSERT INTO valna_fis.empresa (codigo_empresa, razao_social, ramo_atividade) "
                "VALUES (901, 'Empresa Teste Ltda', 'IND'), (902, 'Sem Ramo', NULL)");
        db.exec("INSERT INTO valna_ven.categoria_pedido VALUES (901, 'Ativa', 1), (902, 'Inativa', 0)");
        db.exec("INSERT INTO valna_ven.entidade (id_entidade, nome, ativa) VALUES (901, 'A', 1), (902, 'B', 0)");
    }

    // Gives the exception's message, or a null string when f returns normally, so comparing with
    // an expected text also fails if nothing was thrown.
    QString error(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

TEST_F(SharedRoutines, CompanyName)
{
    // Both -1 and 0 stand for all companies, while an unknown code gives an empty name. The name
    // stored in mixed case comes back in upper case.
    EXPECT_EQ(RetornaNomeEmpresa(-1), "<Todas>");
    EXPECT_EQ(RetornaNomeEmpresa(0), "<Todas>");
    EXPECT_EQ(RetornaNomeEmpresa(901), "EMPRESA TESTE LTDA");
    EXPECT_EQ(RetornaNomeEmpresa(999), "");
}

TEST_F(SharedRoutines, CompanyContextAndLogo)
{
    // The logo routine takes no company code, so the current company has to be set first.
    DataModule_Library->SetEmpresa(901);
    EXPECT_EQ(RetornaEmpresaAtual(), 901);
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull()) << "no logo stored";

    // Unequal sides let the size check notice a swapped width and height.
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    logo.save(&buffer, "PNG");
    db.exec("UPDATE valna_fis.empresa SET logotipo = decode('" + QString::fromLatin1(png.toHex())
            + "', 'hex') WHERE codigo_empresa = 901");
    EXPECT_EQ(RetornaLogotipoEmpresa().size(), QSize(4, 3));

    // Stored bytes that are no picture must give a null image, not an exception.
    db.exec("UPDATE valna_fis.empresa SET logotipo = 'not a picture' WHERE codigo_empresa = 901");
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull());
}

TEST_F(SharedRoutines, BuscaValorFindsByBoundKey)
{
    const QString table = QStringLiteral("VALNA_FIS.EMPRESA");
    EXPECT_EQ(BuscaValor(table, "RAZAO_SOCIAL", "CODIGO_EMPRESA", 901.0).toString(), "Empresa Teste Ltda");
    EXPECT_TRUE(BuscaValor(table, "RAZAO_SOCIAL", "CODIGO_EMPRESA", 999.0).isNull());
    EXPECT_TRUE(BuscaValor(table, "RAZAO_SOCIAL", "CODIGO_EMPRESA", QVariant()).isNull()) << "no key";
    // The extra condition narrows the key's match: row 901 has IND, so asking for COM finds
    // nothing although the key exists.
    EXPECT_TRUE(BuscaValor(table, "RAZAO_SOCIAL", "CODIGO_EMPRESA", 901.0, " ramo_atividade = 'COM' ").isNull());
    // The key is a value, never SQL.
    EXPECT_TRUE(BuscaValor(table, "RAZAO_SOCIAL", "RAZAO_SOCIAL", "x' or '1'='1").isNull());
}

TEST_F(SharedRoutines, ConfigurationColumn)
{
    // Zero is a real value and must stay apart from null; a null column and a table without rows
    // both read as null.
    db.exec("UPDATE valna.config_valna SET utiliza_grupo_contas = 0");
    EXPECT_EQ(RetornaConfig("utiliza_grupo_contas").toDouble(), 0.0);
    db.exec("UPDATE valna.config_valna SET utiliza_grupo_contas = NULL");
    EXPECT_TRUE(RetornaConfig("utiliza_grupo_contas").isNull());
    db.exec("DELETE FROM valna.config_valna");
    EXPECT_TRUE(RetornaConfig("utiliza_grupo_contas").isNull());
}

TEST_F(SharedRoutines, NextSequenceValue)
{
    // The sequence's starting value is not assumed, only that the second call gives the next
    // number. That call also shows that blanks around the name are ignored; the error text below
    // quotes the name without them.
    const double first = ProximaSequencia("VALNA_MAT.SQ_GRUPO_CONTA_CONTABIL");
    EXPECT_EQ(ProximaSequencia("  VALNA_MAT.SQ_GRUPO_CONTA_CONTABIL  "), first + 1);
    EXPECT_EQ(error([] { ProximaSequencia("  VALNA_MAT.SQ_NAO_EXISTE "); }),
              "Sequence VALNA_MAT.SQ_NAO_EXISTE não existe!");
}

// The server's time, as the server itself tells it (the workstation's clock may say another).
TEST_F(SharedRoutines, ServerClock)
{
    // The server's text is cut to whole seconds and the two clocks are read one after the other,
    // hence the tolerance of less than five seconds.
    const QDateTime server = QDateTime::fromString(
        db.scalar(QStringLiteral("SELECT to_char(localtimestamp, 'YYYY-MM-DD\"T\"HH24:MI:SS')")), Qt::ISODate);
    ASSERT_TRUE(server.isValid());
    EXPECT_LT(qAbs(RetornaDataServidor().secsTo(server)), 5);
}

TEST_F(SharedRoutines, InListScratchTable)
{
    InsereClausulaIn(77, 5);
    InsereClausulaIn(77, 2.5);
    InsereClausulaIn(77, QDate(2026, 3, 1));
    InsereClausulaIn(77, QStringLiteral("ab'c"));
    InsereClausulaIn(78, 1);
    // Each value fills one of three typed columns and coalesce shows the filled one. PostgreSQL
    // sorts nulls last, so the numbers come first (2.5, 5), then the date, then the text with its
    // quote intact.
    EXPECT_EQ(hostScalar("SELECT string_agg(coalesce(numero::text, to_char(data, 'YYYY-MM-DD'), caracter), '|' "
                        "ORDER BY numero, data, caracter) FROM valna.clausula_in WHERE chave = 77"),
              "2.5|5|2026-03-01|ab'c");

    // Refused are a 64-bit integer, a boolean, a variant without type and an int variant that
    // holds no value: the last has an accepted type but is null.
    for (const QVariant& bad : {QVariant(qint64(1)), QVariant(true), QVariant(), QVariant(QMetaType(QMetaType::Int))})
        EXPECT_EQ(error([&] { InsereClausulaIn(77, bad); }), "Tipo de dado inválido!") << bad.typeName();

    ApagaClausulaIn(77);
    EXPECT_EQ(hostScalar("SELECT count(*) FROM valna.clausula_in WHERE chave = 77"), "0");
    EXPECT_EQ(hostScalar("SELECT count(*) FROM valna.clausula_in WHERE chave = 78"), "1");
}

TEST_F(SharedRoutines, LineOfBusiness)
{
    // A null column and a missing company both give an empty text.
    EXPECT_EQ(RetornaRamoAtividade(901), "IND");
    EXPECT_EQ(RetornaRamoAtividade(902), "");
    EXPECT_EQ(RetornaRamoAtividade(999), "");
}

TEST_F(SharedRoutines, OrderCategoryTellsWhyItRefuses)
{
    // Code 0 passes although it has no row. The two accepted calls must leave no message; the two
    // refused ones then add one each, in call order.
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_TRUE(CategoriaPedidoAtiva(901));
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_FALSE(CategoriaPedidoAtiva(999));
    EXPECT_FALSE(CategoriaPedidoAtiva(902));
    EXPECT_EQ(user.messages, (QStringList{"Categoria não cadastrada!", "Atenção! Esta categoria está desativada!"}));
}

TEST_F(SharedRoutines, EntityActive)
{
    EXPECT_EQ(EntidadeAtiva(901), 1);
    EXPECT_EQ(EntidadeAtiva(902), 0);
    EXPECT_EQ(EntidadeAtiva(999), 0);
}

TEST_F(SharedRoutines, IntegrationResourceNeedsApiUrlAndResource)
{
    // The stored name of 901 only contains the name searched for, and its resource differs in
    // case; both must still match. Null, empty and blank URLs cover the ways of having none.
    db.exec("INSERT INTO valna_mat.integracao_api (id_integracao_api, nome, url) "
            "VALUES (901, 'Loja BrevimarWebhooks v2', 'http://127.0.0.1:1'), (902, 'Outra', NULL), "
            "(903, 'Branca', ''), (904, 'Espacos', '   ')");
    // APIs 902 to 904 do have the resource asked for, so only their URL can make the answer false.
    db.exec("INSERT INTO valna_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso) "
            "VALUES (901, 901, 'GRUPOS'), (902, 902, 'Familias'), (903, 903, 'Familias'), (904, 904, 'Familias')");
    EXPECT_TRUE(RecursoIntegracaoHabilitado("BrevimarWebhooks", "Grupos"));
    EXPECT_FALSE(RecursoIntegracaoHabilitado("BrevimarWebhooks", "Familias"));
    for (const char* api : {"Outra", "Branca", "Espacos"})
        EXPECT_FALSE(RecursoIntegracaoHabilitado(api, "Familias")) << api << ": an API without URL is off";
}

TEST_F(SharedRoutines, RecordChangedFollowsTheState)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::Query q(database());
    q.setSql({"SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE FROM VALNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 901"});
    EXPECT_FALSE(RegistroAlterado(&q)) << "closed";
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "browsing";
    q.edit();
    EXPECT_FALSE(RegistroAlterado(&q)) << "editing, nothing typed";
    // The value is compared, not the act of writing: IND over IND is no change, COM is.
    q.fieldByName("RAMO_ATIVIDADE").setAsString("IND");
    EXPECT_FALSE(RegistroAlterado(&q)) << "the same text again";
    q.fieldByName("RAMO_ATIVIDADE").setAsString("COM");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();
    // A new row counts as unchanged while its fields are all null; one filled field is enough to
    // change that.
    q.insert();
    EXPECT_FALSE(RegistroAlterado(&q)) << "inserting, all null";
    q.fieldByName("RAZAO_SOCIAL").setAsString("Nova");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();
}

} // namespace
