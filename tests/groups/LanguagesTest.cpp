// The screens in the three interface languages, and an open screen following a change of
// language.
#include "GroupBrowseFixture.h"
#include "core/Error.h"
#include "errors/TF_Erro.h"
#include "ui/DBEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QTableView>

namespace {

// Expected texts for one language; number is both the value passed to the dispatcher and the
// suffix of the test's name. kLanguages initializes the fields in this order, so a new field needs
// its text at the same place in each of the three rows.
struct ScreenLanguage {
    int number;
    const char* browse;             // window title of the browse
    const char* newButton;          // its first toolbar button
    const char* deleteQuestion;     // its question before a delete
    const char* detailTitle;        // the detail form's title
    const char* saveButton;         // its save button
    const char* firstTab;           // its first tab
    const char* toleranceRefusal;   // its refusal of a tolerance over 100%
    const char* searchTitle;        // the search dialog's title
    const char* cancelButton;       // its cancel button
    const char* firstOperator;      // its first operator
    const char* errorTitle;         // the error dialog's title
    const char* ok;                 // its button
};

// Called by GoogleTest when it shows a parameter, as in a failure; it must stay in the namespace
// of ScreenLanguage to be found.
void PrintTo(const ScreenLanguage& i, std::ostream* os) { *os << "language " << i.number; }

// Selects the language as DBSync does; the open windows retranslate on the language change Qt
// posts them.
void setLanguage(int number)
{
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(number);
    // Posted events would otherwise wait for the event loop; this delivers the LanguageChange ones
    // at once, whatever their receiver, so the checks that follow a call see the new texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// The comparison is exact, so the trailing space in "Search " and the & that marks each mnemonic
// belong to the expected text.
const ScreenLanguage kLanguages[] = {
    {1, "Grupos", "&Novo", "Deseja excluir registro?", "Detalhe Grupo", "&Grava", "Contabilidade",
     "O valor digitado não pode ser maior que 100%", "Pesquisa ", "&Cancela", "Contendo", "Mensagem", "&OK"},
    {2, "Grupos", "&Nuevo", "¿Desea eliminar el registro?", "Detalle Grupo", "&Grabar", "Contabilidad",
     "El valor informado no puede ser mayor que 100%", "Búsqueda ", "&Cancelar", "Contiene", "Mensaje", "&Aceptar"},
    {3, "Groups", "&New", "Delete the record?", "Group Detail", "&Save", "Accounting",
     "The value entered cannot be greater than 100%", "Search ", "&Cancel", "Containing", "Message", "&OK"},
};

class Languages : public GroupBrowse, public ::testing::WithParamInterface<ScreenLanguage> {
protected:
    void TearDown() override
    {
        // Returns to the Portuguese texts before the base teardown, since the dispatcher lives
        // outside the fixture and would keep the last language tested.
        setLanguage(1);
        GroupBrowse::TearDown();
    }
    static QString buttonText(QDialog& form, const char* button)
    {
        return testsupport::FormDriver(form).find<QAbstractButton>(QString::fromLatin1(button)).text();
    }
};

TEST_P(Languages, ScreensSpeakTheChosenLanguage)
{
    const ScreenLanguage& i = GetParam();
    setLanguage(i.number);
    TF_Grupo& browseForm = open();
    EXPECT_EQ(browseForm.windowTitle(), i.browse);
    EXPECT_EQ(buttonText(browseForm, "B_Novo"), i.newButton);

    // Registered before B_Novo is clicked, because the detail form is driven and closed within
    // that click. Inside this handler F3 opens the search dialog, which the next handler drives
    // and cancels before the 150 is typed.
    user->onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), i.detailTitle);
        EXPECT_EQ(buttonText(d.form(), "B_Grava"), i.saveButton);
        auto& tabs = detailPart<QTabWidget>("PageControl1");
        EXPECT_EQ(tabs.tabText(tabs.indexOf(&detailPart<QWidget>("TabSheet3"))), i.firstTab);
        d.key(QStringLiteral("DBEdit1"), Qt::Key_F3);
        d.enter(QStringLiteral("DBEdit4"), QStringLiteral("150"));
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    user->onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), i.searchTitle);
        EXPECT_EQ(buttonText(d.form(), "B_Cancela"), i.cancelButton);
        // The operator shown translated still searches as itself.
        EXPECT_EQ(d.find<QComboBox>(QStringLiteral("ComboBox2")).currentText(), i.firstOperator);
        d.type(QStringLiteral("Word_Search"), QStringLiteral("escrit"));
        d.key(Qt::Key_Return);
        // The same fragment must find a single record in all three languages, though the
        // operator's text differs: Contendo, Contiene, Containing.
        EXPECT_EQ(F_PesquisaGlobal2->Query.recordCount(), 1);
        d.click(QStringLiteral("B_Cancela"));
    });
    browseDriver().click(QStringLiteral("B_Novo"));
    ASSERT_FALSE(user->messageTexts().isEmpty());
    EXPECT_EQ(user->messageTexts().constFirst(), i.toleranceRefusal);

    // Set up before Translate, which shows the error dialog; the handler closes it by its own
    // button.
    user->onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), i.errorTitle);
        EXPECT_EQ(buttonText(d.form(), "SpeedButton1"), i.ok);
        d.click(QStringLiteral("SpeedButton1"));
    });
    F_Erro->Translate(&browseForm, core::Error("falha"));

    user->clearMessages();
    user->answer(ui::Answer::No);
    browseDriver().click(QStringLiteral("B_Exclui"));
    EXPECT_EQ(user->messageTexts(), QStringList{i.deleteQuestion});
    // Forms are recorded as they open: the search comes after the detail that launched it,
    // although it closes first.
    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_PesquisaGlobal2", "F_Erro"}));
}

