#pragma once

#include "Dataset.h"
#include "JanelaAcima.h"
#include "OrdemAberta.h"
#include "RecebimentoAberto.h"
#include "RecebimentoRegras.h"
#include "editor/TF_DetailGrid5.h"

#include <QDateTime>
#include <QPointer>

class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace tulka {

class AbaPesagemRecebimento;
class AvisoOutraEstacao;
class DBGrid;
class Query;
class TDBCheckBox;
class TDBDateTimeEdit;
class TDBEdit;
class TDBMemo;
class TDBText;
class TF_RecebimentoGadoDetalheRecebimentoDetalhe;
class TF_RecebimentoGadoDetalheRecebimentoPesagem;
class TSpeedButton;
class UpdateSql;

// The editor of one cattle receipt (one truck-load against a purchase order) over the order
// detail's receipt list: who delivered and from which property, the transport, and the
// species received. While it lives, the receipt list follows the receipt rules (the values a
// new receipt starts with and the checks of every save). The receipt, the items pending in
// its grid, the receipt's own truck weighing and the order's different supplier are saved
// in one transaction.
class TF_RecebimentoGadoDetalheRecebimento : public TF_DetailGrid5, public RecebimentoAberto
{
    Q_OBJECT
public:
    explicit TF_RecebimentoGadoDetalheRecebimento(OrdemAberta* ordem);
    ~TF_RecebimentoGadoDetalheRecebimento() override;

    // Header.
    TDBDateTimeEdit* DBE_DataEmissao = nullptr;
    QGroupBox* GB_FornecedorOC = nullptr;
    TDBCheckBox* DBCB_FornecedorDiferente = nullptr;
    QWidget* P_Fornecedor = nullptr;
    TDBEdit *DBE_CodigoPecuarista = nullptr, *DBE_Pecuarista = nullptr, *DBE_CodigoPropriedade = nullptr,
            *DBE_Propriedade = nullptr;
    TSpeedButton *SB_Pecuarista = nullptr, *SB_Propriedade = nullptr;
    QWidget* P_Pesagem = nullptr;
    TDBEdit* DBE_CodigoPesagem = nullptr;
    TSpeedButton* SB_Pesagem = nullptr;
    TDBText* DBT_PlacaPesagem = nullptr;
    TDBEdit *DBE_Conferente = nullptr, *DBE_TempoViagemCabecalho = nullptr;
    QLabel* L_TempoViagemCabecalho = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TS_Pesagem = nullptr, *TS_Transporte = nullptr, *TS_Itens = nullptr;
    // TS_Pesagem: the receipt's truck weighing, its live scale and its ticket.
    AbaPesagemRecebimento* abaPesagem = nullptr;
    // "Transporte"
    QWidget* P_TransporteCompleto = nullptr;
    TDBEdit *DBE_CodigoMotorista = nullptr, *DBE_Motorista = nullptr, *DBE_Placa = nullptr,
            *DBE_UFPlaca = nullptr, *DBE_Transportadora = nullptr, *DBE_RazaoSocial = nullptr,
            *DBE_CodigoFrota = nullptr, *DBE_DescricaoFrota = nullptr, *DBE_MeioTransporte = nullptr,
            *DBE_KmRecebimento = nullptr, *DBE_TempoViagem = nullptr, *DBE_Minuta = nullptr;
    TDBDateTimeEdit *DBE_Embarque = nullptr, *DBE_Chegada = nullptr;
    TSpeedButton *SB_Motorista = nullptr, *SB_Transportadora = nullptr, *SB_TipoFrota = nullptr;
    QLabel* P_Carimbo = nullptr;
    TDBMemo* DBM_Observacao = nullptr;
    // "Itens"
    DBGrid* DBG_Itens = nullptr;
    TSpeedButton *SB_IncluiItem = nullptr, *SB_AlteraItem = nullptr, *SB_ExcluiItem = nullptr;
    QLabel* StatusLine = nullptr;
    // Says, over the form, that another workstation changed or closed this receipt.
    AvisoOutraEstacao* L_AvisoOutraEstacao = nullptr;

    Query *Q_Item = nullptr, *Q_Funcionario = nullptr;
    UpdateSql* Upd_Item = nullptr;
    // The item detail with its pens, created with this window (items added and altered
    // there unless the production line weighs each item).
    TF_RecebimentoGadoDetalheRecebimentoDetalhe* F_DetalheItem = nullptr;

