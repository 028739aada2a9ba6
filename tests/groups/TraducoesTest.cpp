// Every screen of the module read in Spanish and in English: no text the user sees may be left in
// Portuguese, nor be one that never went through the translator.
#include "GruposFixture.h"

#include "core/Error.h"
#include "errors/TF_Erro.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "framework/TF_PesquisaGlobal5Report.h"
#include "support/ScreenTexts.h"
#include "ui/DBGrid.h"
#include "ui/DBText.h"
#include "ui/QtUi.h"

#include <QAbstractButton>
#include <QFile>
#include <QHeaderView>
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
QString normal(QString texto)
{
    texto.remove(QLatin1Char('&'));
    texto = texto.simplified();
    if (texto.endsWith(QLatin1Char(':')))
        texto.chop(1);
    return texto.trimmed();
}

// What the translator knows of a language, as read from its .ts file: the lines of the
// Portuguese texts and of their translations, compared as normal() leaves them.
struct Catalogo {
    QSet<QString> fontes;
    QSet<QString> traducoes;
    // Translations with arguments (%1…), as the screens show them filled in.
    std::vector<QRegularExpression> modelos;

    explicit Catalogo(const char* lingua)
    {
        const QString caminho =
            QStringLiteral(VALNA_SOURCE_DIR "/translations/valna_grupos_%1.ts").arg(QLatin1String(lingua));
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + caminho.toStdString());
        QXmlStreamReader xml(&arquivo);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source"))
                for (const QString& linha : linhas(texto(xml)))
                    fontes.insert(normal(linha));
            else if (xml.name() == QLatin1String("translation"))
                for (const QString& linha : linhas(texto(xml)))
                    traduz(linha);
        }
        if (xml.hasError())
            throw std::runtime_error(caminho.toStdString() + ": " + xml.errorString().toStdString());
    }

    // The lines of a text, as they are compared (a screen's text too is read line by line).
    static QStringList linhas(const QString& texto)
    {
        static const QRegularExpression quebra(QStringLiteral("[\r\n]+"));
        return texto.split(quebra, Qt::SkipEmptyParts);
    }

    // The element's text; a control character is written as <byte value="xd"/>.
    static QString texto(QXmlStreamReader& xml)
    {
        QString t;
        for (int nivel = 1; nivel > 0 && !xml.atEnd();) {
            switch (xml.readNext()) {
            case QXmlStreamReader::Characters: t += xml.text(); break;
            case QXmlStreamReader::StartElement:
                ++nivel;
                if (xml.name() == QLatin1String("byte"))
                    t += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
                break;
            case QXmlStreamReader::EndElement: --nivel; break;
            default: break;
            }
        }
        return t;
    }

    void traduz(const QString& texto)
    {
        traducoes.insert(normal(texto));
        if (!texto.contains(QRegularExpression(QStringLiteral("%\\d"))))
            return;
        QStringList partes = normal(texto).split(QRegularExpression(QStringLiteral("%\\d")));
        for (QString& parte : partes)
            parte = QRegularExpression::escape(parte);
        modelos.emplace_back(QRegularExpression::anchoredPattern(partes.join(QStringLiteral(".*"))));
    }

    bool conhecida(const QString& texto) const
    {
        const QString n = normal(texto);
        if (traducoes.contains(n))
            return true;
        for (const QRegularExpression& m : modelos)
            if (m.match(n).hasMatch())
                return true;
        return false;
    }
};

struct Idioma {
    int numero;
    const char* lingua;
};

void PrintTo(const Idioma& i, std::ostream* os) { *os << i.lingua; }

const QRegularExpression kLetra(QStringLiteral("\\p{L}"));

