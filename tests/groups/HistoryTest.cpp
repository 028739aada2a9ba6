#include "GroupBrowseFixture.h"
#include "ServiceFixture.h"
#include "support/QtPrinters.h"

#include "groups/AccountCopy.h"
#include "groups/HistoryTable.h"
#include "groups/PermissionGrants.h"
#include "groups/TF_Grupo_Historico.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// The history of group 1/1 ("Papelaria"), oldest first: one line per row,
// "save|table|key|column|before|after" (keys and rows with their lines joined by ",").
QString historyOf(testsupport::TestDatabase& db, int family = 1, int group = 1)
{
    return db.scalar(QStringLiteral(
                         "SELECT coalesce(string_agg(concat_ws('|', dense_rank, tabela, coalesce(replace(chave, chr(10), ','), ''), "
                         "  coalesce(coluna, ''), coalesce(replace(valor_anterior, chr(10), ','), ''), "
                         "  coalesce(replace(valor_novo, chr(10), ','), '')), chr(10) ORDER BY id_grupo_historico), '') "
                         "FROM (SELECT h.*, dense_rank() OVER (ORDER BY id_gravacao) FROM valna_mat.grupo_historico h "
                         "      WHERE codigo_familia = %1 AND codigo_grupo = %2) x")
                         .arg(family)
                         .arg(group));
}

} // namespace

class History : public GroupBrowse {};

// A save records each field it changed, with the user and one id for the save; a save that
// changed nothing records nothing.
TEST_F(History, AChangeOfTheGroupRecordsEachChangedField)
{
    open();
    saveChange("DBEdit4", QStringLiteral("7"));
    saveChange(nullptr, {});
    saveChange("DBEdit3", QStringLiteral("Papelaria fina"));
    EXPECT_EQ(historyOf(db), QStringLiteral("1|VALNA_MAT.GRUPO||INDICE_TOLERANCIA|5|7\n"
                                            "2|VALNA_MAT.GRUPO||NOME|Papelaria|Papelaria fina"))
        << historyOf(db).toStdString();
    EXPECT_EQ(db.scalar("SELECT string_agg(DISTINCT usuario, ',') FROM valna_mat.grupo_historico"),
              testsupport::TestDatabase::defaultLogin().toUpper());
}

// A deleted group keeps its history: the group's row as it was (its account by number, its
// history by code), and each child row its deletion removed, in one save.
TEST_F(History, ADeletedGroupKeepsItsHistory)
{
    db.exec(QStringLiteral("DELETE FROM valna_mat.material WHERE codigo_familia = 1 AND codigo_grupo = 1"));
    open();
    saveChange("DBEdit4", QStringLiteral("7"));
    ASSERT_TRUE(q().locate(QStringLiteral("NOME_GRUPO"), QStringLiteral("Papelaria")));
    user->answer(ui::Answer::Yes);
    browseDriver().click(QStringLiteral("B_Exclui"));
    EXPECT_EQ(storedColumn(1, 1, "nome"), "<none>");
    const QStringList rows = historyOf(db).split(QLatin1Char('\n'));
    EXPECT_EQ(rows[0], QStringLiteral("1|VALNA_MAT.GRUPO||INDICE_TOLERANCIA|5|7"));
    EXPECT_TRUE(rows.contains(QStringLiteral(
        "2|VALNA_MAT.GRUPO|||NOME=Papelaria,CODIGO_EMPENHO=102,SEMANA_COMPRA=Segunda,CONTA_CONTABIL=11401,"
        "INDICE_TOLERANCIA=7,INDICE_TOLERANCIA_VALOR=0,ID_HISTORICO=101,ATIVO=1,MARGEM=0,GERA_SOLICITACAO_AUTOMATICA=1,"
        "PERMITE_TODAS_CONTAS_CONSUMO=0,EXPORTAR_MODULO_PDV=0,UTILIZA_CUSTO_VENDA_PRODUTO=0,MARGEM_LUCRO=25|")))
        << historyOf(db).toStdString();
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^2\\|VALNA_MAT.GRUPO_(USUARIO|FORNECEDOR|CONTA_CONTABIL)\\|")))
                  .size(),
              4)
        << historyOf(db).toStdString();
}