    // Form state the receipt weighing reads.
    QString Linha;
    double Numero = 0;
    QDateTime Data;

    // The receipt list of the detail (MainTable while open).
    Query* Q_Recebimento() const override;
    // What the item windows take from the receipt (RecebimentoAberto).
    QWidget* janelaRecebimento() override { return this; }
    Query* itens() const override { return Q_Item; }
    Query* funcionarios() const override { return Q_Funcionario; }
    double idOrdemDoRecebimento() const override { return m_contexto.ordem.id; }
    OrdemAberta* ordemDoRecebimento() const override { return ordem(); }
    const recebimento::Contexto& contexto() const { return m_contexto; }
    // The documentation check confirmed for the truck of the receipt to insert (Null: none).
    void setConferencia(const QVariant& idConferencia) { m_contexto.conferencia = idConferencia; }
    // The receipt on show has been closed: it is shown read-only and nothing of it is stored.
    bool recebimentoFechado() const override;

    // Handlers.
    void DBCB_FornecedorDiferenteClick();
    void HabilitaFornecedorDiferente(bool marcado);
    void VerificaVeiculo();
    void HabilitaEdicao(bool aberto);
    void CodigoPecuaristaExit();
    void CodigoPropriedadeExit();
    void CodigoPesagemExit();
    void CodigoMotoristaExit();
    void TransportadoraExit();
    void CodigoFrotaExit();
    void DataViagemExit(QWidget* sender);
    void PageControl1Change(int index);
    void IncluiItemClick();
    void AlteraItemClick();
    void ExcluiItemClick();
    void B_NovoClick() override;

protected:
    void FormShow(QObject* sender) override;
    void FormClose(CloseAction& action) override;
    QString RegistroRecarregado(bool existe, const QString& mensagem) override;
    void retranslate() override;

private:
    // The form, built block by block (TF_RecebimentoGadoDetalheRecebimentoLayout.cpp).
    class Formulario;
    void buildForm();
    QGridLayout* montaCabecalho(Formulario& f);
    void montaAbaPesagem();
    QWidget* montaAbaTransporte(Formulario& f);
    QWidget* montaAbaItens();
    void criaItens();
    void ligaHandlers();
    // The receipt, its pending items and its truck weighing written by one transaction.
    void instalaGravacao();
    // A name box that follows its code (read-only, grey) or takes free text (white).
    static void nomeEditavel(QLineEdit* box, bool editavel);
    void instalaRegras();
    void Q_ItemAfterInsert();
    void Q_ItemBeforePost();
    void abreItens();
    // The receipt's own truck weighing row (weighed inside the receipt), as stored, being edited
    // unless the receipt is closed.
    void abrePesagemPropria();
    void gravaEContinua();
    QWidget* controleDe(recebimento::Foco foco) const;
    // Opens a lookup and, when a row was chosen, puts it in the field and runs the box's exit check.
    void pesquisa(TDBEdit* box, const char* field, const QString& sql, const QString& title,
                  int defaultOperator, int defaultColumn);
    // Adds or alters the current item in a weighing window of its own.
    void pesaItem(bool incluir);
    bool escalaFechada();

    // The order this receipt is of, while its window lives.
    OrdemAberta* ordem() const { return m_ordem.get(); }
    JanelaAcima<OrdemAberta> m_ordem;
    recebimento::Contexto m_contexto;
    Dataset::Event m_afterInsertAnterior, m_beforePostAnterior;
    int m_abaAnterior = -1;
    bool m_mudandoAba = false;
    QList<QPair<QObject*, const char*>> m_textos;
    // The Transporte tab's two grids, whose first columns line up.
    QList<QGridLayout*> m_colunasTransporte;
};

// The open receipt editor, which the item windows reach (module-wide).
extern QPointer<TF_RecebimentoGadoDetalheRecebimento> F_RecebimentoGadoDetalheRecebimento;
// The item weighing window while the receipt editor has one open.
extern QPointer<TF_RecebimentoGadoDetalheRecebimentoPesagem> F_RecebimentoGadoDetalheRecebimentoPesagem;

} // namespace tulka
