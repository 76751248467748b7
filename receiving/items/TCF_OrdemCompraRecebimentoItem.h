#pragma once

#include "editor/TF_DetailGrid5.h"

#include <QList>
#include <QPair>

class QGroupBox;
class QLabel;

namespace tulka {

class DBGrid;
class Query;
class TDBCheckBox;
class TDBEdit;
class TDBNumEdit;
class TDBText;
class TNumEdit;
class TSpeedButton;
class UpdateSql;

// The layout of a receipt item editor: species, quantity, breed and lot number on top, and
// the group "Alocação" with the item's pens. The grid shows the pens; the row editor under
// it edits the current pen (the grid itself does not edit).
class TCF_OrdemCompraRecebimentoItem : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TCF_OrdemCompraRecebimentoItem(QWidget* parent = nullptr);

    // Top panel.
    QWidget* P_Topo = nullptr;
    TDBEdit* DBE_CodigoEspecie = nullptr;
    TSpeedButton* SB_Especie = nullptr;
    TDBText* DBT_Especie = nullptr;
    TDBNumEdit* DBE_Quantidade = nullptr;
    TDBEdit* DBE_CodigoRaca = nullptr;
    TSpeedButton* SB_Raca = nullptr;
    TDBText* DBT_Raca = nullptr;
    TNumEdit* NumEditLote = nullptr;

    // "Alocação"
    QGroupBox* GB_Alocacao = nullptr;
    DBGrid* DBG_Curral = nullptr;
    TSpeedButton *SB_IncluiCurral = nullptr, *SB_ExcluiCurral = nullptr, *SB_AlteraCurral = nullptr,
                 *SB_ConfirmaCurral = nullptr;
    QWidget* P_EdicaoCurral = nullptr;
    QLabel* L_Local = nullptr;
    TDBNumEdit *DBE_Local = nullptr, *DBE_Vivos = nullptr, *DBE_Mortos = nullptr, *DBE_Rejeitados = nullptr,
               *DBE_Emergencia = nullptr;
    TDBEdit* DBE_Observacao = nullptr;
    TDBCheckBox* DBCB_Rastreado = nullptr;

    Query* Q_Curral = nullptr;
    UpdateSql* Upd_Curral = nullptr;

    // The caption of the pen column and box ("Local" or the company's own word).
    void setCaptionLocal(const QString& caption);

protected:
    void retranslate() override;
    // Binds the top panel to the item dataset (the caller's MainTable).
    void bindItem(Query* item);

private:
    QList<QPair<QObject*, const char*>> m_textos;
    QString m_captionLocal;
};

} // namespace tulka
