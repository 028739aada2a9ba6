/*
 * Covers the two ends of deleting a group from the browse: it goes together with its child rows,
 * or it is refused because materials depend on it. Each test notes the size of the list, deletes
 * by name through exclui, then compares the tables, the list and the messages with what is
 * expected. In neither case may the outside service receive anything.
 */
#include "ServicoFixture.h"

#include <QPlainTextEdit>

namespace {

// Deleting groups from the browse, on the host's schema, with the outside service configured and
// the error dialog handling errors, as after DBSync.
class Exclusao : public ComDialogoDeErro {
protected:
    // The group's rows in its child tables.
    int filhos(int familia, int grupo)
    {
        // Adds up the five tables, so a total of 0 means that none of them still holds a row of
        // the group.
        int n = 0;
        for (const char* tabela : {"grupo_usuario", "grupo_fornecedor", "grupo_objeto_empenho", "grupo_conta_contabil",
                                   "grupo_parametro_transferencia"})
            n += db.count(QStringLiteral("SELECT count(*) FROM valna_mat.%1 WHERE codigo_familia = %2 AND codigo_grupo = %3")
                              .arg(QString::fromLatin1(tabela))
                              .arg(familia)
                              .arg(grupo));
        return n;
    }
    void exclui(const QString& nome)
    {
        // The browse deletes the row under its cursor, so the group has to be located first.
        ASSERT_TRUE(q().locate(QStringLiteral("NOME_GRUPO"), nome));
        user->answer(ui::Answer::Yes);
        lista().click(QStringLiteral("B_Exclui"));
    }
};

} // namespace

TEST_F(Exclusao, AGroupGoesWithItsChildRows)
{
    db.exec(QStringLiteral(
        "DELETE FROM valna_mat.material WHERE codigo_familia = 1 AND codigo_grupo = 1;"
        "INSERT INTO valna_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_objeto_custo, codigo_empenho)"
        "  VALUES (1, 1, 1, 101);"
        "INSERT INTO valna_mat.grupo_parametro_transferencia (id_grupo_parametro_tran, codigo_familia, codigo_grupo,"
        "  codigo_empresa, categoria_saida, sequencial_transportadora)"
        "  VALUES (nextval('valna_mat.sq_grupo_parametro_trans'), 1, 1, 2, 2, 1)"));
    // Makes sure that there is something to delete: without this check, the 0 expected afterwards
    // could pass on empty tables.
    ASSERT_EQ(filhos(1, 1), 6);
    const int listados = q().recordCount();
    exclui(QStringLiteral("Papelaria"));
    EXPECT_EQ(coluna(1, 1, "nome"), "<none>");
    EXPECT_EQ(filhos(1, 1), 0);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_conta_venda_categoria")), 0);
    EXPECT_EQ(q().recordCount(), listados - 1);
    EXPECT_FALSE(q().locate(QStringLiteral("NOME_GRUPO"), QStringLiteral("Papelaria")));
    // The confirmation must be the only message, so an error reported during the delete would fail
    // here.
    EXPECT_EQ(user->messageTexts(), QStringList{"Deseja excluir registro?"});
    EXPECT_TRUE(peer.received().empty());
}

TEST_F(Exclusao, AGroupMaterialsUseIsRefusedAndComesBack)
{
    const int listados = q().recordCount();
    QString mensagem;
    // Registered before the delete, because the error dialog opens while the click is still being
    // handled; its text is kept for the check afterwards.
    user->onForm([&](testsupport::FormDriver& d) {
        mensagem = d.find<QPlainTextEdit>(QStringLiteral("Memo1")).toPlainText();
    });
    exclui(QStringLiteral("Informática"));
    EXPECT_EQ(mensagem, "O registro não pode ser excluído nem ter a chave alterada: existem registros dependentes "
                        "em VALNA_MAT.MATERIAL.");
    EXPECT_EQ(coluna(1, 2, "nome"), "Informática");
    EXPECT_EQ(filhos(1, 2), 3);
    EXPECT_EQ(q().recordCount(), listados);
    // The row must be back in the list and not only in the table, since the browse had already
    // taken it out.
    EXPECT_TRUE(q().locate(QStringLiteral("NOME_GRUPO"), QStringLiteral("Informática")));
    EXPECT_FALSE(q().updatesPending());
    EXPECT_FALSE(DataModule_Library->Database1.inTransaction());
    EXPECT_TRUE(peer.received().empty());
}
