#pragma once

#include "ParametrizacaoPeriferico.h"
#include "TCF_RecebimentoGado.h"

#include <QPointer>

namespace tulka {

class QuadroAoVivo;
class TF_RecebimentoGadoDetalhe;

// The receiving board: for one production line and slaughter date, the purchase
// orders the staff may receive, the head to receive and received by sex, and the
// workstation's scale parameters for the weighing windows.
class TF_RecebimentoGado : public TCF_RecebimentoGado
{
    Q_OBJECT
public:
    explicit TF_RecebimentoGado(QWidget* parent = nullptr);

    // When true the configuration checks on show are skipped.
    bool vTelaRecebimentoNova = false;
    // The workstation's scale parameters (read by the weighing windows).
    TParametrizacaoPeriferico parametroPeriferico;

    void B_AlteraClick() override;
    void B_LocalizaClick() override;
    void B_PrintClick() override;
    void DBLookupComboBox1Click();
    void AdrockDateTimeEdit1Change(const QString& text);

    // The slaughter date shown (invalid while none is typed).
    QDate dataAbate() const;
    void setDataAbate(const QDate& date);
    double linhaProducao() const;
    int empresaDaLinha() const;
    // The listing says which line and slaughter date it lists.
    QString listingSubtitle() const override;

    // The order's receiving detail, created with the board and owned by it.
    TF_RecebimentoGadoDetalhe* detalhe() const { return m_detalhe; }
    // What keeps the list and the open detail in step with the other workstations.
    QuadroAoVivo* aoVivo() const { return m_aoVivo; }

    // The list and its totals read again where the user is: the same current order, selection,
    // column and scroll. False when the current order is no longer on the list.
    bool atualizaMantendoPosicao();

protected:
    void FormShow() override;
    void MainTableAfterOpen() override;
    void retranslate() override;

private:
    void carregaParametroPeriferico();
    void fillLines();
    // Reads the orders of the line and date and the totals of heads to receive and received.
    void abreOrdensETotais();
    bool m_filling = false;
    TF_RecebimentoGadoDetalhe* m_detalhe = nullptr;
    QuadroAoVivo* m_aoVivo = nullptr;
};

// The latest board opened (module-wide).
extern QPointer<TF_RecebimentoGado> F_RecebimentoGado;

} // namespace tulka
