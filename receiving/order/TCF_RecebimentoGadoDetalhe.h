#pragma once

#include "editor/TF_DetailGrid5.h"

#include <QList>
#include <QPair>
#include <array>
#include <utility>

class QAction;
class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QTabWidget;

namespace tulka {

class DBGrid;
class Query;
class TDBText;
class TSpeedButton;
class UpdateSql;

// The receiving detail's layout: the order header, the closing button, the three tabs
// (truck weighings, receipts, producer invoices) with their grids, buttons, menus and
// totals, and the window's queries.
class TCF_RecebimentoGadoDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TCF_RecebimentoGadoDetalhe(QWidget* parent = nullptr);

    TSpeedButton* B_FecharRecebimento = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabPesagem = nullptr, *TabRecebimento = nullptr, *TabNotaFiscal = nullptr;

    // "Pesagem"
    DBGrid* DBGrid1 = nullptr;
    TSpeedButton *b_IncluiPesagem = nullptr, *b_AlteraPesagem = nullptr, *b_ExcluiPesagem = nullptr,
                 *b_ImprimeTicket = nullptr;
    // "Recebimento"
    DBGrid* DBGrid3 = nullptr;
    TSpeedButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction *Adiciona3 = nullptr, *Modifica3 = nullptr, *Exclui3 = nullptr;
    QLabel *LB_TotalBoi = nullptr, *LB_TotalVaca = nullptr, *LB_TotalGeral = nullptr, *LB_PesoTotal = nullptr,
           *LB_Media = nullptr;
    // "Notas Fiscais"
    DBGrid* DBGrid2 = nullptr;
    TSpeedButton *SpeedButton11 = nullptr, *SpeedButton1 = nullptr, *SpeedButton13 = nullptr;
    QMenu* PopupMenu5 = nullptr;
    QAction *Adiciona5 = nullptr, *Modifica5 = nullptr, *Exclui5 = nullptr;
    QLabel *LB_TotalNota = nullptr, *LB_NotaBoi = nullptr, *LB_NotaVaca = nullptr,
           *LB_ValorTotalGeral = nullptr;

    // Which step of a long operation runs, and what a button could not do.
    QLabel* StatusLine = nullptr;

    Query *Q_Recebimento = nullptr, *Q_Total_Recebimento = nullptr, *Q_NotaFiscal = nullptr,
          *Q_TotalNota = nullptr, *Q_Consulta_Acerto = nullptr, *Q_Parametro = nullptr,
          *Q_NotaEntradaParametro = nullptr, *Q_VerificaSituacao = nullptr, *Q_Transacao = nullptr,
          *Q_Pesagem = nullptr;
    UpdateSql *Upd_Recebimento = nullptr, *UpdPesagem = nullptr;

protected:
    void retranslate() override;
    // Binds the header to the order list's current row.
    void bindHeader(Query* orders);

private:
    // The form, block by block.
    void montaBarra();
    QHBoxLayout* montaCabecalho();
    void montaAbaPesagem();
    void montaAbaRecebimento();
    void montaAbaNotaFiscal();
    void criaListas();
    // Builders of the blocks' parts.
    struct ListTab
    {
        QWidget* tab;
        std::array<TSpeedButton*, 3> buttons;
        DBGrid* grid;
        QGridLayout* totals;
    };
    QLabel* caption(QWidget* parent, const char* source);
    TDBText* value(QWidget* parent, const char* name, const char* field);
    TSpeedButton* button(QWidget* parent, QBoxLayout* layout, const char* name, const char* hint);
    static DBGrid* grid(QWidget* parent, const char* name);
    QMenu* menu(QWidget* grid, const char* name, std::array<QAction**, 3> items, const char* suffix);
    QLabel* total(QWidget* parent, QGridLayout* layout, const char* name, const char* label, int column);
    ListTab listTab(const char* name, const char* title,
                    std::array<std::pair<const char*, const char*>, 3> spec, const char* gridName);

    struct HeaderValue
    {
        TDBText* text;
        const char* field;
    };
    QList<QPair<QLabel*, const char*>> m_captions;
    QList<QPair<QWidget*, const char*>> m_tabs;
    QList<QPair<QWidget*, const char*>> m_hints;
    QList<HeaderValue> m_header;
};

} // namespace tulka
