#pragma once

#include "OrdemAberta.h"
#include "TCF_RecebimentoGadoDetalhe.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace tulka {

class ReceivingApi;

// The hub of receiving one cattle purchase order: its header, its truck weighings, its
// receipts and its producer invoices, and the closing (or reopening) of all its receipts
// with the notification of the outside systems, in one transaction.
class TF_RecebimentoGadoDetalhe : public TCF_RecebimentoGadoDetalhe, public OrdemAberta
{
    Q_OBJECT
public:
    explicit TF_RecebimentoGadoDetalhe(QWidget* parent = nullptr);
    ~TF_RecebimentoGadoDetalhe() override;

    // Shows the order on the current row of the board's order list, modally, with the
    // parameters of the company of the board's production line.
    void Mostra(Query* ordens, int codigoEmpresa);
    // The order (the current row of the list) and company the next show presents.
    void setOrdem(Query* ordens, int codigoEmpresa);

    // Operations the receipt editor and its companions call.
    bool VerificaExisteEscalaAbate() override;
    void FecharReabrirRecebimento(QChar operacao, double idOrdemCompraGado);
    // Shows the refusal and stops (Abort) when a receipt of the order came from the integration API.
    void ValidaRecebimentoIntegracao(double idOrdemCompraGado);
    void AtualizaSituacaoFechamento(bool aberto);
    void NotificaWebhookRecebimento(QChar operacao);
    // Whether the receipts are shown as closed (the button reads "&Reabrir").
    bool recebimentoFechado() const { return m_fechado; }

    double idOrdemCompra() const override;

    // What the windows it opens take from the order (OrdemAberta).
    QWidget* janelaOrdem() override { return this; }
    Query* recebimentos() const override { return Q_Recebimento; }
    Query* pesagens() const override { return Q_Pesagem; }
    Query* parametros() const override { return Q_Parametro; }
    std::optional<BalancaDaEstacao> balancaDaEstacao() const override;
    // The board that opens the order hands over how to read its scale and date.
    void setBalancaDaEstacao(std::function<BalancaDaEstacao()> balanca) { m_balanca = std::move(balanca); }

    // The order changed on another workstation: its header (the board's row), grids and totals
    // are read again, each grid on the row the user was on.
    void atualizaAoVivo();
    // A grid row is being edited here (a live refresh waits for it).
    bool emEdicao() const;
    int codigoEmpresa() const override { return m_codigoEmpresa; }

    // Handlers.
    void B_FecharRecebimentoClick();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    // One handler for the three invoice buttons, their menu items and the grid's double click.
    void SpeedButton11Click(QObject* sender);
    void PesagemClick(QObject* sender);
    void b_ImprimeTicketClick();
    void PageControl1Change(int index);
    void HabilitaImpressaoTicket();

protected:
    void FormShow(QObject* sender) override;
    void retranslate() override;

private:
    // Openers of the windows this one hands its datasets to. Each one is where that
    // window is wired; until it is built the status line says it is not available yet.
    enum class Operacao
    {
        Inclui,
        Altera,
        Exclui,
        Consulta
    };
    // conferencia: the documentation check confirmed for the new receipt's truck (Null: none).
    void abreEditorRecebimento(Operacao operacao, const QVariant& conferencia = {});
    void abreEditorNotaFiscal(Operacao operacao);
    void abreEditorPesagem(Operacao operacao);
    void imprimeTicketPesagem();
    void naoDisponivel(const QString& janela);

    void recusaEscalaFechada();
    // Runs an action that changes the order's rows, then reloads what shows them, whatever
    // became of the action; each one's failure is reported, the action's first.
    void comRecarga(const std::function<void()>& acao, const std::function<void()>& recarga);
    // Refuses (Abort) a closing or reopening the webhook cannot tell: it needs an invoice.
    void recusaSemNotaFiscal(bool fechar);
    void habilitaInclusaoExclusao();
    // Another workstation closed or reopened the order since this window read it: says so,
    // shows the receipts as stored, and gives true.
    bool fechamentoMudou();
    // Shows the refusal and stops (Abort) when a supplies entry note references the invoice.
    void verificaNotaEntrada(double idNotaFiscalProdutor);
    void abreRecebimento();
    // The order's row on the board read again (its situation after closing or reopening).
    void atualizaCabecalho();
    void abreTotalRecebimento();
    void abreNotaFiscal();
    void abreTotalNota();
    void abrePesagem();
    void Q_PesagemAfterInsert();
    // Runs the closing (true) or the reopening in one transaction; on any failure every
    // change is rolled back and the caption shows what it was. A lost COMMIT reply is settled
    // by asking the server; the integration API is told the reverse only of a change known not
    // to be stored, and the log's rows of a change not stored are cancelled.
    void executaFechamento(bool fechar);
    ReceivingApi* api();

    bool m_fechado = false;
    bool m_acertado = false;
    int m_codigoEmpresa = 0;
    bool m_apiMade = false;
    bool m_perdaExplicada = false; // the closing already told the user of its lost connection
    std::unique_ptr<ReceivingApi> m_api;
    std::function<BalancaDaEstacao()> m_balanca;
};

// The detail of the latest board (module-wide).
extern QPointer<TF_RecebimentoGadoDetalhe> F_RecebimentoGadoDetalhe;

} // namespace tulka
