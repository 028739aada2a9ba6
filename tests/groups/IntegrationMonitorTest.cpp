/*
 * Drives the integration monitor from the group browse's menu against a log seeded with five
 * exchanges, and checks its list and filters, the documents of a row, republishing, printing and
 * what a view-only user may do. Each test hands openMonitor a script that runs while the window is
 * shown, and compares the query flattened by listed() with a literal string. Those strings depend
 * on the seeded rows and their order, so a changed row affects several tests. What republishing
 * sends arrives at peer, which is read after the window closes.
 */
#include "ServiceFixture.h"

#include "groups/TF_Grupo_Integracao.h"
#include "report/Output.h"
#include "runtime/Services.h"
#include "support/Pdf.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTableView>
#include <QToolButton>

namespace {

using testsupport::FormDriver;

// The log of the demo database's groups resource: group 1/1 created and sent, changed twice
// while the service was down (the older change resolved by the newer, still pending), group
// 1/2 changed and sent, and a change of a group 1/9 that no longer exists, pending.
class IntegrationMonitor : public WithService {
protected:
    void SetUp() override
    {
        WithService::SetUp();
        // Columns: time, operation, key, operation inside the sent document, resolve_integracao.
        // The last is not the state itself: both February rows of key 1 hold 1, yet the 09:00 one
        // must list as resolvida and the 18:00 one as pendente, because a newer row of the key
        // exists only for the first. Rows with 0 list as enviada.
        const char* rows[][5] = {
            {"2026-01-10 10:00", "INCLUSÃO", "1", "insert", "0"},
            {"2026-02-01 09:00", "ALTERAÇÃO", "1", "update", "1"},
            {"2026-02-01 18:00", "ALTERAÇÃO", "1", "update", "1"},
            {"2026-02-02 08:00", "ALTERAÇÃO", "2", "update", "0"},
            {"2026-02-03 08:00", "ALTERAÇÃO", "9", "update", "1"},
        };
        // The multi-argument arg() replaces all markers in one pass, and %3 fills both chave and
        // codigo_grupo. The rows share one HTTP 503 and one error answer, the sent ones too, so
        // the states expected below cannot come from those columns.
        for (const auto& r : rows)
            db.exec(QString::fromUtf8(
                        "INSERT INTO valna_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,"
                        " identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno,"
                        " resolve_integracao) VALUES (nextval('valna_mat.sq_integracao_log'), 1, '%1', '%2', '%3',"
                        " 'HTTP 503', '{\"operacao\":\"%4\",\"dados\":{\"codigo_familia\":1,\"codigo_grupo\":%3}}',"
                        " '{\"status\":\"ERRO\",\"message\":\"Fora do ar\"}', 'Fora do ar', %5)")
                        .arg(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                             QString::fromUtf8(r[3]), QString::fromUtf8(r[4])));
    }

    // Opens the monitor from the browse's menu; script acts on it.
    void openMonitor(const std::function<void(FormDriver&, TF_Grupo_Integracao&)>& script)
    {
        // Queued before the trigger that opens the window. The lambda refers to script by
        // reference, so the form has to be shown within this call; a form of another class would
        // make the cast throw. The check on formsShown expects a single form, which allows one
        // openMonitor per test.
        user->onForm([&](FormDriver& d) { script(d, dynamic_cast<TF_Grupo_Integracao&>(d.form())); });
        browseDriver().trigger(QStringLiteral("Integracao2"));
        EXPECT_EQ(user->formsShown(), QStringList{"F_Grupo_Integracao"});
    }