// The wizard's confirmation is one save: a group whose permission was added gets the row, one
// whose flags changed each changed flag, one whose permission was removed the row as it was.
TEST_F(History, PermissionGrantsRecordWhatTheyChangedAsOneSave)
{
    db::Connection& c = DataModule_Library->Database1;
    groups::PermissionGrants(c, QStringLiteral("maria"), {.requisitar = true}).run({{1, 1}, {1, 2}}, {});
    groups::PermissionGrants(c, QStringLiteral("maria"), {.requisitar = true, .manutencao = true})
        .run({{1, 1}}, {{1, 2}});
    const QString row = QStringLiteral("USUARIO=MARIA,AUTORIZA_REQUISICAO=0,REQUISITAR=1,CONFIRMA_COMPRA=0,MANUTENCAO=0,"
                                       "PERMITE_COMPRA_DIRETA=0,SOLICITA_COMPRA=0");
    EXPECT_EQ(historyOf(db, 1, 1), QStringLiteral("1|VALNA_MAT.GRUPO_USUARIO|USUARIO=MARIA|||%1\n"
                                                  "2|VALNA_MAT.GRUPO_USUARIO|USUARIO=MARIA|MANUTENCAO|0|1")
                                       .arg(row))
        << historyOf(db, 1, 1).toStdString();
    EXPECT_EQ(historyOf(db, 1, 2), QStringLiteral("1|VALNA_MAT.GRUPO_USUARIO|USUARIO=MARIA|||%1\n"
                                                  "2|VALNA_MAT.GRUPO_USUARIO|USUARIO=MARIA||%1|")
                                       .arg(row))
        << historyOf(db, 1, 2).toStdString();
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT id_gravacao) FROM valna_mat.grupo_historico"), "2");
}

// A copy records in each target's group the record it received, its accounts by number, with
// its category rows; one that replaces a record records the record it replaced too.
TEST_F(History, ACopyRecordsWhatEachTargetReceivedAndLost)
{
    const QString source = db.scalar(QStringLiteral("SELECT id_grupo_conta_contabil FROM valna_mat.grupo_conta_contabil "
                                                    "WHERE codigo_familia = 1 AND codigo_grupo = 1 AND codigo_empresa = 1"));
    groups::AccountCopy copier(DataModule_Library->Database1, source);
    copier.run({{1, 1, 4}, {1, 2, 4}}, false);
    const QString row = historyOf(db, 1, 2);
    EXPECT_TRUE(row.startsWith(QStringLiteral("1|VALNA_MAT.GRUPO_CONTA_CONTABIL|CODIGO_EMPRESA=4|||CODIGO_EMPRESA=4,CONTA_ESTOQUE=")))
        << row.toStdString();
    EXPECT_EQ(row.count(QStringLiteral("_CATEGORIA|SEQUENCIAL_CATEGORIA_")), 2) << row.toStdString();
    EXPECT_EQ(historyOf(db, 1, 1).count(QStringLiteral("VALNA_MAT.GRUPO_CONTA_CONTABIL|CODIGO_EMPRESA=4||")), 1);

    copier.run({{1, 2, 4}}, true);
    const QStringList replaced = historyOf(db, 1, 2).split(QLatin1Char('\n')).filter(QStringLiteral("2|"));
    EXPECT_EQ(replaced.filter(QRegularExpression(QStringLiteral("\\|CODIGO_EMPRESA=4,CONTA_ESTOQUE=[^|]*\\|$"))).size(), 1)
        << "the record replaced, as it was: " << replaced.join('\n').toStdString();
    EXPECT_EQ(replaced.filter(QRegularExpression(QStringLiteral("CODIGO_EMPRESA=4\\|\\|\\|CODIGO_EMPRESA=4,CONTA_ESTOQUE="))).size(), 1)
        << "the record received: " << replaced.join('\n').toStdString();
}

// An account record changed in its form: the changed history, by its code, under its company.
TEST_F(History, AnAccountChangeRecordsWhatItsReadersKnow)
{
    open();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        showTab("TabSheet3");
        db::Query& contas = detailPart<db::Query>("Q_GrupoConta");
        ASSERT_TRUE(contas.locate(QStringLiteral("CODIGO_EMPRESA"), 1.0));
        const QString before = contas.fieldByName(QStringLiteral("CODIGO_HISTORICO_ESTOQUE")).asString();
        user->onForm([](testsupport::FormDriver& conta) {
            conta.enter(QStringLiteral("CODIGO_HISTORICO_ESTOQUE"), QStringLiteral("105"));
            conta.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(conta.isOpen());
        });
        d.doubleClick(QStringLiteral("DBGrid4"), contas.recNo());
        EXPECT_EQ(historyOf(db),
                  QStringLiteral("1|VALNA_MAT.GRUPO_CONTA_CONTABIL|CODIGO_EMPRESA=1|ID_HISTORICO_ESTOQUE|%1|105").arg(before));
        d.click(QStringLiteral("B_Sair"));
    });
}

// A save the service refused is undone, its history with it.
class HistoryWithService : public WithService {};

TEST_F(HistoryWithService, ASaveUndoneLeavesNoHistory)
{
    peer.answer(testintegration::Peer::Script::json(500, R"({"status":"ERRO","message":"Fora do ar"})"));
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria fina"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_TRUE(d.isOpen());
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM valna_mat.grupo_historico"), "0");
}

