#pragma once

#include <QCoreApplication>
#include <QString>

class QAction;
class QKeyEvent;
class QMenu;
class QToolButton;
class TF_Global_Form;

namespace framework {

// What the two single-record frames add to their plain frame; each edition passes its texts.
class SingleFormFrame {
    Q_DECLARE_TR_FUNCTIONS(SingleFormFrame)
public:
    // Texts untranslated, in this class's context.
    struct Style {
        const char* closeHint;
        int closeWidth;
        bool closeGlyph;          // glyph above the caption
        const char* menuCaption;
        bool memoTakesEnter;      // Enter in a memo starts a new line
    };

    SingleFormFrame(TF_Global_Form& form, const Style& style);

    // The Enter key: in a grid, the next column (wrapping; the grid gets the key too); in a
    // memo of an edition that keeps it, nothing; elsewhere the next control. True swallows it.
    bool enterPressed(QKeyEvent& event) const;
    // The close button's and menu item's texts in the active language.
    void retranslate();

private:
    TF_Global_Form& m_form;
    const Style& m_style;
    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;
};

} // namespace framework
