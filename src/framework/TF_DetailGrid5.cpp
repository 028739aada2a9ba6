/*
 * Sets up the record-editing base with plain Enter as the modify key and its four optional
 * behaviours switched on. Its questions come from a small table built into the code, chosen by the
 * active language at each call, so a language change needs no refresh here. It also offers
 * deletion with a preset answer and ordering by a clicked column title.
 */
#include "framework/TF_DetailGrid5.h"

#include "db/Query.h"
#include "framework/ColumnOrdering.h"
#include "runtime/LanguageDispatcher.h"
#include "runtime/ModuleObjects.h"
#include "ui/DBGrid.h"
#include "ui/Ui.h"

#include <QCoreApplication>
#include <QKeySequence>

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent)
    : framework::DetailForm({.hintNovo = QT_TRANSLATE_NOOP("framework::DetailForm", "Gravar e inserir um registro"),
                  .hintGrava = QT_TRANSLATE_NOOP("framework::DetailForm", "Gravar e fechar a tela"),
                  .hintSair = QT_TRANSLATE_NOOP("framework::DetailForm", "Fechar a janela"),
                  .modifica = QKeySequence(Qt::Key_Return),
                  .separators = true,
                  .exitCheckInActions = true,
                  .leavesAnyControl = true,
                  .restoresAfterConsulta = true},
                 parent)
{
}

// An unknown language falls back to the first column, Portuguese; an unknown key gives an empty
// string.
QString TF_DetailGrid5::translatedText(const QString& key, int language)
{
    struct Entry {
        const char* key;
        const char* texts[3];
    };
    static const Entry table[] = {
        {"IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"}},
        {"IDS_1", {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"}},
    };
    // Relies on the language constants running from 1 to 3 in the order of the table's columns, so
    // that English, as 3, reads texts[2]. A further language needs another text in each row as
    // well as a wider range.
    const int column = language >= runtime::LanguageDispatcher::Portuguese && language <= runtime::LanguageDispatcher::English
                           ? language - 1
                           : 0;
    for (const Entry& e : table)
        if (key == QLatin1String(e.key))
            return QString::fromUtf8(e.texts[column]);
    return {};
}

QString TF_DetailGrid5::deleteQuestion() const { return translatedText(QStringLiteral("IDS_0"), runtime::activeLanguage()); }

QString TF_DetailGrid5::saveQuestion() const { return translatedText(QStringLiteral("IDS_1"), runtime::activeLanguage()); }

// With Pergunta false nobody is asked and Retorno stands in for the reply, so it must hold the
// number of ui::Answer::Yes for the record to be deleted; other values leave it alone.
void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno)
{
    const ui::Answer answer = Pergunta ? ask(deleteQuestion(), ui::ButtonYes | ui::ButtonNo)
                                       : ui::Answer(Retorno);
    if (answer == ui::Answer::Yes)
        deleteConfirmed(MTable);
}

void TF_DetailGrid5::CliqueTitulo(ui::DBGrid& grid, int column)
{
    db::Query* query = grid.query();
    if (!query)
        return;
    // The new statement is derived from the query's present text, and from the column's field
    // name, not its displayed title.
    framework::reopenOrdered(*query, framework::orderLines(query->sql(), grid.fieldName(column)));
}