// Texts the same in every language: numbers, signs, single letters and the names of fields (the
// filter lists them).
bool universal(const QString& texto)
{
    static const QRegularExpression campo(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    const QString n = normal(texto);
    return n.size() <= 1 || !n.contains(kLetra) || campo.match(n).hasMatch();
}

class Traducoes : public Grupos, public ::testing::WithParamInterface<Idioma> {
protected:
    void SetUp() override
    {
        Grupos::SetUp();
        catalogo = std::make_unique<Catalogo>(GetParam().lingua);
        const QString nomes = db.scalar(QStringLiteral(
            "SELECT string_agg(nome, '|' ORDER BY length(nome) DESC) FROM (SELECT nome FROM valna_mat.familia "
            "UNION SELECT nome FROM valna_mat.grupo UNION SELECT razao_social FROM valna_fis.empresa) n"));
        dados = nomes.split(QLatin1Char('|'));
    }
    void TearDown() override
    {
        idioma(1);
        Grupos::TearDown();
    }

    static void idioma(int numero)
    {
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(numero);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    // Reads a screen. A finding is a text left in Portuguese, one the translator has and the
    // language translates otherwise; or a caption that is no text of the language at all (one
    // that never went through the translator). The values of cells and of fields are the
    // database's: only the first kind counts there. A text of several lines (a message made
    // of several) is read line by line.
    void le(const QWidget& tela)
    {
        for (const testsupport::ScreenText& t : testsupport::screenTexts(tela)) {
            const bool valor = t.value || qobject_cast<const ui::DBText*>(t.source);
            for (const QString& linha : Catalogo::linhas(t.text)) {
                if (const char* tipo = achado(linha, valor)) {
                    achados.insert(t.where + QStringLiteral(": \"") + t.text + QStringLiteral("\" ") +
                                   QLatin1String(tipo));
                    break;
                }
            }
        }
    }
    const char* achado(const QString& texto, bool valor) const
    {
        const QString n = normal(texto);
        if (universal(texto) || doBanco(texto))
            return nullptr;
        if (catalogo->fontes.contains(n) && !catalogo->traducoes.contains(n))
            return "(left in Portuguese)";
        if (!valor && !catalogo->conhecida(texto))
            return "(not from the translator)";
        return nullptr;
    }

    // Names of the database, alone or with codes around them ("3 - AGROPECUÁRIA VALNA S.A.").
    bool doBanco(QString texto) const
    {
        for (const QString& nome : dados)
            texto.remove(nome);
        return !texto.contains(kLetra);
    }

    // A form's script that reads it, then leaves it (the scripted user cancels it).
    testsupport::ScriptedUi::Script leEFecha()
    {
        return [this](testsupport::FormDriver& d) { le(d.form()); };
    }

    // Runs the step with the message boxes and the menus production shows: each one is read,
    // then a box is answered with its escape button (Não or Cancelar) and a menu closed.
    // Returns how many came.
    int caixasEMenus(const std::function<void()>& passo)
    {
        int vistas = 0;
        QTimer leitor;
        leitor.setInterval(0);
        QObject::connect(&leitor, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                ++vistas;
                le(*menu);
                menu->close();
            } else if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                       caixa && caixa->isVisible()) {
                ++vistas;
                le(*caixa);
                if (QAbstractButton* esc = caixa->escapeButton())
                    esc->click();
                else
                    caixa->reject();
            }
        });
        {
            ui::QtUi boxes;
            const runtime::Services real({.user = &boxes});
            leitor.start();
            passo();
            leitor.stop();
        }
        return vistas;
    }

    // Nothing found, and every screen read as planned: the forms shown, without an error (a
    // script that failed tells of it in one).
    void semAchados(const char* telas)
    {
        EXPECT_TRUE(achados.empty()) << achados.size() << " texts not in the language:\n"
                                     << QStringList(achados.begin(), achados.end()).join('\n').toStdString();
        EXPECT_EQ(user->formsShown().join(QStringLiteral(", ")).toStdString(), telas);
        EXPECT_EQ(user->unplanned(), 0);
        for (const testsupport::ScriptedUi::Message& m : user->messages())
            EXPECT_NE(m.icon, ui::Icon::Error) << m.text.toStdString();
    }

    std::unique_ptr<Catalogo> catalogo;
    // The names of families, groups and companies, the longest first: lists show them.
    QStringList dados;
    std::set<QString> achados;
};

// The browse with its menu, the detail form with each tab in front, and every dialog its tabs
// open; the group's own questions come in real message boxes.
TEST_P(Traducoes, GroupScreens)
{
    abre();
    idioma(GetParam().numero);
    le(*browse);
    altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        auto& abas = parte<QTabWidget>("PageControl1");
        for (int i = 0; i < abas.count(); ++i) {
            abas.setCurrentIndex(i);
            le(d.form());
        }
        // Contabilidade: a company's accounts with the lookup of a company, and their copy.
        mostraAba("TabSheet3");
        user->onForm([&](testsupport::FormDriver& s) {
            le(s.form());
            user->onForm(leEFecha());
            s.click(QStringLiteral("b_CODIGO_EMPRESA"));
        });
        d.click(QStringLiteral("b_AdicionaConta"));
        ASSERT_TRUE(parte<db::Query>("Q_GrupoConta").locate(QStringLiteral("CODIGO_EMPRESA"), 1.0));
        user->onForm([&](testsupport::FormDriver& c) {
            // With the outcome of a copy to two companies, one refused.
            auto& empresas = c.find<QListWidget>(QStringLiteral("LB_Empresas"));
            for (int i = 0; i < empresas.count(); ++i)
                if (empresas.item(i)->text().startsWith(QStringLiteral("3 - ")) ||
                    empresas.item(i)->text().startsWith(QStringLiteral("4 - ")))
                    empresas.item(i)->setCheckState(Qt::Checked);
            c.click(QStringLiteral("B_OK"));
            le(c.form());
        });
        d.click(QStringLiteral("b_CopiaConta"));
        // Consumo: the lookup of the single commitment; then, with the list in use, a cost
        // object's pair, the assistant and its pick list.
        mostraAba("TabSheet4");
        user->onForm(leEFecha());
        d.click(QStringLiteral("B_Empenho"));
        d.click(QStringLiteral("RadioButton2"));
        user->onForm(leEFecha());
        d.click(QStringLiteral("B_Adiciona_Objeto_Empenho"));
        user->onForm([&](testsupport::FormDriver& a) {
            le(a.form());
            for (const char* lista : {"b_ObjetoCusto", "b_Empenho"}) {
                user->onForm(leEFecha());
                a.click(QString::fromLatin1(lista));
            }
        });
        d.click(QStringLiteral("btnAssistente"));
        // Fornecedores: the search of a supplier.
        mostraAba("TabSheet2");
        user->onForm(leEFecha());
        d.click(QStringLiteral("SpeedButton1"));
        // Usuários.
        mostraAba("TabSheet1");
        user->onForm(leEFecha());
        d.click(QStringLiteral("b_adiciona"));
        // Transferência, with the lookup of a company (the first search dialog).
        mostraAba("TabSheet6");
        user->onForm([&](testsupport::FormDriver& s) {
            le(s.form());
            user->onForm(leEFecha());
            s.click(QStringLiteral("b_Empresa"));
        });
        d.click(QStringLiteral("b_AdicionaTransferencia"));
        // The question before leaving a changed group.
        EXPECT_EQ(caixasEMenus([&] { d.click(QStringLiteral("B_Sair")); }), 1);
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(caixasEMenus([&] { lista().click(QStringLiteral("B_Exclui")); }), 1);
    semAchados("F_Grupo_Detalhe, F_Grupo_Detalhe_Conta, F_PesquisaGlobal2, F_Grupo_CopiaConta, F_PesquisaGlobal2, "
               "F_Grupo_Detalhe_Objeto_Empenho, F_Grupo_Detalhe_Assistente, F_Grupo_Detalhe_Assistente_Consulta, "
               "F_Grupo_Detalhe_Assistente_Consulta, F_PesquisaGlobal2, F_Grupo_Detalhe_Usuario, "
               "F_Grupo_Detalhe_Transferencia, F_PesquisaGlobal");
}

