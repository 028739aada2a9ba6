#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QGroupBox>

class QScrollBar;
class QToolButton;
class TF_Grupo_Detalhe_Conta;

namespace ui {
class DBEdit;
}

// What tells the two category lists of an account record apart.
struct TipoCategorias {
    const char* nome;               // ends the object names of the list's controls
    const char* titulo;
    const char* tabela;             // the list's table and its alias
    const char* alias;
    const char* chave;              // the row's id and the sequence it comes from
    const char* sequencia;
    const char* tabelaCategoria;    // the categories and their alias
    const char* aliasCategoria;
    const char* colunaCategoria;    // the category code, in both tables
    const char* pesquisa;           // lookup of categories; may bind :ID_GRUPO_CONTA_CONTABIL
    const char* condicaoCategoria;  // what a typed category must also meet; may be empty
    const char* categoriaRecusada;  // said when the typed category is not found
    const char* faltaCategoria;     // said when a row has an account but no category
    bool categoriaAtiva;            // a sales-order category must still be active when posted
    bool focaContaAposCategoria;    // a category found sends the focus on to the account
    bool focaContaRecusada;         // an account refused on posting gets the focus
    bool focaCategoriaAoAdicionar;
    bool gravaAntesDeExcluir;       // a row in editing is posted (and written) before it goes
};

extern const TipoCategorias kCategoriasVenda;
extern const TipoCategorias kCategoriasEntrada;

// One of the category lists of an account record: an account per document category, shown one
// row at a time. Each row is written as soon as it is posted and deleted at once, so the
// account record is saved (and put back into editing) whenever the user starts working here.
class CategoriasConta : public QGroupBox {
public:
    CategoriasConta(const TipoCategorias& tipo, TF_Grupo_Detalhe_Conta& form, db::Connection& connection,
                    QWidget* parent);

    db::UpdateSql Upd_Categoria;
    db::Query Q_Categoria;
    ui::DBEdit* Categoria;
    ui::DBEdit* Conta;
    QToolButton* ImgCategoria;
    QToolButton* ImgConta;
    QToolButton* Adiciona;
    QToolButton* Exclui;

    // The rows of the form's record, read again; only shown when the user may not update.
    void Abre();
    // A row in editing is posted and written; a refused one throws and stays in editing.
    void Grava();

private:
    QWidget* criaLinha(const char* rotulo, ui::DBEdit*& edit, const char* campo, const char* descricao,
                       QToolButton*& imagem, const char* prefixo);
    void criaConsulta();
    void criaRolagem();

    void FocoMudou(QWidget* antes, QWidget* agora);
    void Edita();
    void Novo();
    void PesquisaCategoria();
    void PesquisaConta();
    void CategoriaExit();
    void ContaExit();
    void BeforePost();
    void AfterPost();
    void ExcluiClick();
    void EscreveCampo();

    bool editando() const;
    bool vazia();
    db::Field& campo(const char* nome);
    QString nomeDe(const char* prefixo) const;

    const TipoCategorias& m_tipo;
    TF_Grupo_Detalhe_Conta& m_form;
    QScrollBar* m_rolagem;
    bool m_dentro = false;   // the focus of the form is in the list
};
