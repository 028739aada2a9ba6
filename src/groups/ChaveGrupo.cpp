/*
 * Ties child queries to their group by family and group code, and stores the group before its
 * children refer to it.
 */
#include "groups/ChaveGrupo.h"

#include "db/Query.h"
#include "framework/DetailForm.h"

namespace {

const char* const kChave[] = {"CODIGO_FAMILIA", "CODIGO_GRUPO"};

// A user who may not change the group stores nothing through its children either.
void gravaEEdita(framework::DetailForm& form)
{
    if (form.NO_Update)
        return;
    // If saving throws, edit() is not reached. Otherwise the record returns to editing, so the
    // user can carry on.
    form.Grava();
    form.MainTable->edit();
}

} // namespace

void VinculaChaveGrupo(db::Query& consulta, db::Query& grupo)
{
    for (const char* nome : kChave) {
        db::Param& p = consulta.paramByName(QString::fromLatin1(nome));
        p.setDataType(db::FieldType::Float);
        p.setValue(grupo.fieldByName(QString::fromLatin1(nome)).value());
    }
}

void ReabrePorGrupo(db::Query& filho, db::Query& grupo)
{
    // Closed first, so that opening runs the query with the new key.
    filho.close();
    VinculaChaveGrupo(filho, grupo);
    filho.open();
}

void CopiaChaveGrupo(db::Query& filho, db::Query& grupo)
{
    for (const char* nome : kChave)
        filho.fieldByName(QString::fromLatin1(nome)).setValue(grupo.fieldByName(QString::fromLatin1(nome)).value());
}

void GravaGrupoNovo(framework::DetailForm& form)
{
    // Only a group not yet stored is saved; changes to an existing one stay pending.
    if (form.MainTable->state() == db::Query::State::Insert)
        gravaEEdita(form);
}

void GravaRegistroEmEdicao(framework::DetailForm& form)
{
    // A record that is only being browsed is neither saved nor put into editing.
    const auto state = form.MainTable->state();
    if (state == db::Query::State::Insert || state == db::Query::State::Edit)
        gravaEEdita(form);
}
