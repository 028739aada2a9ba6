#include "GroupBrowseFixture.h"

#include "ui/DBGrid.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabWidget>
#include <vector>

namespace {

// The codes handed over under a key of the work list, as the module's own session sees it.
QString workList(int key)
{
    db::Query q(DataModule_Library->Database1);
    q.setSql({QStringLiteral("SELECT NUMERO FROM VALNA.CLAUSULA_IN WHERE CHAVE = :CHAVE ORDER BY NUMERO")});
    q.paramByName(QStringLiteral("CHAVE")).setAsFloat(key);
    q.open();
    QStringList codes;
    for (q.first(); !q.eof(); q.next())
        codes << q.field(0).asString();
    return codes.join(QLatin1Char(','));
}

// The pick list of the assistant: the codes of these rows, marked as with Ctrl+click.
testsupport::ScriptedUi::Script markRows(std::vector<int> rows)
{
    return [rows](testsupport::FormDriver& d) {
        auto& grid = d.find<ui::DBGrid>(QStringLiteral("DBGrid1"));
        for (int row : rows)
            grid.selectionModel()->select(grid.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        d.click(QStringLiteral("B_Ok"));
    };
}

} // namespace

// The assistant is opened from the commitment tab of "Informática" (family 1, group 2), which
// already has the pairs 1/101 and 2/102.
class Assistant : public GroupBrowse {
protected:
    void SetUp() override
    {
        GroupBrowse::SetUp();
        open();
    }

    // Runs the script in the assistant, then closes the group form without saving.
    void runAssistant(testsupport::ScriptedUi::Script script)
    {
        edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
            showTab("TabSheet4");
            user->onForm(std::move(script));
            d.click(QStringLiteral("btnAssistente"));
            user->answer(ui::Answer::No);
            d.click(QStringLiteral("B_Sair"));
        });
    }

    // The group's stored pairs, "cost object/commitment" in code order.
    QString storedPairs()
    {
        return db.scalar(QStringLiteral("SELECT string_agg(codigo_objeto_custo || '/' || codigo_empenho, ' ' "
                                        "ORDER BY codigo_objeto_custo, codigo_empenho) "
                                        "FROM valna_mat.grupo_objeto_empenho WHERE codigo_familia = 1 AND codigo_grupo = 2"));
    }
};

// Every cost object is combined with every commitment; pairs the group had are kept once, and the
// commitment tab lists the result.
TEST_F(Assistant, GeneratesEveryCombination)
{
    struct Case {
        const char* objects;
        const char* commitments;
        const char* key0;
        const char* key1;
        const char* pairs;
    };
    const Case cases[] = {
        {"1,2", "101,102,103", "1,2", "101,102,103", "1/101 1/102 1/103 2/101 2/102 2/103"},
        {"3,", "51101,", "3", "51101", "1/101 2/102 3/51101"},   // a trailing comma adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo_objeto_empenho WHERE codigo_familia = 1 AND codigo_grupo = 2 "
                               "AND (codigo_objeto_custo, codigo_empenho) NOT IN ((1, 101), (2, 102))"));
        user->clearMessages();
        runAssistant([&](testsupport::FormDriver& d) {
            EXPECT_EQ(d.form().windowTitle(), "Assistente");
            d.type(QStringLiteral("edtObjetoCusto"), QString::fromLatin1(c.objects));
            d.type(QStringLiteral("edtEmpenho"), QString::fromLatin1(c.commitments));
            d.click(QStringLiteral("B_Gerar"));
            EXPECT_EQ(user->messageTexts(), QStringList{"Processo Gerado."});
            EXPECT_FALSE(d.isOpen());
            EXPECT_EQ(workList(0), c.key0);
            EXPECT_EQ(workList(1), c.key1);
            EXPECT_EQ(detailPart<ui::DBGrid>("DBGrid2").model()->rowCount(), QString::fromLatin1(c.pairs).count(QLatin1Char('/')));
        });
        EXPECT_EQ(storedPairs(), c.pairs);
    }
    EXPECT_EQ(user->unplanned(), 0);
}

