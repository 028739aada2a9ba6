// Every screen of the module read in Spanish and in English: no text the user sees may be left in
// Portuguese, nor be one that never went through the translator.
#include "GroupBrowseFixture.h"

#include "core/Error.h"
#include "errors/TF_Erro.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "framework/TF_PesquisaGlobal5Report.h"
#include "support/QtPrinters.h"
#include "support/ScreenTexts.h"
#include "ui/DBGrid.h"
#include "ui/DBText.h"
#include "ui/QtUi.h"

#include <QAbstractButton>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QXmlStreamReader>
#include <set>

namespace {

// A text as compared: without accelerators, a closing colon or surrounding spaces.
QString normal(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// What the translator knows of a language, as read from its .ts file: the lines of the
// Portuguese texts and of their translations, compared as normal() leaves them.
struct Catalogue {
    QSet<QString> sources;
    QSet<QString> translated;
    // Translations with arguments (%1…), as the screens show them filled in.
    std::vector<QRegularExpression> patterns;

    explicit Catalogue(const char* code)
    {
        const QString path =
            QStringLiteral(VALNA_SOURCE_DIR "/translations/valna_grupos_%1.ts").arg(QLatin1String(code));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source"))
                for (const QString& line : lines(elementText(xml)))
                    sources.insert(normal(line));
            else if (xml.name() == QLatin1String("translation"))
                for (const QString& line : lines(elementText(xml)))
                    addTranslation(line);
        }
        if (xml.hasError())
            throw std::runtime_error(path.toStdString() + ": " + xml.errorString().toStdString());
    }

    // The lines of a text, as they are compared (a screen's text too is read line by line).
    static QStringList lines(const QString& text)
    {
        static const QRegularExpression lineBreak(QStringLiteral("[\r\n]+"));
        return text.split(lineBreak, Qt::SkipEmptyParts);
    }

    // The element's text; a control character is written as <byte value="xd"/>.
    static QString elementText(QXmlStreamReader& xml)
    {
        QString t;
        for (int depth = 1; depth > 0 && !xml.atEnd();) {
            switch (xml.readNext()) {
            case QXmlStreamReader::Characters: t += xml.text(); break;
            case QXmlStreamReader::StartElement:
                ++depth;
                if (xml.name() == QLatin1String("byte"))
                    t += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
                break;
            case QXmlStreamReader::EndElement: --depth; break;
            default: break;
            }
        }
        return t;
    }

    // A line with arguments ("%L2 records") becomes the shape of the texts it makes: its own
    // words with anything in place of each argument. A line with no word of its own ("%1",
    // "%1 a %2", "%1 (%2 s)") says nothing of the language and would take any text: it makes none.
    void addTranslation(const QString& text)
    {
        static const QRegularExpression argument(QStringLiteral("%L?\\d+"));
        static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
        const QString n = normal(text);
        translated.insert(n);
        if (!n.contains(argument))
            return;
        QStringList pieces = n.split(argument);
        if (!pieces.join(QLatin1Char(' ')).contains(word))
            return;
        for (QString& piece : pieces)
            piece = QRegularExpression::escape(piece);
        patterns.emplace_back(QRegularExpression::anchoredPattern(pieces.join(QStringLiteral(".*"))));
    }

    bool known(const QString& text) const
    {
        const QString n = normal(text);
        if (translated.contains(n))
            return true;
        for (const QRegularExpression& m : patterns)
            if (m.match(n).hasMatch())
                return true;
        return false;
    }
};

struct TargetLanguage {
    int number;
    const char* code;
};

void PrintTo(const TargetLanguage& i, std::ostream* os) { *os << i.code; }

const QRegularExpression kLetter(QStringLiteral("\\p{L}"));

// Texts the same in every language: numbers, signs, single letters and the names of fields (the
// filter lists them).
bool universal(const QString& text)
{
    static const QRegularExpression fieldName(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    const QString n = normal(text);
    return n.size() <= 1 || !n.contains(kLetter) || fieldName.match(n).hasMatch();
}

class Translations : public GroupBrowse, public ::testing::WithParamInterface<TargetLanguage> {
protected:
    void SetUp() override
    {
        GroupBrowse::SetUp();
        catalogue = std::make_unique<Catalogue>(GetParam().code);
        const QString names = db.scalar(QStringLiteral(
            "SELECT string_agg(nome, '|' ORDER BY length(nome) DESC) FROM (SELECT nome FROM valna_mat.familia "
            "UNION SELECT nome FROM valna_mat.grupo UNION SELECT razao_social FROM valna_fis.empresa) n"));
        dataNames = names.split(QLatin1Char('|'));
    }
    void TearDown() override
    {
        setLanguage(1);
        GroupBrowse::TearDown();
    }

    static void setLanguage(int number)
    {
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(number);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    // Reads a screen. A finding is a text left in Portuguese, one the translator has and the
    // language translates otherwise; or a caption that is no text of the language at all (one
    // that never went through the translator). The values of cells and of fields are the
    // database's: only the first kind counts there. A text of several lines (a message made
    // of several) is read line by line.
    void readScreen(const QWidget& screen)
    {
        for (const testsupport::ScreenText& t : testsupport::screenTexts(screen)) {
            const bool isValue = t.value || qobject_cast<const ui::DBText*>(t.source);
            for (const QString& line : Catalogue::lines(t.text)) {
                if (const char* kind = finding(line, isValue)) {
                    findings.insert(t.where + QStringLiteral(": \"") + t.text + QStringLiteral("\" ") +
                                    QLatin1String(kind));
                    break;
                }
            }
        }
    }
    const char* finding(const QString& text, bool isValue) const
    {
        const QString n = normal(text);
        if (universal(text) || fromDatabase(text))
            return nullptr;
        if (catalogue->sources.contains(n) && !catalogue->translated.contains(n))
            return "(left in Portuguese)";
        if (!isValue && !catalogue->known(text))
            return "(not from the translator)";
        return nullptr;
    }

    // Names of the database, alone or with codes around them ("3 - AGROPECUÁRIA VALNA S.A.").
    bool fromDatabase(QString text) const
    {
        for (const QString& name : dataNames)
            text.remove(name);
        return !text.contains(kLetter);
    }

    // A form's script that reads it, then leaves it (the scripted user cancels it).
    testsupport::ScriptedUi::Script readAndClose()
    {
        return [this](testsupport::FormDriver& d) { readScreen(d.form()); };
    }

    // Runs the step with the message boxes and the menus production shows: each one is read,
    // then a box is answered with its escape button (Não or Cancelar) and a menu closed.
    // Returns how many came.
    int boxesAndMenus(const std::function<void()>& step)
    {
        int seen = 0;
        QTimer reader;
        reader.setInterval(0);
        QObject::connect(&reader, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                ++seen;
                readScreen(*menu);
                menu->close();
            } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                       box && box->isVisible()) {
                ++seen;
                readScreen(*box);
                if (QAbstractButton* esc = box->escapeButton())
                    esc->click();
                else
                    box->reject();
            }
        });
        {
            ui::QtUi boxes;
            const runtime::Services real({.user = &boxes});
            reader.start();
            step();
            reader.stop();
        }
        return seen;
    }

