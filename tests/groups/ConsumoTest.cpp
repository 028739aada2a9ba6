#include "GruposFixture.h"

#include "support/QtPrinters.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBText.h"

#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The selected choice of a tab, by its caption ("" when none).
QString escolhida(std::initializer_list<const char*> escolhas)
{
    for (const char* nome : escolhas)
        if (const QRadioButton& r = parte<QRadioButton>(nome); r.isChecked())
            return r.text();
    return {};
}
QString escolhaEmpenho() { return escolhida({"RadioButton1", "RadioButton2", "RadioButton5"}); }
QString escolhaConta() { return escolhida({"RadioButton3", "RadioButton4", "RadioButton6"}); }

const QString kObjetosCadastrados =
    QStringLiteral("Existe Objeto(s) de Custo e/ou Empenho(s) cadastrados.\rProcessamento cancelado !");

} // namespace

class Consumo : public Grupos {
protected:
    // The group's consumption rows as stored: "objeto/empenho/padrao" in id order.
    QString linhas(int familia, int grupo)
    {
        return db.scalar(QStringLiteral("SELECT coalesce(string_agg(concat_ws('/', coalesce(codigo_objeto_custo::text, '-'), "
                                        "codigo_empenho, padrao), ' ' ORDER BY id_grupo_objeto_empenho), '') "
                                        "FROM valna_mat.grupo_objeto_empenho "
                                        "WHERE codigo_familia = %1 AND codigo_grupo = %2")
                             .arg(familia)
                             .arg(grupo));
    }
    // Closes the detail form without saving.
    void sai(testsupport::FormDriver& d)
    {
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    }
};

// Each stored group opens in its mode, on whichever "Consumo" tab the configuration shows.
TEST_F(Consumo, StoredGroupOpensInItsMode)
{
    struct Case {
        const char* grupo;
        const char* escolha;
        bool codigoEditavel;
        bool listaHabilitada;
        int linhas;
    };
    const Case empenho[] = {{"Papelaria", "Empenho Único", true, true, 0},
                            {"Informática", "Diversos", false, true, 2},
                            {"Fertilizantes", "Todas as Contas", false, false, 0}};
    const Case conta[] = {{"Papelaria", "Conta Contábil Única", true, true, 0},
                          {"Informática", "Diversos", false, false, 2},   // enabled by its buttons
                          {"Fertilizantes", "Todas as Contas", false, false, 0}};
    for (bool unificado : {false, true}) {
        config("plano_contas_unificado", unificado ? "1" : "0");
        abre();
        for (const Case& c : unificado ? conta : empenho) {
            SCOPED_TRACE(std::string(c.grupo) + (unificado ? " (conta)" : " (empenho)"));
            altera(QString::fromUtf8(c.grupo), [&](testsupport::FormDriver& d) {
                EXPECT_EQ(unificado ? escolhaConta() : escolhaEmpenho(), QString::fromUtf8(c.escolha));
                const ui::DBEdit& codigo = unificado ? parte<ui::DBEdit>("DBEdit10") : parte<ui::DBEdit>("DBEdit6");
                EXPECT_EQ(codigo.isEnabled(), c.codigoEditavel);
                EXPECT_EQ(codigo.text().isEmpty(), !c.codigoEditavel);
                const ui::DBGrid& lista = unificado ? parte<ui::DBGrid>("cxGrid1") : parte<ui::DBGrid>("DBGrid2");
                EXPECT_EQ(lista.isEnabled(), c.listaHabilitada);
                EXPECT_EQ(lista.model()->rowCount(), c.linhas);
                sai(d);
            });
        }
        EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    }
}

// A new group starts with several commitments, listed by cost object.
TEST_F(Consumo, NewGroupStartsWithSeveral)
{
    abre();
    user->onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(escolhaEmpenho(), "Diversos");
        EXPECT_EQ(escolhaConta(), "Diversos");
        EXPECT_TRUE(parte<QToolButton>("B_Adiciona_Objeto_Empenho").isEnabled());
        EXPECT_TRUE(parte<QAction>("AdicionaObjeto1").isEnabled());
        EXPECT_FALSE(parte<ui::DBEdit>("DBEdit6").isEnabled());
        sai(d);
    });
    lista().click(QStringLiteral("B_Novo"));
    EXPECT_EQ(user->unplanned(), 0);
}