// The screen lists the saves newest first, each change told with the forms' captions; its
// filters by user and period let through only what they name.
TEST_F(History, TheScreenListsTheChangesNewestFirst)
{
    open();
    saveChange("DBEdit4", QStringLiteral("7"));
    saveChange("DBEdit3", QStringLiteral("Papelaria fina"));
    TF_Grupo_Historico screen(DataModule_Library->Database1, {1, 1});
    const auto listed = [&] {
        screen.B_FiltraClick();
        QStringList lines;
        for (db::Query& h = screen.Q_Historico; !h.eof(); h.next())
            lines << h.fieldByName(QStringLiteral("ALTERACAO")).asString();
        return lines;
    };
    const QStringList all{QString::fromUtf8("Descrição: Papelaria → Papelaria fina"),
                          QString::fromUtf8("Índice Tolerância: 5 → 7")};
    EXPECT_EQ(listed(), all) << listed().join('|').toStdString();

    auto& user = *screen.findChild<QLineEdit*>(QStringLiteral("E_Usuario"));
    user.setText(QStringLiteral("maria"));
    EXPECT_TRUE(listed().isEmpty());
    user.setText(testsupport::TestDatabase::defaultLogin().toLower());
    EXPECT_EQ(listed(), all);

    // The period as the server dated the changes: the workstation's date may be another one.
    const auto serverDate = [&](const char* which) {
        return QDate::fromString(db.scalar(QStringLiteral("SELECT to_char(%1(data_hora), 'YYYY-MM-DD') FROM "
                                                          "valna_mat.grupo_historico").arg(QLatin1String(which))),
                                 Qt::ISODate);
    };
    screen.findChild<QCheckBox*>(QStringLiteral("CK_Periodo"))->setChecked(true);
    screen.findChild<QDateEdit*>(QStringLiteral("DE_De"))->setDate(serverDate("min"));
    auto& until = *screen.findChild<QDateEdit*>(QStringLiteral("DE_Ate"));
    until.setDate(serverDate("max"));
    EXPECT_EQ(listed(), all);
    until.setDate(serverDate("min").addDays(-1));
    EXPECT_TRUE(listed().isEmpty());
}

// The screen of a group lists its own changes, under its earlier keys too; those of a deleted
// group that had its key only when asked, marked as such.
TEST_F(History, TheScreenFollowsTheGroupNotItsKey)
{
    for (const char* sql : {"UPDATE valna_mat.grupo SET nome = 'Antigo' WHERE codigo_familia = 1 AND codigo_grupo = 7",
                            "DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 7",
                            "UPDATE valna_mat.grupo SET indice_tolerancia = 4 WHERE codigo_familia = 1 AND codigo_grupo = 2",
                            "UPDATE valna_mat.grupo SET codigo_grupo = 7 WHERE codigo_familia = 1 AND codigo_grupo = 2"})
        db.exec(QString::fromLatin1(sql));   // each a save of its own
    TF_Grupo_Historico screen(DataModule_Library->Database1, {1, 7});
    const auto listed = [&] {
        screen.B_FiltraClick();
        QStringList lines;
        for (db::Query& h = screen.Q_Historico; !h.eof(); h.next())
            lines << h.fieldByName(QStringLiteral("ALTERACAO")).asString();
        return lines;
    };
    const QStringList own{QString::fromUtf8("Grupo: 2 → 7"), QString::fromUtf8("Índice Tolerância: 10 → 4")};
    EXPECT_EQ(listed(), own) << listed().join('|').toStdString();
    screen.findChild<QCheckBox*>(QStringLiteral("CK_Excluidos"))->setChecked(true);
    const QStringList all = listed();
    EXPECT_EQ(all.mid(0, 2), own) << all.join('|').toStdString();
    ASSERT_EQ(all.size(), 4) << all.join('|').toStdString();
    EXPECT_TRUE(all[2].startsWith(QString::fromUtf8("Grupo excluído 1/7: Grupo - exclusão: "))) << all[2].toStdString();
    EXPECT_EQ(all[3], QString::fromUtf8("Grupo excluído 1/7: Descrição: ") +
                          db.scalar("SELECT valor_anterior FROM valna_mat.grupo_historico WHERE coluna = 'NOME'") +
                          QString::fromUtf8(" → Antigo"));
}

// A database older than the history, or whose history the module wrote itself: saves work as
// before, and nothing offers the history.
class OlderHistory : public GroupBrowse, public testing::WithParamInterface<const char*> {};

TEST_P(OlderHistory, SavesWorkAndNothingOffersIt)
{
    db.exec(QStringLiteral("DO $$ DECLARE t record; BEGIN FOR t IN SELECT tgrelid::regclass AS tabela, tgname"
                           " FROM pg_trigger WHERE tgname LIKE 'tg\\_%\\_historico%' LOOP"
                           " EXECUTE format('DROP TRIGGER %I ON %s', t.tgname, t.tabela); END LOOP; END $$"));
    db.exec(QString::fromUtf8(GetParam()));
    groups::HistoryTable::detect(DataModule_Library->Database1);
    open();
    EXPECT_FALSE(browse->findChild<QAction*>(QStringLiteral("Historico2"))->isVisible());
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        EXPECT_FALSE(detailPart<QToolButton>("b_HistoricoAlteracoes").isVisible());
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria fina"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria fina");
}

INSTANTIATE_TEST_SUITE_P(History, OlderHistory,
                         testing::Values("DROP TABLE valna_mat.grupo_historico, valna_mat.grupo_identidade",
                                         "DROP TABLE valna_mat.grupo_identidade"));
