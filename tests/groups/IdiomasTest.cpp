// The screens in the three interface languages, and an open screen following a change of
// language.
#include "GruposFixture.h"
#include "core/Error.h"
#include "errors/TF_Erro.h"
#include "ui/DBEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QTableView>

namespace {

// One row per language, with the exact texts the screens must show in it. kIdiomas fills the
// fields by position and the texts share one type, so moving a field without moving its column
// would still compile and compare the wrong text.
struct Idioma {
    int numero;
    const char* browse;       // window title of the browse
    const char* novo;         // its first toolbar button
    const char* exclui;       // its question before a delete
    const char* detalhe;      // the detail form's title
    const char* grava;        // its save button
    const char* aba;          // its first tab
    const char* limite;       // its refusal of a tolerance over 100%
    const char* pesquisa;     // the search dialog's title
    const char* cancela;      // its cancel button
    const char* contendo;     // its first operator
    const char* erro;         // the error dialog's title
    const char* ok;           // its button
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter of a test;
// without it the struct would come out as raw bytes.
void PrintTo(const Idioma& i, std::ostream* os) { *os << "idioma " << i.numero; }

// Selects the language as DBSync does; the open windows retranslate on the language change Qt
// posts them.
void idioma(int numero)
{
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(numero);
    // A null receiver means the pending language changes of all objects are delivered here, before
    // the function returns, so a caller can read the new texts on its next line without a turn of
    // the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

const Idioma kIdiomas[] = {
    {1, "Grupos", "&Novo", "Deseja excluir registro?", "Detalhe Grupo", "&Grava", "Contabilidade",
     "O valor digitado não pode ser maior que 100%", "Pesquisa ", "&Cancela", "Contendo", "Mensagem", "&OK"},
    {2, "Grupos", "&Nuevo", "¿Desea eliminar el registro?", "Detalle Grupo", "&Grabar", "Contabilidad",
     "El valor informado no puede ser mayor que 100%", "Búsqueda ", "&Cancelar", "Contiene", "Mensaje", "&Aceptar"},
    {3, "Groups", "&New", "Delete the record?", "Group Detail", "&Save", "Accounting",
     "The value entered cannot be greater than 100%", "Search ", "&Cancel", "Containing", "Message", "&OK"},
};

class Idiomas : public Grupos, public ::testing::WithParamInterface<Idioma> {
protected:
    void TearDown() override
    {
        // The language is set on a shared dispatcher and not on the fixture, so it is put back to
        // 1 here; otherwise the 3 of the last parameter would stay set after the test.
        idioma(1);
        Grupos::TearDown();
    }
    static QString texto(QDialog& form, const char* botao)
    {
        return testsupport::FormDriver(form).find<QAbstractButton>(QString::fromLatin1(botao)).text();
    }
};

TEST_P(Idiomas, ScreensSpeakTheChosenLanguage)
{
    const Idioma& i = GetParam();
    // Chosen before the browse opens: this test covers screens opened in the language, the last
    // one covers screens that change while open.
    idioma(i.numero);
    TF_Grupo& grupos = abre();
    EXPECT_EQ(grupos.windowTitle(), i.browse);
    EXPECT_EQ(texto(grupos, "B_Novo"), i.novo);

    // The handlers wait for forms that open later, so this one and the next are both registered
    // before the click on B_Novo. They nest: F3 opens the search inside this handler, the second
    // handler runs and cancels it, and only then does the 150 go into DBEdit4.
    user->onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), i.detalhe);
        EXPECT_EQ(texto(d.form(), "B_Grava"), i.grava);
        auto& abas = parte<QTabWidget>("PageControl1");
        EXPECT_EQ(abas.tabText(abas.indexOf(&parte<QWidget>("TabSheet3"))), i.aba);
        d.key(QStringLiteral("DBEdit1"), Qt::Key_F3);
        d.enter(QStringLiteral("DBEdit4"), QStringLiteral("150"));
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    user->onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), i.pesquisa);
        EXPECT_EQ(texto(d.form(), "B_Cancela"), i.cancela);
        // The operator shown translated still searches as itself.
        EXPECT_EQ(d.find<QComboBox>(QStringLiteral("ComboBox2")).currentText(), i.contendo);
        d.type(QStringLiteral("Word_Search"), QStringLiteral("escrit"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(F_PesquisaGlobal2->Query.recordCount(), 1);
        d.click(QStringLiteral("B_Cancela"));
    });
    lista().click(QStringLiteral("B_Novo"));
    // Stops the test when no refusal came, because constFirst must not be called on an empty list.
    // Just the first message is compared, as leaving the form may add others.
    ASSERT_FALSE(user->messageTexts().isEmpty());
    EXPECT_EQ(user->messageTexts().constFirst(), i.limite);

    user->onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), i.erro);
        EXPECT_EQ(texto(d.form(), "SpeedButton1"), i.ok);
        d.click(QStringLiteral("SpeedButton1"));
    });
    F_Erro->Translate(&grupos, core::Error("falha"));

    // Drops the messages of the detail form, so the comparison below sees the delete question
    // alone; the No declines the delete.
    user->clearMessages();
    user->answer(ui::Answer::No);
    lista().click(QStringLiteral("B_Exclui"));
    EXPECT_EQ(user->messageTexts(), QStringList{i.exclui});
    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_PesquisaGlobal2", "F_Erro"}));
}