// A single code kept while cost-object rows exist is dropped, with a warning, when the group is
// opened; nothing is stored unless the user saves.
TEST_F(Consumo, SingleCodeWithRowsFallsBackToSeveral)
{
    db.exec(QStringLiteral("INSERT INTO valna_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_objeto_custo, "
                           "codigo_empenho) VALUES (1, 1, 3, 101)"));
    for (bool unificado : {false, true}) {
        SCOPED_TRACE(unificado);
        config("plano_contas_unificado", unificado ? "1" : "0");
        user->clearMessages();
        abre();
        altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            EXPECT_EQ(user->messageTexts(), QStringList{kObjetosCadastrados});
            EXPECT_EQ(unificado ? escolhaConta() : escolhaEmpenho(), "Diversos");
            EXPECT_TRUE(q().fieldByName("CODIGO_EMPENHO").isNull());
            sai(d);
        });
        EXPECT_EQ(coluna(1, 1, "codigo_empenho"), "102");
    }
}

// The user's choices: a single code is refused while rows exist; "Todas as Contas" clears the
// code and is stored with the group.
TEST_F(Consumo, ChoicesChangeTheGroup)
{
    abre();
    altera(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        mostraAba("TabSheet4");
        d.click(QStringLiteral("RadioButton1"));
        EXPECT_EQ(user->messageTexts(), QStringList{kObjetosCadastrados});
        EXPECT_EQ(escolhaEmpenho(), "Diversos");
        EXPECT_EQ(escolhaConta(), "Diversos");
        EXPECT_TRUE(parte<QToolButton>("B_Adiciona_Objeto_Empenho").isEnabled());
        sai(d);
    });
    user->clearMessages();
    altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        mostraAba("TabSheet4");
        d.click(QStringLiteral("RadioButton1"));   // already selected: nothing runs
        d.click(QStringLiteral("RadioButton5"));
        EXPECT_FALSE(parte<ui::DBEdit>("DBEdit6").isEnabled());
        EXPECT_FALSE(parte<ui::DBGrid>("DBGrid2").isEnabled());
        EXPECT_EQ(parte<ui::DBEdit>("DBEdit6").text(), "");
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_TRUE(user->messages().empty());
    EXPECT_EQ(coluna(1, 1, "concat_ws('|', coalesce(codigo_empenho, -1), permite_todas_contas_consumo)"), "-1|1");
}

// Cost-object pairs are added and removed through their dialog and stored at once, also a pair
// without a cost object.
TEST_F(Consumo, CostObjectPairsAreStoredAtOnce)
{
    abre();
    altera(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        mostraAba("TabSheet4");
        user->onForm([&](testsupport::FormDriver& s) {
            EXPECT_EQ(s.form().windowTitle(), "Detalhe Contabilidade");
            s.enter(QStringLiteral("DBEdit2"), QStringLiteral("51101"));
            EXPECT_EQ(s.find<ui::DBText>(QStringLiteral("DBText2")).text(), "Despesas com materiais de consumo");
            s.click(QStringLiteral("B_Grava"));
        });
        d.click(QStringLiteral("B_Adiciona_Objeto_Empenho"));
        EXPECT_EQ(linhas(1, 2), "1/101/0 2/102/0 -/51101/0");
        EXPECT_EQ(parte<ui::DBGrid>("DBGrid2").model()->rowCount(), 3);

        ASSERT_TRUE(parte<db::Query>("Q_Objeto_Empenho").locate(QStringLiteral("CODIGO_EMPENHO"), 51101.0));
        user->answer(ui::Answer::Yes);
        d.click(QStringLiteral("B_Exclui_Objeto_Empenho"));
        EXPECT_EQ(linhas(1, 2), "1/101/0 2/102/0");
        sai(d);
    });
    EXPECT_EQ(user->messageTexts(), QStringList{"Deseja excluir registro?"});
}