    // Nothing found, and every screen read as planned: the forms shown, without an error (a
    // script that failed tells of it in one).
    void noFindings(const char* screens)
    {
        EXPECT_TRUE(findings.empty()) << findings.size() << " texts not in the language:\n"
                                     << QStringList(findings.begin(), findings.end()).join('\n').toStdString();
        EXPECT_EQ(user->formsShown().join(QStringLiteral(", ")).toStdString(), screens);
        EXPECT_EQ(user->unplanned(), 0);
        for (const testsupport::ScriptedUi::Message& m : user->messages())
            EXPECT_NE(m.icon, ui::Icon::Error) << m.text.toStdString();
    }

    std::unique_ptr<Catalogue> catalogue;
    // The names of families, groups and companies, the longest first: lists show them.
    QStringList dataNames;
    std::set<QString> findings;
};

// The browse with its menu, the detail form with each tab in front, and every dialog its tabs
// open; the group's own questions come in real message boxes.
TEST_P(Translations, GroupScreens)
{
    open();
    setLanguage(GetParam().number);
    readScreen(*browse);
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        auto& tabs = detailPart<QTabWidget>("PageControl1");
        for (int i = 0; i < tabs.count(); ++i) {
            tabs.setCurrentIndex(i);
            readScreen(d.form());
        }
        // Contabilidade: a company's accounts with the lookup of a company, and their copy.
        showTab("TabSheet3");
        user->onForm([&](testsupport::FormDriver& s) {
            readScreen(s.form());
            user->onForm(readAndClose());
            s.click(QStringLiteral("b_CODIGO_EMPRESA"));
        });
        d.click(QStringLiteral("b_AdicionaConta"));
        ASSERT_TRUE(detailPart<db::Query>("Q_GrupoConta").locate(QStringLiteral("CODIGO_EMPRESA"), 1.0));
        user->onForm([&](testsupport::FormDriver& c) {
            // With the outcome of a copy to two companies, one refused.
            auto& companies = c.find<QListWidget>(QStringLiteral("LB_Empresas"));
            for (int i = 0; i < companies.count(); ++i)
                if (companies.item(i)->text().startsWith(QStringLiteral("3 - ")) ||
                    companies.item(i)->text().startsWith(QStringLiteral("4 - ")))
                    companies.item(i)->setCheckState(Qt::Checked);
            c.click(QStringLiteral("B_OK"));
            readScreen(c.form());
        });
        d.click(QStringLiteral("b_CopiaConta"));
        // Consumo: the lookup of the single commitment; then, with the list in use, a cost
        // object's pair, the assistant and its pick list.
        showTab("TabSheet4");
        user->onForm(readAndClose());
        d.click(QStringLiteral("B_Empenho"));
        d.click(QStringLiteral("RadioButton2"));
        user->onForm(readAndClose());
        d.click(QStringLiteral("B_Adiciona_Objeto_Empenho"));
        user->onForm([&](testsupport::FormDriver& a) {
            readScreen(a.form());
            for (const char* button : {"b_ObjetoCusto", "b_Empenho"}) {
                user->onForm(readAndClose());
                a.click(QString::fromLatin1(button));
            }
        });
        d.click(QStringLiteral("btnAssistente"));
        // Fornecedores: the search of a supplier.
        showTab("TabSheet2");
        user->onForm(readAndClose());
        d.click(QStringLiteral("SpeedButton1"));
        // Usuários.
        showTab("TabSheet1");
        user->onForm(readAndClose());
        d.click(QStringLiteral("b_adiciona"));
        // Transferência, with the lookup of a company (the first search dialog).
        showTab("TabSheet6");
        user->onForm([&](testsupport::FormDriver& s) {
            readScreen(s.form());
            user->onForm(readAndClose());
            s.click(QStringLiteral("b_Empresa"));
        });
        d.click(QStringLiteral("b_AdicionaTransferencia"));
        // The question before leaving a changed group.
        EXPECT_EQ(boxesAndMenus([&] { d.click(QStringLiteral("B_Sair")); }), 1);
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(boxesAndMenus([&] { browseDriver().click(QStringLiteral("B_Exclui")); }), 1);
    noFindings("F_Grupo_Detalhe, F_Grupo_Detalhe_Conta, F_PesquisaGlobal2, F_Grupo_CopiaConta, F_PesquisaGlobal2, "
               "F_Grupo_Detalhe_Objeto_Empenho, F_Grupo_Detalhe_Assistente, F_Grupo_Detalhe_Assistente_Consulta, "
               "F_Grupo_Detalhe_Assistente_Consulta, F_PesquisaGlobal2, F_Grupo_Detalhe_Usuario, "
               "F_Grupo_Detalhe_Transferencia, F_PesquisaGlobal");
}

