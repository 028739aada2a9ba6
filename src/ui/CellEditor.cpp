/*
 * Edits a grid cell as plain text in a frameless line edit. The text first shown is kept on the
 * editor itself, and closing it compares the two to decide whether the model is written.
 */
#include "ui/CellEditor.h"

#include <QLineEdit>

namespace ui {
namespace {

// The text the editor started from: typing is what differs from it.
const char* const kShown = "valnaShown";

} // namespace

QWidget* CellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid())
        editor->setAlignment(alignment.value<Qt::Alignment>());
    return editor;
}

void CellEditor::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = static_cast<QLineEdit*>(editor);
    const QString shown = index.data(Qt::DisplayRole).toString();
    // Kept on the editor because one delegate serves many cells.
    line->setProperty(kShown, shown);
    line->setText(shown);
}

void CellEditor::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* line = static_cast<const QLineEdit*>(editor);
    // A value of 1.239 shown as "1,24" and left alone is not overwritten with the rounded text.
    if (line->text() != line->property(kShown).toString())
        model->setData(index, line->text(), Qt::EditRole);
}

} // namespace ui
