#include "framework/TF_DetailGrid2.h"

#include <QKeySequence>

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent)
    : framework::DetailForm({.hintNovo = QStringLiteral("Grava e insere um novo registro"),
                  .hintGrava = QStringLiteral("Grava e fecha a tela"),
                  .hintSair = QStringLiteral("Fechar a tela"),
                  .modifica = QKeySequence(Qt::ALT | Qt::Key_Return),
                  .separators = false,
                  .exitCheckInActions = false,
                  .leavesAnyControl = false,
                  .restoresAfterConsulta = false},
                 parent)
{
}

QString TF_DetailGrid2::deleteQuestion() const { return QStringLiteral("Deseja excluir registro?"); }

QString TF_DetailGrid2::saveQuestion() const
{
    return QStringLiteral("Dados alterados. Deseja gravar o registro?");
}
