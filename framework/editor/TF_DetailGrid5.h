#pragma once

#include "Database.h"
#include "Messages.h"
#include "TF_Global_Form5.h"

#include <QAbstractItemView>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QVBoxLayout;
class QHBoxLayout;

namespace tulka {

class Dataset;
class Field;
class Query;
class TSpeedButton;

// One control switched off by the read-only mode, with the state it had.
struct TSavedObject
{
    QPointer<QObject> Component;
    QString ClassName;  // "ShowHandler" (entry 0), "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool State = false; // enabled (buttons, menu items) or read-only (grids)
    QAbstractItemView::EditTriggers Triggers; // a grid's own editing keys
};

// The base of every record editor: a modal window with "Novo", "Grava" and "Sair" that
// edits one record of the caller's query (MainTable); fixed in size, or resizable from its
// least size up when it shows a grid. It owns the
// editing states, the save in one transaction with cached updates, the question on
// closing with unsaved changes, and the read-only mode for users without update
// permission.
//
// Descendants put their data-aware controls (widgets/) into contentLayout(), use
// TSpeedButton for their speed buttons and DBGrid for their grids, set FirstTabField,
// and override FormShow / FormClose calling the base first.
class TF_DetailGrid5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    enum class CloseAction
    {
        None,
        Hide
    };

    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QMenu* PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr, *Grava1 = nullptr, *N1 = nullptr, *Sair1 = nullptr;
    // For descendants' sub-grids; no handlers here.
    QMenu* PopupMenu2 = nullptr;
    QAction *Adiciona1 = nullptr, *Modifica1 = nullptr, *Exclui1 = nullptr;
    TSpeedButton *B_Novo = nullptr, *B_Grava = nullptr, *B_Sair = nullptr;

    static constexpr int MaxSavedObjects = 512;
    std::array<TSavedObject, MaxSavedObjects + 1> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;

    QPointer<Query> MainTable;
    QPointer<QWidget> FirstTabField;
    // Runs inside the save or delete transaction, after the updates were applied and
    // before the commit (true when deleting). The base commits: a window writes here what
    // belongs to the same save (its other datasets' updates), never commits itself.
    std::function<void(bool deleting)> OnCommit;
    // Runs once the save or delete is stored (its COMMIT answered, or a lost reply found
    // committed), after MainTable took its changes as loaded: a window's other datasets take
    // theirs here. What it throws is reported, the record being stored already.
    std::function<void(bool deleting)> AfterCommit;
    // Asked, once the connection is back, when the COMMIT of a save or delete went out and
    // its reply was lost: is the record stored as this editor sent it? The default asks the
    // server what became of that transaction; an editor may look for its row instead.
    std::function<Database::Outcome(const CommitUnknown& lost)> RegistroGravado;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;

    // A window with a grid opens resizable; the others keep the size of their contents.
    void setVisible(bool visible) override;

    // Called by the parent window.
    void NovoRegistro(Query* query);
    void AlteraRegistro(Query* query);
    void ExcluiRegistro(Query* query, bool ask = true, MessageAnswer answer = MessageAnswer::Yes);
    void ConsultaRegistro(Query* query);

    // Saves MainTable in one transaction; on failure the record is back in edit with the
    // user's values, nothing is written, and the failure is passed on. A record another user
    // changed or deleted since it was read is not written over: the editor drops what it
    // held and shows the record as stored (RegistroRecarregado), or closes when it is gone,
    // and the refusal is passed on.
    void Grava();
    // Shows the record without letting it be stored (a closed receipt, say): the record leaves
    // editing, "Novo" and "Grava" are off, a save stores nothing and closing asks nothing.
    // Off gives "Novo" and "Grava" back. Descendants set it in their show handler.
    void SomenteLeitura(bool ligado);
    bool somenteLeitura() const { return m_somenteLeitura; }
    void Novo();
    void Altera();
    void Cancela();
    // Runs the exit check of the focused field (the toolbar does not take the focus).
    void ExecutaOnExit();
    // The record as the window shows it now counts as untouched: closing asks to save only
    // what the user changes after this. Taken after the window is shown (so what it fills in
    // itself, such as a new record's defaults, is no change) and after every save.
    void MarcaIntocado();
    // Another dataset the user edits in this window (a receipt's own truck weighing):
    // closing asks to save when its row changed too.
    void VigiaAlteracoes(Dataset* dataset);
    // Orders a sub-grid's query by the column's field.
    void CliqueTitulo(Field* column);

    QString IDS_0() const;
    QString IDS_1() const;

    // Button and menu handlers.
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();

protected:
    // sender: the window on its first show, B_Novo when "Novo" shows it again.
    virtual void FormShow(QObject* sender);
    virtual void FormActivate();
    virtual void FormClose(CloseAction& action);

    // After a save found the record changed or deleted by another user, the record as stored
    // is on show, being edited again (existe false: it is gone, and the editor closes).
    // Descendants put back what depends on it; the text returned is what the user reads
    // (mensagem by default).
    virtual QString RegistroRecarregado(bool existe, const QString& mensagem);

    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void reject() override;

    QVBoxLayout* contentLayout() const { return m_content; }
    QHBoxLayout* toolbarLayout() const { return m_toolbar; }
    // The divider between "Grava" and "Sair".
    QWidget* toolbarDivider() const { return m_divider; }
    // Whether the user changed the record (or a watched dataset) since it was last untouched.
    virtual bool UsuarioAlterou() const;

private:
    void LePermissoes();
    void RestauraObjetos();
    void SalvaObjeto(QObject* component, const QString& className, bool state,
                     QAbstractItemView::EditTriggers triggers = {});
    void ExecutaModal();
    // Settles a lost COMMIT reply: says what happened and returns whether it was stored.
    bool GravacaoConfirmada(const CommitUnknown& lost, bool deleting);
    // Drops what the editor held and reads the record as stored; the text to show.
    QString RecarregaRegistro(const RecordConflict& conflito);

    QVBoxLayout* m_content = nullptr;
    QHBoxLayout* m_toolbar = nullptr;
    QWidget* m_divider = nullptr;
    // The values of each watched dataset's current row when last untouched (none: not taken).
    struct Retrato
    {
        QPointer<Dataset> dataset;
        std::optional<QStringList> valores;
    };
    std::vector<Retrato> m_retratos;
    bool m_showHandlerAttached = true;
    bool m_closing = false;
    bool m_somenteLeitura = false;
    // The record was deleted by another user: the editor closes without a question.
    bool m_registroExcluido = false;
    // Controls past the table's bound: still switched off, and still given back.
    std::vector<TSavedObject> m_overflow;
};

} // namespace tulka
