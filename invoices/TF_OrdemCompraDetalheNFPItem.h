#pragma once

#include "editor/TF_DetailGrid5.h"

namespace tulka {

class TDBEdit;
class TDBNumEdit;
class TF_OrdemCompraDetalheNFP;
class TSpeedButton;

// "Itens das Notas Fiscais dos Produtores": one item of a producer invoice (species,
// head count, total, observation and the item's ICMS), edited on the invoice editor's
// item dataset. Every save re-totals and saves the invoice header inside the same
// transaction, so the header's rules apply to each item saved.
class TF_OrdemCompraDetalheNFPItem : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheNFPItem(TF_OrdemCompraDetalheNFP* nota);

    TDBEdit *DBE_CodigoEspecie = nullptr, *DBE_Especie = nullptr, *DBE_Observacao = nullptr;
    TSpeedButton* B_PesquisaEspecie = nullptr;
    TDBNumEdit *DBE_Quantidade = nullptr, *DBE_ValorTotal = nullptr, *DBE_Unitario = nullptr,
               *DBE_BaseCalculoIcms = nullptr, *DBE_AliquotaIcms = nullptr, *DBE_ValorIcms = nullptr;

    double v_ValorTotalNew = 0, v_ValorTotalOld = 0, v_BaseICMSNew = 0, v_BaseICMSOld = 0;

protected:
    void FormShow(QObject* sender) override;
    void retranslate() override;

private:
    void EspecieExit();
    void ValorTotalExit();
    void BaseExit();
    void AliquotaExit();
    void PesquisaEspecie();
    void icmsHabilitado(bool habilitado);
    void zeraIcms();
    void recalculaIcms();
    double valor(const char* campo) const;

    TF_OrdemCompraDetalheNFP* m_nota;
};

} // namespace tulka
