#pragma once

#include "db/Query.h"
#include "framework/TFilter.h"

#include <memory>

class QGroupBox;

// "Adicionar Permissões": sets the permissions of one database user over many families and
// groups at once. Every listed pair the user checks is granted the six flags chosen here;
// every listed pair left unchecked loses its permission. Pairs a grid filter hides, and pairs
// not listed, are never touched. The dialog stays open for the next user.
class TF_GrupoAdicionaPermissao : public TFilter {
    Q_OBJECT
public:
    // conn is the module's connection ("Data_Base").
    explicit TF_GrupoAdicionaPermissao(db::Connection& conn, QWidget* parent = nullptr);
    ~TF_GrupoAdicionaPermissao() override;

    // The list, kept in memory: its check marks are never written back through it.
    db::Query Q_FamiliaGrupo;

    // While false, a change of "Todos" does not spread to the six permission boxes.
    bool l_marca = true;

    void B_OKClick() override;
    void SelecionaRadioGrupo();
    void PermissaoDefault();
    void B_SelecionaTodosClick();
    void B_DesmarcarTodosClick();
    void B_InverterSelecaoClick();

protected:
    void formShown() override;
    void retranslateUi();

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;
    // The user field's text when the list was loaded: whose marks the list holds.
    QString m_marksOf;

    QGroupBox* createPermissions();
    QGroupBox* createFilters();
    QGroupBox* createList();
    // The list's columns, titled in the active language.
    void showListColumns();
    // Reads the list of the chosen radios for that user, every row not held by the user
    // carrying the mark `selecionado`. The marks are then those of the user in the field.
    void loadList(const QString& usuario, double selecionado);
    // A check mark being edited goes into the list.
    void postMark();
    void Edit_UsuarioExit();
    void b_usuarioClick();
    void CBoxTodosClick();
    void permissionClick(bool checked);
    void confirm(const QString& usuario);
};
