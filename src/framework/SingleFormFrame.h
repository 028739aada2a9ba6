#pragma once

#include <QString>

class QAction;
class QKeyEvent;
class QMenu;
class QToolButton;
class TF_Global_Form;

namespace framework {

// What the two single-record frames add to their plain frame; each edition passes its texts.
struct SingleFormFrame {
    struct Style {
        QString closeHint;
        int closeWidth;
        bool closeGlyph;          // glyph above the caption
        QString menuCaption;
        bool memoTakesEnter;      // Enter in a memo starts a new line
    };

    SingleFormFrame(TF_Global_Form& form, const Style& style);

    // The Enter key: in a grid, the next column (wrapping; the grid gets the key too); in a
    // memo of an edition that keeps it, nothing; elsewhere the next control. True swallows it.
    bool enterPressed(QKeyEvent& event) const;

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

private:
    TF_Global_Form& m_form;
    bool m_memoTakesEnter;
};

} // namespace framework
