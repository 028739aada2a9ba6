/*
 * Checks what Enter and Esc do on two single-record frames. Every test runs once per Edition,
 * whose factory builds the same small screen on the frame under test. run() registers a script and
 * then shows the form modally; the script sends the keys and notes the focus, which the test
 * compares once the form is done.
 */
#include "framework/TF_Single_Form.h"
#include "framework/TF_Single_Form5.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A screen on either single-record frame: two edits, a memo, a grid of three columns.
template <class Frame>
std::unique_ptr<TF_Global_Form> makeScreen()
{
    // The creation order matters: Qt's default tab order follows it, so Edit2 comes after Edit1
    // and Grid1 after Memo1. The form owns the controls as their parent, and the grid owns its
    // model.
    auto form = std::make_unique<Frame>();
    form->setObjectName(QStringLiteral("F_Teste"));
    for (const char* name : {"Edit1", "Edit2"}) {
        auto* e = new QLineEdit(form.get());
        e->setObjectName(QString::fromLatin1(name));
        form->clientLayout()->addWidget(e);
    }
    auto* memo = new QPlainTextEdit(form.get());
    memo->setObjectName(QStringLiteral("Memo1"));
    form->clientLayout()->addWidget(memo);
    auto* grid = new QTableView(form.get());
    grid->setObjectName(QStringLiteral("Grid1"));
    auto* model = new QStandardItemModel(2, 3, grid);
    grid->setModel(model);
    form->clientLayout()->addWidget(grid);
    return form;
}

struct Edition {
    const char* name;
    std::function<std::unique_ptr<TF_Global_Form>()> make;
    // The one expected difference between the frames: whether Enter stays in the memo as a line
    // break or moves on.
    bool memoKeepsEnter;
};

class SingleFormKeys : public ::testing::TestWithParam<Edition> {
protected:
    int run(testsupport::ScriptedUi::Script script)
    {
        // The script has to be registered first, because runModal() returns only when the form is
        // done.
        user.onForm(std::move(script));
        return ui::current().runModal(*form);
    }
    testsupport::ScriptedUi user;
    std::unique_ptr<TF_Global_Form> form = GetParam().make();
};

TEST_P(SingleFormKeys, EnterMovesToTheNextControl)
{
    QString focused;
    run([&](testsupport::FormDriver& d) {
        d.key(QStringLiteral("Edit1"), Qt::Key_Return);
        focused = QApplication::focusWidget()->objectName();
    });
    EXPECT_EQ(focused.toStdString(), "Edit2");
}

TEST_P(SingleFormKeys, EnterInAMemoEndsALineOnlyInEdition5)
{
    QString focused;
    run([&](testsupport::FormDriver& d) {
        d.type(QStringLiteral("Memo1"), QStringLiteral("linha"));
        d.key(Qt::Key_Return);
        focused = QApplication::focusWidget()->objectName();
    });
    // The fixture owns the form, so its controls can still be read after the modal run.
    const auto* memo = form->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    if (GetParam().memoKeepsEnter) {
        EXPECT_EQ(focused.toStdString(), "Memo1");
        // One block for "linha" and one for the empty line that Enter began.
        EXPECT_EQ(memo->blockCount(), 2);
    } else {
        EXPECT_EQ(focused.toStdString(), "Grid1");
        EXPECT_EQ(memo->blockCount(), 1);
    }
}

TEST_P(SingleFormKeys, EnterInAGridMovesToTheNextColumnAndWraps)
{
    std::vector<int> columns;
    run([&](testsupport::FormDriver& d) {
        auto& grid = d.find<QTableView>(QStringLiteral("Grid1"));
        d.focus(QStringLiteral("Grid1"));
        // From column 1 the first Enter goes to 2, the last; the second wraps to 0 and stays in
        // row 1.
        grid.setCurrentIndex(grid.model()->index(1, 1));
        for (int i = 0; i < 2; ++i) {
            d.key(Qt::Key_Return);
            columns.push_back(grid.currentIndex().column());
        }
        EXPECT_EQ(grid.currentIndex().row(), 1);
    });
    EXPECT_EQ(columns, (std::vector<int>{2, 0}));
}

TEST_P(SingleFormKeys, EscClosesTheForm)
{
    bool closed = false;
    const int result = run([&](testsupport::FormDriver& d) {
        d.key(QStringLiteral("Edit2"), Qt::Key_Escape);
        closed = !d.isOpen();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, QDialog::Rejected);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Editions, SingleFormKeys,
                         ::testing::Values(Edition{"TF_Single_Form", makeScreen<TF_Single_Form>, false},
                                           Edition{"TF_Single_Form5", makeScreen<TF_Single_Form5>, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