    // "key:state" of every row listed, in order.
    static QString listed(TF_Grupo_Integracao& m)
    {
        QStringList rows;
        // Leaves the query on its last row, so anything that depends on the current row must be
        // checked before calling this.
        for (m.Q_Log.first(); !m.Q_Log.eof(); m.Q_Log.next())
            rows << m.Q_Log.fieldByName(QStringLiteral("CHAVE")).asString() + QLatin1Char(':') +
                        m.Q_Log.fieldByName(QStringLiteral("ESTADO")).asString();
        return rows.join(QLatin1Char(','));
    }
    static QString memo(FormDriver& d, const char* name)
    {
        return d.find<QPlainTextEdit>(QString::fromLatin1(name)).toPlainText();
    }
};

TEST_F(IntegrationMonitor, ListsNewestFirstWithTheirStatesUnderTheFilters)
{
    // Null dates mean no period. From 1 to 2 February the 08:00 exchange of the 2nd is listed and
    // key 9 of the 3rd is not. The last key, quotes included, is matched as one literal value and
    // finds nothing.
    const struct {
        const char* state;
        QDate from, to;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Todas", {}, {}, "", "9:pendente,2:enviada,1:pendente,1:resolvida,1:enviada"},
        {"Pendentes", {}, {}, "", "9:pendente,1:pendente"},
        {"Resolvidas", {}, {}, "", "1:resolvida"},
        {"Enviadas", {}, {}, "", "2:enviada,1:enviada"},
        {"Todas", {}, {}, "1", "1:pendente,1:resolvida,1:enviada"},
        {"Pendentes", {}, {}, "1", "1:pendente"},
        {"Todas", QDate(2026, 2, 1), QDate(2026, 2, 2), "", "2:enviada,1:pendente,1:resolvida"},   // the last day whole
        {"Todas", {}, {}, "1' OR '1' = '1", ""},
    };
    openMonitor([&](FormDriver& d, TF_Grupo_Integracao& m) {
        EXPECT_EQ(listed(m), cases[0].expected) << "listed when the window shows";
        for (const auto& c : cases) {
            d.choose(QStringLiteral("CB_Estado"), QString::fromUtf8(c.state));
            // The cases share one window, so each sets every filter again; old dates may stay in
            // the editors because the unticked box disregards them.
            d.check(QStringLiteral("CK_Periodo"), c.from.isValid());
            if (c.from.isValid()) {
                d.find<QDateEdit>(QStringLiteral("DE_De")).setDate(c.from);
                d.find<QDateEdit>(QStringLiteral("DE_Ate")).setDate(c.to);
            }
            d.type(QStringLiteral("E_Chave"), QString::fromUtf8(c.key));
            d.click(QStringLiteral("B_Filtra"));
            EXPECT_EQ(listed(m), c.expected) << c.state << ' ' << c.key;
        }
    });
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
}

// Documents a save queued (an API that delivers later): pending while they are tried, exhausted
// once a day old, whatever row of their key is the newest; and who saved them.
TEST_F(IntegrationMonitor, QueuedDocumentsArePendingUntilADayOldThenExhausted)
{
    // Two queued rows of key 3: one two days old after 9 attempts, one new with none. Unlike the
    // older row of key 1, the older one here must not turn into resolvida because a newer exists;
    // its age makes it esgotada. Times are relative to the database clock, so the ages hold on any
    // day.
    db.exec("INSERT INTO valna_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,"
            " identificador, chave, situacao, resolve_integracao, tentativas, proxima_tentativa, usuario)"
            " VALUES (nextval('valna_mat.sq_integracao_log'), 1, localtimestamp - interval '2 days', 'ALTERAÇÃO',"
            " '3', 'Aguardando Entrega', 1, 9, localtimestamp, 'MARIA'),"
            " (nextval('valna_mat.sq_integracao_log'), 1, localtimestamp, 'ALTERAÇÃO', '3', 'Aguardando Entrega',"
            " 1, 0, localtimestamp, 'JOSE')");
    openMonitor([&](FormDriver& d, TF_Grupo_Integracao& m) {
        d.type(QStringLiteral("E_Chave"), QStringLiteral("3"));
        for (const auto& [state, expected] : {std::pair{"Todas", "3:pendente,3:esgotada"},
                                              std::pair{"Esgotadas", "3:esgotada"},
                                              std::pair{"Pendentes", "3:pendente"}}) {
            d.choose(QStringLiteral("CB_Estado"), QString::fromUtf8(state));
            d.click(QStringLiteral("B_Filtra"));
            EXPECT_EQ(listed(m), expected) << state;
        }
        // The last pass, Pendentes, lists one row and listed() stops on it, so this reads the user
        // of the newer document.
        EXPECT_EQ(m.Q_Log.fieldByName(QStringLiteral("USUARIO")).asString(), "JOSE");
    });
}

TEST_F(IntegrationMonitor, ChosenRowShowsItsDocumentsIndented)
{
    openMonitor([&](FormDriver& d, TF_Grupo_Integracao&) {
        d.selectRow(QStringLiteral("DBGrid1"), 2);
        // The document is stored on one line and shown indented, with its keys in stored order:
        // operacao stays before dados, which a QJsonObject would sort the other way.
        EXPECT_EQ(memo(d, "M_Envio"), QString::fromUtf8("{\n  \"operacao\": \"update\",\n  \"dados\": {\n"
                                                          "    \"codigo_familia\": 1,\n    \"codigo_grupo\": 1\n  }\n}"));
        EXPECT_EQ(memo(d, "M_Retorno"), "{\n  \"status\": \"ERRO\",\n  \"message\": \"Fora do ar\"\n}\n\nFora do ar");
        EXPECT_TRUE(d.find<QPlainTextEdit>(QStringLiteral("M_Envio")).isReadOnly());
    });
}

TEST_F(IntegrationMonitor, RepublishesTheChosenPendingKeysAsStored)
{
    // Changed after the log was written, so finding this name in the body sent proves that
    // republishing reads the group's row and not the stored document.
    db.exec("UPDATE valna_mat.grupo SET nome = 'Papelaria fina' WHERE codigo_familia = 1 AND codigo_grupo = 1");
    openMonitor([&](FormDriver& d, TF_Grupo_Integracao& m) {
        d.selectRow(QStringLiteral("DBGrid1"), 2);   // key 1, pending
        d.click(QStringLiteral("B_Republica"));
        EXPECT_EQ(memo(d, "M_Resultado"),
                  QString::fromUtf8("Grupos ALTERAÇÃO chave 1 (família 1): publicado\n"
                                    "1 chave(s) pendente(s): 1 publicada(s); 0 continua(m) pendente(s)."));
        // Checked before listed(), which would move the query off the chosen exchange.
        EXPECT_EQ(m.Q_Log.recNo(), 3) << "the chosen exchange still current, one new row above it";
        EXPECT_EQ(listed(m), "1:enviada,9:pendente,2:enviada,1:resolvida,1:resolvida,1:enviada")
            << "the list read again, the key's chain settled by the new row";

        // None of the chosen rows pending: every pending key, once the user agrees.
        d.selectRow(QStringLiteral("DBGrid1"), 0);
        // Row 0 is now the new 1:enviada row, so the click falls back to every pending key, and
        // key 9 is the one left.
        user->answer(ui::Answer::Yes);
        d.click(QStringLiteral("B_Republica"));
        EXPECT_EQ(memo(d, "M_Resultado"),
                  QString::fromUtf8("Grupos ALTERAÇÃO chave 9 (família 1): o grupo não existe mais no banco; "
                                    "deixado pendente\n"
                                    "1 chave(s) pendente(s): 0 publicada(s); 1 continua(m) pendente(s)."));
    });
    const auto got = peer.received();
    // Two clicks but one document: key 9 has no group to send. The assertion also guards the
    // got[0] below.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].body.find("Papelaria fina"), std::string::npos) << got[0].body;
    EXPECT_EQ(user->waits().size(), 1) << "the exchange waited for aside";
}

TEST_F(IntegrationMonitor, GivingUpStopsBetweenKeys)
{
    user->giveUpProgressAt(2);
    openMonitor([&](FormDriver& d, TF_Grupo_Integracao&) {
        d.selectRow(QStringLiteral("DBGrid1"), 2);
        auto& grid = d.find<QTableView>(QStringLiteral("DBGrid1"));   // with Ctrl: keys 1 and 9
        // Select without Clear adds row 0 to the row 2 already chosen.
        grid.selectionModel()->select(grid.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        d.click(QStringLiteral("B_Republica"));
        // One key's line, the totals and the notice of interruption make three; a line for the
        // second key would make four.
        EXPECT_EQ(memo(d, "M_Resultado").split('\n').size(), 3) << memo(d, "M_Resultado").toStdString();
        EXPECT_TRUE(memo(d, "M_Resultado").endsWith(QString::fromUtf8("Republicação interrompida pelo usuário.")));
    });
}

TEST_F(IntegrationMonitor, PrintsTheListAsABrowseDoesAndSaysWhenThereIsNothingToList)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("integracao.pdf"));
    report::PdfFileOutput out(pdf);
    // Declared after dir and out, so it is destroyed before the output it points to and the folder
    // that holds the PDF.
    const runtime::Services printing({.printer = &out});
    openMonitor([&](FormDriver& d, TF_Grupo_Integracao&) {
        d.click(QStringLiteral("B_Imprime"));
        EXPECT_EQ(out.previewed(), 1);
        EXPECT_TRUE(testsupport::Pdf{pdf}.flatText().startsWith(QString::fromUtf8("Listagem Integração")));
        d.type(QStringLiteral("E_Chave"), QStringLiteral("nenhuma"));
        d.click(QStringLiteral("B_Filtra"));
        d.click(QStringLiteral("B_Imprime"));
        EXPECT_EQ(out.previewed(), 1) << "an empty list is not previewed";
    });
    EXPECT_EQ(user->messageTexts(), QStringList{QString::fromUtf8("Não há registros para a listagem.")});
}

TEST_F(IntegrationMonitor, ViewOnlyUserSeesTheListButCannotRepublish)
{
    login(QStringLiteral("valna_consulta"));
    open();
    openMonitor([&](FormDriver& d, TF_Grupo_Integracao& m) {
        EXPECT_EQ(listed(m), "9:pendente,2:enviada,1:pendente,1:resolvida,1:enviada");
        EXPECT_FALSE(d.find<QToolButton>(QStringLiteral("B_Republica")).isEnabled());
        // The disabled button would swallow a click, so the handler is called directly to show
        // that it refuses by itself.
        EXPECT_FALSE(ui::guard(&m, [&] { m.B_RepublicaClick(); }));
    });
    EXPECT_EQ(user->messageTexts(), QStringList{QString::fromUtf8("Usuário de consulta: não pode republicar.")});
    EXPECT_TRUE(peer.received().empty());
}

} // namespace
