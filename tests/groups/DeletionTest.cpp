/*
 * Deletes a group through the browse's delete button and checks the result on both sides: the rows
 * in the tables and the list the user sees. One test removes a group with rows in its child
 * tables, the other tries a group that materials still use and expects everything to be as before.
 * Both expect that the outside service receives nothing.
 */
#include "ServiceFixture.h"

#include <QPlainTextEdit>

namespace {

// Deleting groups from the browse, on the host's schema, with the outside service configured and
// the error dialog handling errors, as after DBSync.
class Deletion : public WithErrorDialog {
protected:
    // The group's rows in its child tables.
    int childRows(int family, int group)
    {
        int n = 0;
        for (const char* table : {"grupo_usuario", "grupo_fornecedor", "grupo_objeto_empenho", "grupo_conta_contabil",
                                  "grupo_parametro_transferencia"})
            n += db.count(QStringLiteral("SELECT count(*) FROM valna_mat.%1 WHERE codigo_familia = %2 AND codigo_grupo = %3")
                              .arg(QString::fromLatin1(table))
                              .arg(family)
                              .arg(group));
        return n;
    }
    // The answer is prepared before the click, because the click asks for confirmation. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void deleteGroup(const QString& name)
    {
        ASSERT_TRUE(q().locate(QStringLiteral("NOME_GRUPO"), name));
        user->answer(ui::Answer::Yes);
        browseDriver().click(QStringLiteral("B_Exclui"));
    }
};

} // namespace

TEST_F(Deletion, AGroupGoesWithItsChildRows)
{
    // The materials go first, since a group they use is refused, as the next test shows. With the
    // two rows inserted here, childRows counts six: these two and four already present.
    db.exec(QStringLiteral(
        "DELETE FROM valna_mat.material WHERE codigo_familia = 1 AND codigo_grupo = 1;"
        "INSERT INTO valna_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_objeto_custo, codigo_empenho)"
        "  VALUES (1, 1, 1, 101);"
        "INSERT INTO valna_mat.grupo_parametro_transferencia (id_grupo_parametro_tran, codigo_familia, codigo_grupo,"
        "  codigo_empresa, categoria_saida, sequencial_transportadora)"
        "  VALUES (nextval('valna_mat.sq_grupo_parametro_trans'), 1, 1, 2, 2, 1)"));
    ASSERT_EQ(childRows(1, 1), 6);
    const int listedCount = q().recordCount();
    deleteGroup(QStringLiteral("Papelaria"));
    EXPECT_EQ(storedColumn(1, 1, "nome"), "<none>");
    EXPECT_EQ(childRows(1, 1), 0);
    // Counts the whole table, as these rows hang on an account record and not directly on the
    // group.
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_conta_venda_categoria")), 0);
    EXPECT_EQ(q().recordCount(), listedCount - 1);
    EXPECT_FALSE(q().locate(QStringLiteral("NOME_GRUPO"), QStringLiteral("Papelaria")));
    EXPECT_EQ(user->messageTexts(), QStringList{"Deseja excluir registro?"});
    EXPECT_TRUE(peer.received().empty());
}

TEST_F(Deletion, AGroupMaterialsUseIsRefusedAndComesBack)
{
    const int listedCount = q().recordCount();
    QString message;
    user->onForm([&](testsupport::FormDriver& d) {
        message = d.find<QPlainTextEdit>(QStringLiteral("Memo1")).toPlainText();
    });
    deleteGroup(QStringLiteral("Informática"));
    EXPECT_EQ(message, "O registro não pode ser excluído nem ter a chave alterada: existem registros dependentes "
                        "em VALNA_MAT.MATERIAL.");
    EXPECT_EQ(storedColumn(1, 2, "nome"), "Informática");
    EXPECT_EQ(childRows(1, 2), 3);
    EXPECT_EQ(q().recordCount(), listedCount);
    EXPECT_TRUE(q().locate(QStringLiteral("NOME_GRUPO"), QStringLiteral("Informática")));
    // A refused delete must leave neither a cached change nor an open transaction, or later work
    // on the same query would carry it along.
    EXPECT_FALSE(q().updatesPending());
    EXPECT_FALSE(DataModule_Library->Database1.inTransaction());
    EXPECT_TRUE(peer.received().empty());
}
