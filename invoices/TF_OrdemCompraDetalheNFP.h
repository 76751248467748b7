#pragma once

#include "RegrasNotaFiscal.h"
#include "editor/TF_DetailGrid5.h"

#include <QDateTime>
#include <QVariant>

class QComboBox;
class QFrame;
class QLabel;
class QTabWidget;
class QWidget;

namespace tulka {

class DBGrid;
class MemoryDataset;
class Query;
class TDBChaveAcessoEdit;
class TDBComboBox;
class TDBDateTimeEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBNumEdit;
class TSpeedButton;
class UpdateSql;

// What the order detail hands over to enter a new producer invoice of an order.
struct NovaNotaFiscalProdutor
{
    double codigoEmpresa = 0;      // the board's line company
    double idOrdemCompraGado = 0;  // the order
    double codigoPecuarista = 0;   // the order's producer code (0: none)
    QDateTime dataEmissao;         // the current receipt's date (replaced by today's when the window shows)
    QString ufPropriedade;         // the order's state
    double idPropriedadeRural = 0; // the order's property
    double idRecebimentoGado = 0;  // 0: the invoice belongs to no receipt yet
};

// "Notas Fiscais dos Produtores": one producer invoice of a cattle purchase order with
// its items per species and its sanitary certificates. It works out and totals the
// ICMS, checks an electronic invoice's access key against the producer's registered
// numbers, demands a valid fiscal stamp where the company's country code asks for one,
// and opens read-only when the order's settlement is closed.
//
// The order detail opens one editor per action and releases it afterwards:
//
//   // add, with the order's values
//   TF_OrdemCompraDetalheNFP::Incluir(parent, {empresa, ordem, pecuarista, dataRecebimento, uf,
//   propriedade});
//   // change (an order closed or settled: pass somenteConsulta = true, nothing can be saved)
//   TF_OrdemCompraDetalheNFP::Alterar(parent, empresa, ordem, idNota, somenteConsulta);
//   // delete: the entry-note check, the question, the items check; true when deleted
//   TF_OrdemCompraDetalheNFP::Excluir(parent, empresa, ordem, idNota);
//
// Each runs the window modally; a refused action has shown its message and throws
// tulka::Abort, other failures throw as usual (call them from a guarded handler), and the
// caller reopens its invoice list afterwards in every case. The same steps are open to a
// caller that sets the properties itself and calls NovoRegistro / AlteraRegistro /
// ExcluiRegistro on Q_NotaFiscal, as the record editors do.
class TF_OrdemCompraDetalheNFP : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheNFP(QWidget* parent = nullptr);
    ~TF_OrdemCompraDetalheNFP() override;

    static void Incluir(QWidget* parent, const NovaNotaFiscalProdutor& nova);
    static void Alterar(QWidget* parent, double codigoEmpresa, double idOrdemCompraGado, double idNotaFiscal,
                        bool somenteConsulta = false);
    static bool Excluir(QWidget* parent, double codigoEmpresa, double idOrdemCompraGado, double idNotaFiscal);
    // The error text when an entry note of the purchasing side cites the invoice, else empty.
    static QString NotaEntradaReferenciando(double idNotaFiscal);

    // Properties set by the caller.
    void SetId_Nota_Fiscal_Produtor(double v) { ID_NOTA_FISCAL_PRODUTOR = v; }
    void SetId_Ordem_Compra_Gado(double v) { ID_ORDEM_COMPRA_GADO = v; }
    void SetCodigo_Empresa(double v) { CODIGO_EMPRESA = v; }
    void SetCodigo_Pecuarista(double v) { CODIGO_PECUARISTA_ORDEM = v; }
    void SetData_Emissao(const QDateTime& v) { DATA_EMISSAO = v; }
    void SetUf_Propriedade(const QString& v) { UF_PROPRIEDADE = v; }
    void SetId_Propriedade_Rural(double v) { ID_PROPRIDADE_RURAL = v; }
    void SetId_Recebimento_Gado(double v) { ID_RECEBIMENTO_GADO = v; }
    // Opens the whole document read-only, as for a closed settlement.
    void SetSomenteConsulta(bool v) { m_somenteConsulta = v; }

    double ID_NOTA_FISCAL_PRODUTOR = 0, ID_ORDEM_COMPRA_GADO = 0, CODIGO_EMPRESA = 0,
           CODIGO_PECUARISTA_ORDEM = 0, ID_PROPRIDADE_RURAL = 0, ID_RECEBIMENTO_GADO = 0;
    QDateTime DATA_EMISSAO;
    QString UF_PROPRIEDADE;
    double vPecuaristaOld = 0;

    // Datasets.
    Query *Q_NotaFiscal = nullptr, *Q_ItemNotaFiscal = nullptr, *Q_AtestadoSanitario = nullptr;
    UpdateSql *UpdNotaFiscal = nullptr, *Upd_ItemNotaFiscal = nullptr, *Upd_AtestadoSanitario = nullptr;
    MemoryDataset* Q_modeloDocumentoFiscal = nullptr;

