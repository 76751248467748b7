#pragma once

#include "TF_Global_Form5.h"

#include <QPointer>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

namespace tulka {

class DBGrid;
class Field;
class MemoryDataset;
class Query;
class UpdateSql;
class TF_FiltroGlobal2;
class TF_Listagem5;

// The base of every list window: toolbar and context menu, the main query with its
// permissions, title-click ordering, the filter with criteria kept while the window
// is open, and the automatic listing of the grid it shows.
class TF_EntryGrid5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    QMenu* PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr, *Altera1 = nullptr, *Exclui1 = nullptr, *Filtro1 = nullptr, *Imprime1 = nullptr,
            *Sair1 = nullptr;
    QPushButton *B_Novo = nullptr, *B_Altera = nullptr, *B_Exclui = nullptr, *B_Localiza = nullptr,
                *B_Pesquisa_Principal = nullptr, *B_Filtro = nullptr, *B_Print = nullptr, *B_Sair = nullptr;
    Query* MainTable = nullptr;
    UpdateSql* UPD_MainTable = nullptr;
    MemoryDataset* Q_Criterio_Filtro2 = nullptr;
    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    // Set by the descendant: the grid the listing prints.
    DBGrid* Grid = nullptr;
    // False for lists that need parameters the window fills in its own show: the base
    // then leaves MainTable closed instead of asking the server for an empty list.
    bool AbreMainTableAoMostrar = true;

    void Ativa_Desativa_Botoes();
    // Orders the grid's query by the column's field (ascending).
    void CliqueTitulo(Field* column);

    virtual void B_AlteraClick();
    virtual void B_ExcluiClick();
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();

    // The listing title: "Listagem " + caption, translated.
    QString IDS_0() const;
    // The automatic listing of `Grid` (nullptr when no grid is set); B_PrintClick previews it.
    std::unique_ptr<TF_Listagem5> Listagem();
    // A line under the listing's title saying what the list holds; none by default.
    virtual QString listingSubtitle() const { return {}; }

Q_SIGNALS:
    // The window's show work (FormShow, including a descendant's) has finished.
    void formShown();

protected:
    // Called when the window is shown (guarded); descendants call the base first.
    virtual void FormShow();
    virtual void FormClose();
    virtual void MainTableAfterOpen();
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Where descendants put their controls and grid, under the toolbar.
    QVBoxLayout* contentLayout() const { return m_content; }
    QHBoxLayout* toolbarLayout() const { return m_toolbar; }

private:
    QVBoxLayout* m_content = nullptr;
    QHBoxLayout* m_toolbar = nullptr;
};

} // namespace tulka
