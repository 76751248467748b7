#pragma once

#include "JanelaAcima.h"
#include "RecebimentoAberto.h"
#include "TCF_OrdemCompraRecebimentoItem.h"

#include <QPointer>

namespace tulka {

// One species line of a receipt (species, head count, breed) and the pens its animals go
// to, with the order's slaughter lot number.
//
// Entry point: the receipt editor creates one instance with itself as parent and opens it
// on its item list, as every record editor is opened:
//   detalheItem->NovoRegistro(editor->Q_Item);    // add an item
//   detalheItem->AlteraRegistro(editor->Q_Item);  // alter the current item
// The item is saved through the receipt editor's item rules (negotiated species, breed);
// each pen row is stored as soon as it is confirmed or deleted. Closing refuses while the
// pens hold more heads than the item received.
class TF_RecebimentoGadoDetalheRecebimentoDetalhe : public TCF_OrdemCompraRecebimentoItem
{
    Q_OBJECT
public:
    explicit TF_RecebimentoGadoDetalheRecebimentoDetalhe(RecebimentoAberto* recebimento);

    // The lot number shown when the window opened or was last stored.
    double lote_old = 0;

    double BuscaNumeroLote();
    void atualizarNumeroLote();

    // Handlers.
    void DBE_CodigoEspecieExit();
    void DBE_CodigoRacaExit();
    void SB_EspecieClick();
    void SB_RacaClick();
    void SB_IncluiCurralClick();
    void SB_AlteraCurralClick();
    void SB_ExcluiCurralClick();
    void SB_ConfirmaCurralClick();
    void B_NovoClick() override;
    void B_GravaClick() override;

protected:
    void FormShow(QObject* sender) override;
    void FormClose(CloseAction& action) override;

private:
    void Q_CurralAfterInsert();
    void Q_CurralAfterPost();
    void Q_CurralAfterDelete();
    void abreCurrais();
    void habilitaExclusao();
    void gravaItemEContinua();
    void focaRaca();
    bool recebimentoAberto() const;
    double idOrdem() const;
    QString tipoLoteAbate() const;

    JanelaAcima<RecebimentoAberto> m_recebimento;
    bool m_escalaFechada = false;
};

} // namespace tulka
