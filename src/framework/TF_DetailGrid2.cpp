/*
 * Sets up the record-editing base with this edition's hints, Alt+Enter as its modify key and its
 * four optional behaviours switched off, and supplies the two questions.
 */
#include "framework/TF_DetailGrid2.h"

#include <QCoreApplication>
#include <QKeySequence>

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent)
    : framework::DetailForm({.hintNovo = QT_TRANSLATE_NOOP("framework::DetailForm", "Grava e insere um novo registro"),
                  .hintGrava = QT_TRANSLATE_NOOP("framework::DetailForm", "Grava e fecha a tela"),
                  .hintSair = QT_TRANSLATE_NOOP("framework::DetailForm", "Fechar a tela"),
                  .modifica = QKeySequence(Qt::ALT | Qt::Key_Return),
                  .separators = false,
                  .exitCheckInActions = false,
                  .leavesAnyControl = false,
                  .restoresAfterConsulta = false},
                 parent)
{
}

// tr looks these questions up under this class's own context, whereas the hints above are marked
// for the context framework::DetailForm.
QString TF_DetailGrid2::deleteQuestion() const { return tr("Deseja excluir registro?"); }

QString TF_DetailGrid2::saveQuestion() const
{
    return tr("Dados alterados. Deseja gravar o registro?");
}