// The consumption accounts of a unified chart: each row is checked and written at once, and only
// one may be the default.
TEST_F(Consumo, ConsumptionAccountsAreCheckedAndWrittenAtOnce)
{
    const QString invalida = QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! "
                                            "É necessário configurá-la no cadastro de Plano de Contas! ");
    const QString doisPadroes = QStringLiteral("ATENÇÃO: É permitido informar apenas 1 (uma) conta contábil como "
                                               "padrão na aba consumo! Por favor verifique.");
    config("plano_contas_unificado", "1");
    db.exec(QStringLiteral("DELETE FROM valna_mat.grupo_objeto_empenho"));
    abre();
    altera(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        mostraAba("TabSheet5");
        QAbstractItemModel& modelo = *parte<ui::DBGrid>("cxGrid1").model();
        db::Query& contas = parte<db::Query>("Q_GrupoObjetoEmpenho");
        // A code typed into the current row's cell.
        auto digita = [&](const char* codigo) {
            modelo.setData(modelo.index(contas.recNo(), 0), QString::fromLatin1(codigo), Qt::EditRole);
        };

        d.click(QStringLiteral("SpeedButton5"));
        EXPECT_TRUE(parte<ui::DBGrid>("cxGrid1").isEnabled());
        digita("101");   // not a financial commitment
        EXPECT_EQ(user->messageTexts(), QStringList{invalida});
        EXPECT_EQ(contas.state(), db::Query::State::Insert);
        digita("51101");
        EXPECT_EQ(contas.fieldByName("DESCRICAO_EMPENHO").asString(), "Despesas com materiais de consumo");
        EXPECT_EQ(linhas(1, 2), "-/51101/0");

        d.click(QStringLiteral("SpeedButton5"));
        digita("51102");
        EXPECT_EQ(linhas(1, 2), "-/51101/0 -/51102/0");

        // Ticking a row and moving to the other one posts it.
        const QString primeiro = modelo.index(0, 0).data().toString();
        for (int linha : {0, 1}) {
            modelo.setData(modelo.index(linha, 2), Qt::Checked, Qt::CheckStateRole);
            d.selectRow(QStringLiteral("cxGrid1"), 1 - linha);
        }
        EXPECT_EQ(user->messageTexts(), QStringList({invalida, doisPadroes}));
        // The second default lost its mark again.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT string_agg(codigo_empenho::text, ',') "
                                           "FROM valna_mat.grupo_objeto_empenho WHERE padrao = 1")),
                  primeiro);

        user->answer(ui::Answer::Yes);
        d.click(QStringLiteral("SpeedButton6"));
        EXPECT_EQ(user->messageTexts().last(), "Deseja excluir registro?");
        sai(d);
    });
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_objeto_empenho")), 1);
}

// The account tab of group 1/2 (its stored rows: 101 and 102), in a unified chart.
class ContasConsumo : public Consumo {
protected:
    void SetUp() override
    {
        Consumo::SetUp();
        config("plano_contas_unificado", "1");
        abre();
    }
    void naAba(testsupport::FormDriver&) { mostraAba("TabSheet5"); }
    db::Query& contas() { return parte<db::Query>("Q_GrupoObjetoEmpenho"); }
    QString doisPadroes() const
    {
        return QStringLiteral("ATENÇÃO: É permitido informar apenas 1 (uma) conta contábil como padrão na aba "
                              "consumo! Por favor verifique.");
    }
};

// "Excl&ui" on a row just started only drops that row: the stored accounts stay.
TEST_F(ContasConsumo, DeletingARowJustStartedDropsOnlyIt)
{
    altera(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        naAba(d);
        d.click(QStringLiteral("SpeedButton5"));
        ASSERT_EQ(contas().state(), db::Query::State::Insert);
        user->answer(ui::Answer::Yes);
        d.click(QStringLiteral("SpeedButton6"));
        EXPECT_EQ(contas().state(), db::Query::State::Browse);
        EXPECT_EQ(parte<ui::DBGrid>("cxGrid1").model()->rowCount(), 2);
        sai(d);
    });
    EXPECT_EQ(linhas(1, 2), "1/101/0 2/102/0");
    EXPECT_EQ(user->messageTexts(), QStringList{"Deseja excluir registro?"});
}