// The suffix comes from number, giving ThreeLanguages/Languages.ScreensSpeakTheChosenLanguage/1 to
// /3; GoogleTest rejects repeated names, so each row needs its own number.
INSTANTIATE_TEST_SUITE_P(ThreeLanguages, Languages, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::to_string(info.param.number); });

// A change of language reaches the screens already open, and back to Portuguese.
TEST_F(GroupBrowse, AnOpenScreenFollowsTheLanguage)
{
    TF_Grupo& browseForm = open();
    user->onForm([&](testsupport::FormDriver& d) {
        auto& tabs = detailPart<QTabWidget>("PageControl1");
        // The position is taken once, from the page itself, and serves for all the checks: a
        // change of language is expected to alter the tab's text, not its index.
        const int suppliersTab = tabs.indexOf(&detailPart<QWidget>("TabSheet2"));
        auto& supplierGrid = detailPart<QTableView>("DBGrid3");
        const auto title = [&supplierGrid] { return supplierGrid.model()->headerData(1, Qt::Horizontal).toString(); };
        setLanguage(3);
        EXPECT_EQ(d.form().windowTitle(), "Group Detail");
        EXPECT_EQ(tabs.tabText(suppliersTab), "Suppliers");
        EXPECT_EQ(title(), "Company Name");
        EXPECT_EQ(detailPart<QAbstractButton>("SpeedButton1").text(), "&Add");
        EXPECT_EQ(detailPart<QAction>("Adiciona2").text(), "&Add");
        EXPECT_EQ(detailPart<QAction>("Exclui2").text(), "&Delete");
        EXPECT_EQ(browseForm.windowTitle(), "Groups");
        setLanguage(2);
        EXPECT_EQ(tabs.tabText(suppliersTab), "Proveedores");
        EXPECT_EQ(title(), "Razón Social");
        setLanguage(1);
        EXPECT_EQ(d.form().windowTitle(), "Detalhe Grupo");
        EXPECT_EQ(tabs.tabText(suppliersTab), "Fornecedores");
        EXPECT_EQ(title(), "Razão Social");
        // The button and the action both read &Add in English but differ in Portuguese, Ad&iciona
        // against &Adiciona, so going back has to restore each one's own text and cannot work from
        // the English text alone.
        EXPECT_EQ(detailPart<QAbstractButton>("SpeedButton1").text(), "Ad&iciona");
        EXPECT_EQ(detailPart<QAction>("Adiciona2").text(), "&Adiciona");
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    browseDriver().click(QStringLiteral("B_Novo"));
    EXPECT_EQ(user->formsShown(), QStringList{"F_Grupo_Detalhe"});
}

} // namespace