// The check fires: on the browse, a caption that never went through the translator and one of
// the catalogue's Portuguese texts left as it is are both found; once they go, nothing is.
TEST_P(Translations, ACaptionNotFromTheTranslatorIsFound)
{
    open();
    setLanguage(GetParam().number);
    auto untranslated = std::make_unique<QLabel>(QStringLiteral("Legenda nova"), browse.get());
    untranslated->setObjectName(QStringLiteral("LegendaNova"));
    auto portuguese = std::make_unique<QLabel>(QString::fromUtf8("Situação"), browse.get());
    portuguese->setObjectName(QStringLiteral("Situacao"));
    readScreen(*browse);
    EXPECT_EQ(findings, std::set<QString>({QStringLiteral("F_Grupo/LegendaNova (QLabel) text: \"Legenda nova\" "
                                                          "(not from the translator)"),
                                           QString::fromUtf8("F_Grupo/Situacao (QLabel) text: \"Situação\" "
                                                             "(left in Portuguese)")}));

    untranslated.reset();
    portuguese.reset();
    findings.clear();
    readScreen(*browse);
    noFindings("");
}

// The consumption tab of a unified chart of accounts.
TEST_P(Translations, UnifiedChartConsumptionTab)
{
    config("plano_contas_unificado", "1");
    open();
    setLanguage(GetParam().number);
    edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        showTab("TabSheet5");
        readScreen(d.form());
        d.click(QStringLiteral("B_Sair"));
    });
    noFindings("F_Grupo_Detalhe");
}