// A row its checks refused is not dropped when the form closes: the close stops and says why,
// and the row stays as typed until it is mended.
TEST_F(ContasConsumo, RefusedRowStopsTheClose)
{
    const QString invalida = QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! "
                                            "É necessário configurá-la no cadastro de Plano de Contas! ");
    altera(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        naAba(d);
        d.click(QStringLiteral("SpeedButton5"));
        QAbstractItemModel& modelo = *parte<ui::DBGrid>("cxGrid1").model();
        const int linha = contas().recNo();
        modelo.setData(modelo.index(linha, 0), QStringLiteral("101"), Qt::EditRole);
        d.click(QStringLiteral("B_Sair"));
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(contas().state(), db::Query::State::Insert);
        EXPECT_EQ(contas().fieldByName(QStringLiteral("CODIGO_EMPENHO")).asString(), "101");

        modelo.setData(modelo.index(linha, 0), QStringLiteral("51101"), Qt::EditRole);
        sai(d);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(user->messageTexts(), QStringList({invalida, invalida}));
    EXPECT_EQ(linhas(1, 2), "1/101/0 2/102/0 -/51101/0");
}

// With two defaults already stored, posting a row warns once and stops; only a row that is
// itself a default loses its mark.
TEST_F(ContasConsumo, TwoStoredDefaultsWarnOnceAndNeverLoop)
{
    db.exec(QStringLiteral("UPDATE valna_mat.grupo_objeto_empenho SET padrao = 1"));
    for (bool marcada : {false, true}) {
        SCOPED_TRACE(marcada ? "row ticked as default" : "row not a default");
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo_objeto_empenho WHERE codigo_empenho = 51101"));
        user->clearMessages();
        altera(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
            naAba(d);
            d.click(QStringLiteral("SpeedButton5"));
            QAbstractItemModel& modelo = *parte<ui::DBGrid>("cxGrid1").model();
            const int linha = contas().recNo();
            if (marcada)
                modelo.setData(modelo.index(linha, 2), Qt::Checked, Qt::CheckStateRole);
            modelo.setData(modelo.index(linha, 0), QStringLiteral("51101"), Qt::EditRole);
            EXPECT_EQ(contas().state(), db::Query::State::Browse);
            sai(d);
        });
        EXPECT_EQ(user->messageTexts(), QStringList{doisPadroes()});
        EXPECT_EQ(linhas(1, 2), "1/101/1 2/102/1 -/51101/0");
    }
}

// The code cell has its search button, for the mouse as for F3.
TEST_F(ContasConsumo, CodeCellSearchButtonChoosesTheAccount)
{
    altera(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        naAba(d);
        EXPECT_TRUE(parte<ui::DBGrid>("cxGrid1").cellButtonRect(contas().recNo()).isEmpty()) << "the list is still disabled";
        d.click(QStringLiteral("SpeedButton5"));
        user->onForm(escolhe(QStringLiteral("consumo")));
        d.clickCellButton(QStringLiteral("cxGrid1"), contas().recNo());
        EXPECT_EQ(contas().fieldByName("DESCRICAO_EMPENHO").asString(), "Despesas com materiais de consumo");

        // F3 while a code is being typed in the cell: the search's choice wins.
        ui::DBGrid& grade = parte<ui::DBGrid>("cxGrid1");
        const QModelIndex celula = grade.model()->index(contas().recNo(), 0);
        grade.setCurrentIndex(celula);
        grade.edit(celula);
        auto* editor = qobject_cast<QDoubleSpinBox*>(grade.indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        editor->setValue(999);
        user->onForm(escolhe(QStringLiteral("recepção")));
        d.key(Qt::Key_F3);
        sai(d);
    });
    EXPECT_EQ(linhas(1, 2), "1/101/0 2/102/0 -/51102/0");
    EXPECT_EQ(user->formsShown().count(QStringLiteral("F_PesquisaGlobal2")), 2);
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    EXPECT_EQ(user->unplanned(), 0);
}