// The consumption tab of a unified chart of accounts.
TEST_P(Traducoes, UnifiedChartConsumptionTab)
{
    config("plano_contas_unificado", "1");
    abre();
    idioma(GetParam().numero);
    altera(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        mostraAba("TabSheet5");
        le(d.form());
        d.click(QStringLiteral("B_Sair"));
    });
    semAchados("F_Grupo_Detalhe");
}

// The browse's permission wizard and filter, and the module-wide search dialogs the groups do
// not open themselves: edition 5 and the one that ticks several rows.
TEST_P(Traducoes, WizardFilterAndSearches)
{
    abre();
    idioma(GetParam().numero);
    // The wizard, with the menu of a title of its list (the filter of a column).
    user->onForm([&](testsupport::FormDriver& w) {
        le(w.form());
        QHeaderView& titulos = *w.find<ui::DBGrid>(QStringLiteral("CXG_Familias")).horizontalHeader();
        EXPECT_EQ(caixasEMenus([&] {
                      emit titulos.customContextMenuRequested(QPoint(titulos.sectionViewportPosition(1) + 4, 4));
                  }),
                  1);
    });
    lista().click(QStringLiteral("b_permissao"));
    user->onForm([&](testsupport::FormDriver& f) {
        auto& abas = f.find<QTabWidget>(QStringLiteral("PageControl1"));
        for (int i = 0; i < abas.count(); ++i) {
            abas.setCurrentIndex(i);
            le(f.form());
        }
    });
    lista().click(QStringLiteral("B_Filtro"));

    user->onForm(leEFecha());
    F_PesquisaGlobal5->Open(
        QStringLiteral("select codigo_familia \"Código\", nome \"Descrição\" from valna_mat.familia"), 1, 2, 1,
        pgWordSearch);
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.SQL = QStringLiteral("select 0 sel, codigo_grupo \"Código\", nome \"Descrição\", ativo from valna_mat.grupo");
    p.nomeCampoAtivo = QStringLiteral("ATIVO");
    p.utilizaMultiplasSelecao = true;
    user->onForm(leEFecha());
    F_PesquisaGlobal5Report->Open();
    semAchados("F_GrupoAdicionaPermissao, F_FiltroGlobal, F_PesquisaGlobal5, F_PesquisaGlobal5Report");
}

// The error dialog, and the window of accounting inconsistencies it opens.
TEST_P(Traducoes, ErrorScreens)
{
    db::Query registra(DataModule_Library->Database1);
    registra.setSqlText(QStringLiteral("BEGIN VALNA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra(1, TO_DATE('05/03/2024', "
                                       "'DD/MM/YYYY'), 7, 'Saída', 'NF-7', 'Centro de custo inativo'); END;"));
    registra.execSql();
    abre();
    idioma(GetParam().numero);
    user->onForm(leEFecha());
    F_Erro->Translate(browse.get(), core::Error("falha"));
    user->onForm(leEFecha());
    F_Erro->Translate(browse.get(), std::runtime_error("ORA-20100: CTB_ONLINE: lançamento recusado"));
    semAchados("F_Erro, F_ProcessarContabilizacaoInconsistencia");
}

INSTANTIATE_TEST_SUITE_P(DuasLinguas, Traducoes, ::testing::Values(Idioma{2, "es"}, Idioma{3, "en"}),
                         [](const auto& info) { return std::string(info.param.lingua); });

} // namespace