INSTANTIATE_TEST_SUITE_P(TresIdiomas, Idiomas, ::testing::ValuesIn(kIdiomas),
                         [](const auto& info) { return std::to_string(info.param.numero); });

// A change of language reaches the screens already open, and back to Portuguese.
TEST_F(Grupos, AnOpenScreenFollowsTheLanguage)
{
    TF_Grupo& grupos = abre();
    user->onForm([&](testsupport::FormDriver& d) {
        auto& abas = parte<QTabWidget>("PageControl1");
        const int fornecedores = abas.indexOf(&parte<QWidget>("TabSheet2"));
        auto& lista = parte<QTableView>("DBGrid3");
        // Reads the header from the model at each call, so the same lambda serves after every
        // change; section 1 is the second column.
        const auto titulo = [&lista] { return lista.model()->headerData(1, Qt::Horizontal).toString(); };
        idioma(3);
        EXPECT_EQ(d.form().windowTitle(), "Group Detail");
        EXPECT_EQ(abas.tabText(fornecedores), "Suppliers");
        EXPECT_EQ(titulo(), "Company Name");
        EXPECT_EQ(parte<QAbstractButton>("SpeedButton1").text(), "&Add");
        EXPECT_EQ(parte<QAction>("Adiciona2").text(), "&Add");
        EXPECT_EQ(parte<QAction>("Exclui2").text(), "&Delete");
        EXPECT_EQ(grupos.windowTitle(), "Groups");
        idioma(2);
        EXPECT_EQ(abas.tabText(fornecedores), "Proveedores");
        EXPECT_EQ(titulo(), "Razón Social");
        // This test runs on Grupos, without the reset in Idiomas::TearDown, so this call also
        // leaves the language at 1 for what follows.
        idioma(1);
        EXPECT_EQ(d.form().windowTitle(), "Detalhe Grupo");
        EXPECT_EQ(abas.tabText(fornecedores), "Fornecedores");
        EXPECT_EQ(titulo(), "Razão Social");
        EXPECT_EQ(parte<QAbstractButton>("SpeedButton1").text(), "Ad&iciona");
        EXPECT_EQ(parte<QAction>("Adiciona2").text(), "&Adiciona");
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    lista().click(QStringLiteral("B_Novo"));
    EXPECT_EQ(user->formsShown(), QStringList{"F_Grupo_Detalhe"});
}

} // namespace
