#pragma once

#include "framework/TF_DetailGrid2.h"

#include <QVariant>
#include <functional>
#include <map>
#include <optional>

struct TipoContaGrupo;
struct TipoCategorias;
class CategoriasConta;
class QGroupBox;

namespace ui {
class DBEdit;
class DBText;
}

// One account record of a product group: for one company, the accounts and accounting
// histories the host's postings use for the group's products. The user types account numbers
// and history codes; saving turns them into the stored ids. The main table is the
// accounts-by-company list of the group detail form.
class TF_Grupo_Detalhe_Conta : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Grupo_Detalhe_Conta(db::Query& conta, QWidget* parent = nullptr);

    // A code field with its lookup button and the description it reads.
    struct Pesquisa {
        ui::DBEdit* edit;
        QToolButton* botao;
        ui::DBText* descricao;
    };
    Pesquisa Empresa;
    Pesquisa ObjetoCusto;
    // Where the category lists of stock entries and of sales orders go.
    QWidget* pnlCategoriaEntrada;
    QWidget* pnlCategoriaVenda;
    CategoriasConta* CategoriasEntrada;
    CategoriasConta* CategoriasVenda;

    // An account of the record's company, or of its head company, that is active.
    struct Conta {
        QVariant codigo;
        QVariant descricao;
        bool possuiFilhos;
        bool despesa;
    };
    std::optional<Conta> contaDaEmpresa(const QVariant& numero) const;
    // The lookup of the record's last-level accounts, into an edit of any query.
    void PesquisaConta(ui::DBEdit& edit);

    // Just before the record is posted: every account number and history code becomes its id,
    // kind by kind in resolution order. The first that fails is told and focused, and the save
    // stops.
    void ResolveContas();

    // The category lists are settled first: a refused row stops the command.
    void B_NovoClick() override;
    void B_GravaClick() override;

protected:
    void FormShow() override;
    // Every way of closing settles the category lists first; a refused row keeps the form open.
    void closeEvent(QCloseEvent* event) override;

private:
    struct CamposTipo {
        Pesquisa conta;
        Pesquisa historico;
    };

    QWidget* criaEmpresa();
    QWidget* criaCaixas();
    CategoriasConta* criaCategorias(const TipoCategorias& tipo, QWidget& painel, int tipoAnterior);
    void criaLinhaConta(const TipoContaGrupo& tipo, QGroupBox& caixa);
    Pesquisa criaPesquisa(const char* campo, const char* descricao, int largura, QWidget* parent,
                          const QString& sql, bool porEmpresa, std::function<void()> saida);
    void pesquisa(ui::DBEdit& edit, const QString& sql, bool porEmpresa);

    void EmpresaExit();
    void ContaExit(const TipoContaGrupo& tipo);
    void HistoricoExit(const TipoContaGrupo& tipo);
    void ObjetoCustoExit();

    void resolveConta(const TipoContaGrupo& tipo);
    void resolveHistorico(const TipoContaGrupo& tipo);

    void GravaCategorias();
    void vinculaEmpresa(db::Query& q) const;
    db::Field& campo(const char* nome) const;
    bool editando() const;

    db::Query& m_conta;
    std::map<int, CamposTipo> m_tipos;   // by kind number
};