    // Controls.
    QFrame *PanelNumero = nullptr, *PanelTimbrado = nullptr, *PanelCabecalho = nullptr;
    TDBNumEdit* DBE_Numero = nullptr;
    TDBLookupComboBox* DBLC_ModeloDocumento = nullptr;
    TDBComboBox* DBCB_Especie = nullptr;
    TDBChaveAcessoEdit* DBE_ChaveAcesso = nullptr;
    TDBEdit* DBE_NumeroTimbrado = nullptr;
    TDBDateTimeEdit* DBE_DataValidade = nullptr;
    TDBComboBox* DBCB_FormaPagamento = nullptr;
    TDBEdit *DBE_CodigoPecuarista = nullptr, *DBE_PropriedadeRural = nullptr, *DBE_NaturezaOperacao = nullptr;
    TSpeedButton *B_PesquisaPecuarista = nullptr, *B_PesquisaPropriedade = nullptr,
                 *B_PesquisaNatureza = nullptr;
    TDBEdit *DBE_NomePecuarista = nullptr, *DBE_NomePropriedade = nullptr, *DBE_DescricaoNatureza = nullptr;
    TDBNumEdit* DBE_Serie = nullptr;
    TDBDateTimeEdit *DBE_DataEmissao = nullptr, *DBE_DataEntrada = nullptr;
    TDBNumEdit *DBE_ValorTotal = nullptr, *DBE_BaseCalculoIcms = nullptr, *DBE_AliquotaIcms = nullptr,
               *DBE_ValorIcms = nullptr, *DBE_ValorIcmsFrete = nullptr;
    TSpeedButton* B_GerarItens = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TS_Itens = nullptr, *TS_Atestados = nullptr;
    DBGrid *DBGrid_Itens = nullptr, *DBGrid_Atestados = nullptr;
    TSpeedButton *B_IncluiItem = nullptr, *B_AlteraItem = nullptr, *B_ExcluiItem = nullptr;
    QMenu* PopupMenuItens = nullptr;
    QAction *AdicionaItem1 = nullptr, *ModificaItem1 = nullptr, *ExcluiItem1 = nullptr;
    TSpeedButton *B_AdicionaAtestado = nullptr, *B_ModificaAtestado = nullptr, *B_GravaAtestado = nullptr,
                 *B_ExcluiAtestado = nullptr;
    QAction* GravaAtestado1 = nullptr;
    // The certificate row being added or changed is typed here (the grid shows the list).
    TDBEdit* DBE_NumeroAtestado = nullptr;

    // ICMS of a base at a rate, truncated to 2 decimals.
    static double Valor_ICMS(double valorTotal, double aliquota);
    // Whether the invoice's operation is taxed (tax type 1 for its property, company and nature).
    bool VerificaTributacao();
    // Re-totals the header from the items and saves it (inside the item's save).
    void TotalizaNota();
    // False (after the message, with the header back in edit) when the invoice's items do
    // not add up to its stored total.
    bool validaValoresNota(double idNotaFiscalProdutor);
    // Whether the whole document is read-only (closed settlement or a view-only opening).
    bool SomenteLeitura() const { return m_leitura; }

    // Handlers.
    void B_NovoClick() override;
    void B_GerarItensClick();
    // kind: 0 add, 1 change, 2 delete.
    void ItensClick(int kind);
    void B_AdicionaAtestadoClick();
    void B_ModificaAtestadoClick();
    void B_GravaAtestadoClick();
    void B_ExcluiAtestadoClick();

protected:
    void FormShow(QObject* sender) override;
    void FormClose(CloseAction& action) override;
    void retranslate() override;

private:
    void montaTela();
    void montaCabecalho();
    void montaAbas();
    void preparaDatasets();

    void Q_NotaFiscalAfterOpen();
    void Q_NotaFiscalAfterInsert();
    void Q_NotaFiscalBeforePost();
    void Q_NotaFiscalBeforeDelete();
    void Q_ItemNotaFiscalAfterInsert();
    void Q_AtestadoSanitarioAfterInsert();

    void PecuaristaExit();
    void PropriedadeExit();
    void NaturezaExit();
    void ModeloExit();
    void NumeroTimbradoExit();
    void PesquisaPecuarista();
    void PesquisaPropriedade();
    void PesquisaNatureza();

    void aplicaSomenteLeitura(bool leitura);
    void abreItens();
    void abreAtestados();
    void gravaCabecalhoAntes();
    void atestadoEditavel(bool editavel);
    void gravaAtestado();
    bool possuiItens() const;
    QVariant parametro(const QString& coluna) const;
    bool paisComTimbrado() const;
    void chaveAcessoHabilitada(bool habilitada);
    void cinza(QWidget* w, bool cinza);

    bool m_leitura = false;
    bool m_somenteConsulta = false;
    QVariant m_codigoPais;
};

} // namespace tulka
