#pragma once

#include "TF_EntryGrid5.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace tulka {

class DBGrid;
class Query;

// The receiving board's layout: line and date on top, the orders grid, the legend
// and the totals panel underneath.
class TCF_RecebimentoGado : public TF_EntryGrid5
{
    Q_OBJECT
public:
    explicit TCF_RecebimentoGado(QWidget* parent = nullptr);

    QComboBox* DBLookupComboBox1 = nullptr;
    QLineEdit* AdrockDateTimeEdit1 = nullptr;
    DBGrid* DBGrid1 = nullptr;
    Query *Q_Empresa = nullptr, *Q_TotalAReceber = nullptr, *Q_TotalRecebidas = nullptr, *Q_BalancaPec = nullptr;
    // Totals: "A Receber" and "Recebidas" cells, and the three differences.
    QLabel *LB_BoiAReceber = nullptr, *LB_VacaAReceber = nullptr, *LB_GeralAReceber = nullptr;
    QLabel *LB_BoiRecebido = nullptr, *LB_VacaRecebido = nullptr, *LB_GeralRecebido = nullptr;
    QLabel *LB_DiferencaMachos = nullptr, *LB_DiferencaFemeas = nullptr, *LB_DiferencaTotal = nullptr;
    QLabel* StatusLine = nullptr;

protected:
    void retranslate() override;

private:
    QList<QPair<QLabel*, const char*>> m_captions;
};

} // namespace tulka