// The browse's permission wizard and filter, and the module-wide search dialogs the groups do
// not open themselves: edition 5 and the one that ticks several rows.
TEST_P(Translations, WizardFilterAndSearches)
{
    open();
    setLanguage(GetParam().number);
    // The wizard, with the menu of a title of its list (the filter of a column).
    user->onForm([&](testsupport::FormDriver& w) {
        readScreen(w.form());
        QHeaderView& header = *w.find<ui::DBGrid>(QStringLiteral("CXG_Familias")).horizontalHeader();
        EXPECT_EQ(boxesAndMenus([&] {
                      emit header.customContextMenuRequested(QPoint(header.sectionViewportPosition(1) + 4, 4));
                  }),
                  1);
    });
    browseDriver().click(QStringLiteral("b_permissao"));
    user->onForm([&](testsupport::FormDriver& f) {
        auto& tabs = f.find<QTabWidget>(QStringLiteral("PageControl1"));
        for (int i = 0; i < tabs.count(); ++i) {
            tabs.setCurrentIndex(i);
            readScreen(f.form());
        }
    });
    browseDriver().click(QStringLiteral("B_Filtro"));

    user->onForm(readAndClose());
    F_PesquisaGlobal5->Open(
        QStringLiteral("select codigo_familia \"Código\", nome \"Descrição\" from valna_mat.familia"), 1, 2, 1,
        pgWordSearch);
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.SQL = QStringLiteral("select 0 sel, codigo_grupo \"Código\", nome \"Descrição\", ativo from valna_mat.grupo");
    p.nomeCampoAtivo = QStringLiteral("ATIVO");
    p.utilizaMultiplasSelecao = true;
    user->onForm(readAndClose());
    F_PesquisaGlobal5Report->Open();
    noFindings("F_GrupoAdicionaPermissao, F_FiltroGlobal, F_PesquisaGlobal5, F_PesquisaGlobal5Report");
}

// The error dialog, and the window of accounting inconsistencies it opens.
TEST_P(Translations, ErrorScreens)
{
    db::Query record(DataModule_Library->Database1);
    record.setSqlText(QStringLiteral("BEGIN VALNA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra(1, TO_DATE('05/03/2024', "
                                     "'DD/MM/YYYY'), 7, 'Saída', 'NF-7', 'Centro de custo inativo'); END;"));
    record.execSql();
    open();
    setLanguage(GetParam().number);
    user->onForm(readAndClose());
    F_Erro->Translate(browse.get(), core::Error("falha"));
    user->onForm(readAndClose());
    F_Erro->Translate(browse.get(), std::runtime_error("ORA-20100: CTB_ONLINE: lançamento recusado"));
    noFindings("F_Erro, F_ProcessarContabilizacaoInconsistencia");
}

INSTANTIATE_TEST_SUITE_P(TwoLanguages, Translations, ::testing::Values(TargetLanguage{2, "es"}, TargetLanguage{3, "en"}),
                         [](const auto& info) { return std::string(info.param.code); });

} // namespace