// A piece that is not a code, or a code the host refuses, stops the generation with the error;
// the assistant stays open, and the next try starts from empty lists.
TEST_F(Assistant, BadCodeListStopsTheGeneration)
{
    struct Case {
        const char* objects;
        const char* commitments;
        const char* key0;   // what was handed over before the stop
        const char* key1;
        const char* error;
    };
    // In order: each keeps the lists the one before left.
    const Case cases[] = {
        {"1,,2", "101", "1", "", "'' não é um valor inteiro válido."},
        {",1", "101", "", "", "'' não é um valor inteiro válido."},
        {"1", "101,x", "1", "101", "'x' não é um valor inteiro válido."},
        {"9", "101", "9", "101", "Objeto de custo 9 não cadastrado."},
    };
    runAssistant([&](testsupport::FormDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.objects) + " x " + c.commitments);
            user->clearMessages();
            d.type(QStringLiteral("edtObjetoCusto"), QString::fromLatin1(c.objects));
            d.type(QStringLiteral("edtEmpenho"), QString::fromLatin1(c.commitments));
            d.click(QStringLiteral("B_Gerar"));
            ASSERT_EQ(user->messages().size(), 1u);
            EXPECT_TRUE(user->messages()[0].text.contains(QString::fromUtf8(c.error))) << user->messageTexts()[0].toStdString();
            EXPECT_TRUE(d.isOpen());
            EXPECT_EQ(workList(0), c.key0);
            EXPECT_EQ(workList(1), c.key1);
            EXPECT_EQ(storedPairs(), "1/101 2/102");
        }
        d.type(QStringLiteral("edtObjetoCusto"), QStringLiteral("3"));
        d.type(QStringLiteral("edtEmpenho"), QStringLiteral("51101"));
        d.click(QStringLiteral("B_Gerar"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(storedPairs(), "1/101 2/102 3/51101");
}

// The pick lists hand back the marked codes in the list's order, all of them with "Selecionar
// &Tudo" however long the list; "&Sair" empties the edit.
TEST_F(Assistant, PickListsFillTheEdits)
{
    // More cost objects than the list reads at once.
    db.exec(QStringLiteral("INSERT INTO valna_ger.objeto_custo (codigo_objeto_custo, descricao) "
                           "SELECT n, 'Objeto ' || n FROM generate_series(5, 1000) n"));
    QStringList allCodes;
    for (int n = 1; n <= 1000; ++n)
        allCodes << QString::number(n);

    runAssistant([&](testsupport::FormDriver& d) {
        auto& objects = d.find<QLineEdit>(QStringLiteral("edtObjetoCusto"));
        auto& commitments = d.find<QLineEdit>(QStringLiteral("edtEmpenho"));
        user->onForm([](testsupport::FormDriver& p) {
            p.click(QStringLiteral("B_SelecionarTudo"));
            p.click(QStringLiteral("B_Ok"));
            EXPECT_FALSE(p.isOpen());
        });
        d.click(QStringLiteral("b_ObjetoCusto"));
        EXPECT_EQ(objects.text(), allCodes.join(QLatin1Char(',')));

        user->onForm(markRows({5, 0, 2}));   // 51103, 101, 103
        d.click(QStringLiteral("b_Empenho"));
        EXPECT_EQ(commitments.text(), "101,103,51103");

        user->onForm([](testsupport::FormDriver& p) { p.click(QStringLiteral("B_Sair")); });
        d.click(QStringLiteral("b_ObjetoCusto"));
        EXPECT_EQ(objects.text(), "");
        EXPECT_EQ(commitments.text(), "101,103,51103");
    });
    EXPECT_EQ(user->formsShown().count(QStringLiteral("F_Grupo_Detalhe_Assistente_Consulta")), 3);
    EXPECT_EQ(user->unplanned(), 0);
}
