/*
 * Edits one record of a caller's Query in a modal window. NovoRegistro, AlteraRegistro and
 * ConsultaRegistro set MainTable and run the window through ExecutaModal, while ExcluiRegistro
 * deletes without showing it. Grava posts and applies the record inside a transaction, and accepts
 * the cached updates after the commit. Closing goes through closeEvent to FormClose, which asks
 * about saving when updates are pending or the record differs from the snapshot MarcaIntocado
 * took. For users without update permission, FormActivate disables the controls and records their
 * states for RestauraObjetos.
 */
#include "TF_DetailGrid5.h"

#include "DBGrid.h"
#include "Database.h"
#include "DbError.h"
#include "DetailOrdering.h"
#include "EnterKeyNavigation.h"
#include "Field.h"
#include "Guarded.h"
#include "Query.h"
#include "Permissoes.h"
#include "ReopenStatement.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "widgets/ExitControl.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace tulka {

namespace {

// Accepts null, so callers can pass a field that was never set. A widget in a hidden window counts
// as not visible and is refused.
bool canFocus(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// Tells menu entries from other actions among the window's children; an action that was also added
// to the window still counts, as long as one of its owners is a menu.
bool isMenuItem(const QAction* action)
{
    for (const QObject* o : action->associatedObjects())
        if (qobject_cast<const QMenu*>(o))
            return true;
    return false;
}

// The current row's values as text, Null apart, blobs as their bytes.
QStringList valoresDoRegistro(const Dataset& d)
{
    // Null becomes the marker character \x01, so a field changed from Null to empty text still
    // counts as a change.
    QStringList valores;
    for (int i = 0; i < d.fieldCount(); ++i) {
        const QVariant v = d.field(i)->value();
        valores << (v.isNull() ? QStringLiteral("\x01") : d.field(i)->asString());
    }
    return valores;
}

// An open dataset without rows has no current row and so no record.
bool temRegistro(const Dataset* d)
{
    return d && d->isActive() && d->currentRow() >= 0;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    // setWindowFlags replaces the whole set, so the maximize button the base constructor asked for
    // is gone and just minimize remains.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* root = new QVBoxLayout(this);
    // Holds until the window is shown: setVisible relaxes it for windows that contain a grid.
    root->setSizeConstraint(QLayout::SetFixedSize);
    m_toolbar = new QHBoxLayout;
    m_toolbar->setSpacing(2);
    auto button = [this](const char* name) {
        auto* b = new TSpeedButton(this);
        b->setObjectName(QLatin1String(name));
        m_toolbar->addWidget(b);
        return b;
    };
    B_Novo = button("B_Novo");
    B_Grava = button("B_Grava");
    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("Divisor"));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    m_toolbar->addWidget(divider);
    m_divider = divider;
    B_Sair = button("B_Sair");
    m_toolbar->addStretch(1);
    root->addLayout(m_toolbar);
    m_content = new QVBoxLayout;
    root->addLayout(m_content, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // With windowWide the action is also added to the window, so its key works while the menu is
    // closed; otherwise it belongs to the menu alone.
    auto item = [this](QMenu* menu, const char* name, const QKeySequence& key, bool windowWide) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        if (windowWide) {
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        return a;
    };
    Novo1 = item(PopupMenu1, "Novo1", QKeySequence(Qt::Key_Insert), true);
    Grava1 = item(PopupMenu1, "Grava1", QKeySequence(Qt::CTRL | Qt::Key_S), true);
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Sair1 = item(PopupMenu1, "Sair1", QKeySequence(Qt::Key_Escape), true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    // The sub-grid menu: its keys act only where a descendant attaches it.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = item(PopupMenu2, "Adiciona1", QKeySequence(Qt::Key_Insert), false);
    Modifica1 = item(PopupMenu2, "Modifica1", QKeySequence(Qt::Key_Return), false);
    Exclui1 = item(PopupMenu2, "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete), false);

    // The handlers refuse by throwing, as Grava does, so they are connected through the guarded
    // wrapper instead of a plain connect.
    connectGuarded(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    connectGuarded(B_Grava, &QToolButton::clicked, this, [this](bool) { B_GravaClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    connectGuarded(Novo1, &QAction::triggered, this, [this](bool) { Novo1Click(); });
    connectGuarded(Grava1, &QAction::triggered, this, [this](bool) { Grava1Click(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this](bool) { Sair1Click(); });

    // Enter moves to the next field; in a grid to the next column; in a memo it is a line break.
    new EnterKeyNavigation(this);

    // Empty defaults let the save and delete paths call both hooks without testing them. The
    // argument is true for a deletion and false for a save.
    OnCommit = [](bool) {
    };
    AfterCommit = [](bool) {
    };
    // MainTable is looked up when the question is asked, not here, where no query has been set
    // yet.
    RegistroGravado = [this](const CommitUnknown& lost) {
        return Database::byName(MainTable ? MainTable->databaseName() : QStringLiteral("Data_Base"))
            .transactionOutcome(lost);
    };
    retranslate();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

QString TF_DetailGrid5::IDS_0() const
{
    return tr("Deseja excluir registro?");
}

QString TF_DetailGrid5::IDS_1() const
{
    return tr("Dados alterados. Deseja gravar o registro?");
}

void TF_DetailGrid5::retranslate()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

// ---- permissions and the read-only mode ---------------------------------------------

void TF_DetailGrid5::LePermissoes()
{
    const Permissoes permissoes = lePermissoes();
    NO_Insert = permissoes.NO_Insert;
    NO_Update = permissoes.NO_Update;
    NO_Delete = permissoes.NO_Delete;
}

// The state means enabled for buttons and menu items, but read-only for grids. Entries that no
// longer fit the fixed array go to m_overflow, so no control is forgotten.
void TF_DetailGrid5::SalvaObjeto(QObject* component, const QString& className, bool state,
                                 QAbstractItemView::EditTriggers triggers)
{
    TSavedObject entry{component, className, state, triggers};
    if (SavedObjectsCount <= MaxSavedObjects)
        SavedObjects[size_t(SavedObjectsCount++)] = std::move(entry);
    else
        m_overflow.push_back(std::move(entry));
}

void TF_DetailGrid5::RestauraObjetos()
{
    auto restore = [this](const TSavedObject& entry, int index) {
        // Slot 0 is not a control: it stands for the FormShow handler, and restoring it switches
        // that handler on again. Overflow entries are passed with index -1 so that they are never
        // mistaken for it.
        if (index == 0) {
            m_showHandlerAttached = true;
            return;
        }
        QObject* c = entry.Component.data();
        if (!c)
            return;
        if (entry.ClassName == QLatin1String("TSpeedButton")) {
            if (auto* b = qobject_cast<QWidget*>(c))
                b->setEnabled(entry.State);
        } else if (entry.ClassName == QLatin1String("TMenuItem")) {
            if (auto* a = qobject_cast<QAction*>(c))
                a->setEnabled(entry.State);
        } else if (entry.ClassName == QLatin1String("TDBGrid")) {
            if (auto* g = qobject_cast<DBGrid*>(c))
                g->setReadOnly(entry.State);
        }
    };
    for (int i = 0; i < SavedObjectsCount; ++i)
        restore(SavedObjects[size_t(i)], i);
    for (const TSavedObject& entry : m_overflow)
        restore(entry, -1);
    // Emptying the entries and the count makes a second call harmless: there is nothing left to
    // restore.
    for (TSavedObject& entry : SavedObjects)
        entry = TSavedObject{};
    m_overflow.clear();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

// Puts the window in read-only mode when AlteraRegistro has armed SaveObjectsNow. It is called on
// show and on each activation, and clearing the flag at the end keeps a later activation from
// recording the already disabled states.
void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    raise();
    // A table still saved from an earlier read-only opening holds the controls' own
    // states: give them back first, or the new table would record them as disabled.
    if (SavedObjectsCount > 0) {
        // RestauraObjetos clears SaveObjectsNow, so the request is kept across the call.
        const bool keep = SaveObjectsNow;
        RestauraObjetos();
        SaveObjectsNow = keep;
    }
    // With the handler off, B_NovoClick and later shows skip FormShow until the states are
    // restored.
    m_showHandlerAttached = false;
    SavedObjects[0] = TSavedObject{this, QStringLiteral("ShowHandler"), true, {}};
    SavedObjectsCount = 1;
    const auto components = findChildren<QObject*>();
    for (QObject* o : components) {
        if (auto* b = qobject_cast<TSpeedButton*>(o)) {
            // B_Sair stays enabled here, and Sair1 below, so the read-only window can still be
            // left.
            if (b == B_Sair)
                continue;
            SalvaObjeto(b, QStringLiteral("TSpeedButton"), b->isEnabled());
            b->setEnabled(false);
        } else if (auto* a = qobject_cast<QAction*>(o); a && isMenuItem(a)) {
            if (a == Sair1)
                continue;
            SalvaObjeto(a, QStringLiteral("TMenuItem"), a->isEnabled());
            a->setEnabled(false);
        } else if (auto* g = qobject_cast<DBGrid*>(o)) {
            SalvaObjeto(g, QStringLiteral("TDBGrid"), g->isReadOnly(), g->editTriggers());
            g->setReadOnly(true);
        }
    }
    SaveObjectsNow = false;
}

// ---- operations of the parent window --------------------------------------------------

void TF_DetailGrid5::ExecutaModal()
{
    // exec returns once the window has closed. An exception cancels the edit before it travels on
    // to the caller.
    try {
        exec();
    } catch (...) {
        if (MainTable && MainTable->isEditing())
            MainTable->cancel();
        throw;
    }
    // Every way out gives the caller its query back in browse state.
    if (MainTable && MainTable->isEditing())
        MainTable->cancel();
}

// Restoring comes before Novo because an earlier read-only opening may have left the controls
// disabled; it also clears SaveObjectsNow, so FormActivate leaves them alone.
void TF_DetailGrid5::NovoRegistro(Query* query)
{
    MainTable = query;
    m_registroExcluido = false;
    LePermissoes();
    RestauraObjetos();
    Novo();
    ExecutaModal();
}

// Without update permission the record still opens, but SaveObjectsNow makes FormActivate disable
// the controls, and FormClose skips its question.
void TF_DetailGrid5::AlteraRegistro(Query* query)
{
    MainTable = query;
    m_registroExcluido = false;
    LePermissoes();
    m_showHandlerAttached = true;
    SaveObjectsNow = NO_Update;
    Altera();
    ExecutaModal();
}

// With ask false the caller's own answer decides; anything but Yes returns before MainTable is
// touched.
void TF_DetailGrid5::ExcluiRegistro(Query* query, bool ask, MessageAnswer answer)
{
    if (ask)
        answer = askQuestion(IDS_0(), MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes)
        return;
    MainTable = query;
    // Taken before the deletion, while the record is still the current one; the error paths need
    // it to find the row again.
    const Dataset::Bookmark target = MainTable->bookmark();
    try {
        Transaction transaction(Database::byName(MainTable->databaseName()));
        MainTable->deleteRecord();
        MainTable->applyUpdates();
        // Runs before the commit, so an exception thrown by the hook keeps the commit from being
        // reached.
        OnCommit(true);
        transaction.commit();
    } catch (const CommitUnknown& lost) {
        // A confirmed deletion falls through to the normal ending below. Otherwise the user has
        // already been told, so a bare Abort ends the operation.
        if (!GravacaoConfirmada(lost, true)) {
            Cancela();
            throw Abort();
        }
    } catch (const RecordConflict&) {
        Cancela();
        // The list shows the record as another user left it, or no longer shows it.
        if (MainTable->gotoBookmark(target))
            MainTable->refreshRecord();
        throw;
    } catch (...) {
        Cancela();
        // The refused record is back in its place and stays the current one.
        MainTable->gotoBookmark(target);
        throw;
    }
    // The cache is accepted after the server's commit; earlier, a failure would leave nothing for
    // Cancela to undo.
    MainTable->commitUpdates();
    AfterCommit(true);
}

// Shows the record without putting it in edit. The save and new controls are disabled for this
// opening, and their former states are given back whether the window closes normally or an
// exception leaves it.
void TF_DetailGrid5::ConsultaRegistro(Query* query)
{
    MainTable = query;
    struct Remembered
    {
        // Guarded pointers, because the modal loop runs arbitrary events and a control may be gone
        // when it ends.
        QPointer<QObject> object;
        bool enabled;
    };
    const Remembered states[] = {{B_Grava, B_Grava->isEnabled()},
                                 {B_Novo, B_Novo->isEnabled()},
                                 {Grava1, Grava1->isEnabled()},
                                 {Novo1, Novo1->isEnabled()}};
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    auto giveBack = [&] {
        for (const Remembered& r : states) {
            if (auto* w = qobject_cast<QWidget*>(r.object.data()))
                w->setEnabled(r.enabled);
            else if (auto* a = qobject_cast<QAction*>(r.object.data()))
                a->setEnabled(r.enabled);
        }
    };
    try {
        ExecutaModal();
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
}

// ---- the record ---------------------------------------------------------------------------

void TF_DetailGrid5::Grava()
{
    if (!MainTable)
        throw DbError(QStringLiteral("%1: no record to save").arg(objectName()));
    if (m_somenteLeitura)
        throw Abort(); // the record is only shown: nothing of it is stored
    try {
        // Declared inside the try block, so the transaction object is already destroyed when a
        // catch block below puts the record back in edit or asks about the outcome.
        Transaction transaction(Database::byName(MainTable->databaseName()));
        MainTable->post();
        MainTable->applyUpdates();
        OnCommit(false);
        transaction.commit();
    } catch (const CommitUnknown& lost) {
        if (!GravacaoConfirmada(lost, false)) {
            try {
                Altera(); // nothing is lost: the user's values are still in the cache
            } catch (...) {
            }
            // GravacaoConfirmada has already shown the message, so the Abort carries none.
            throw Abort();
        }
    } catch (const RecordConflict& conflito) {
        // The conflict goes on as the same type, with the text chosen after the record was read
        // again.
        throw RecordConflict(RecarregaRegistro(conflito));
    } catch (...) {
        // A failure of Altera is swallowed so that the throw below passes on the original error,
        // not this secondary one.
        try {
            Altera(); // the user corrects the record; the values are still in the cache
        } catch (...) {
        }
        throw;
    }
    MainTable->commitUpdates();
    AfterCommit(false);
    // What is stored is what the next close compares with.
    MarcaIntocado();
}

// Drops the editor's changes and reads the row again. If it still exists it returns to edit,
// unless the window is read-only or updates are not permitted; if it is gone the window closes.
QString TF_DetailGrid5::RecarregaRegistro(const RecordConflict& conflito)
{
    // Nothing the editor held is stored over the other user's change.
    MainTable->cancelUpdates();
    const bool existe = MainTable->refreshRecord();
    if (!existe) {
        // The flag makes FormClose skip its question, since there is no row left to save. The
        // close waits for the event loop so that the conflict exception can first leave the
        // handler that is still running.
        m_registroExcluido = true;
        QTimer::singleShot(0, this, [this] { close(); });
    } else if (!m_somenteLeitura && !NO_Update) {
        Altera();
    }
    return RegistroRecarregado(existe, conflito.message());
}

QString TF_DetailGrid5::RegistroRecarregado(bool, const QString& mensagem)
{
    return mensagem;
}

// Switching on cancels a running edit, and Grava refuses while the mode lasts. Switching off
// enables all four controls outright instead of returning to earlier states.
void TF_DetailGrid5::SomenteLeitura(bool ligado)
{
    m_somenteLeitura = ligado;
    if (ligado && MainTable && MainTable->isEditing())
        MainTable->cancel();
    for (QObject* o : std::initializer_list<QObject*>{B_Grava, B_Novo, Grava1, Novo1}) {
        if (auto* w = qobject_cast<QWidget*>(o))
            w->setEnabled(!ligado);
        else if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(!ligado);
    }
}

// Settles a commit whose answer was lost with the connection. True means the change is stored and
// the caller finishes as after a normal commit; both the refused and the unknown outcome give
// false, with different advice to the user.
bool TF_DetailGrid5::GravacaoConfirmada(const CommitUnknown& lost, bool deleting)
{
    // Starting from Unknown means that an empty RegistroGravado or a DbError ends in the cautious
    // message, never in a claim that the record was stored.
    Database::Outcome outcome = Database::Outcome::Unknown;
    try {
        if (RegistroGravado)
            outcome = RegistroGravado(lost);
    } catch (const DbError&) {
        // Still no server to ask.
    }
    switch (outcome) {
    case Database::Outcome::Committed:
        showInformation(
            deleting ? tr("A conexão com o banco de dados caiu ao confirmar a exclusão, mas o registro "
                          "foi excluído.")
                     : tr("A conexão com o banco de dados caiu ao confirmar a gravação, mas o registro "
                          "foi gravado."));
        return true;
    case Database::Outcome::NotCommitted:
        showWarning(
            deleting ? tr("A conexão com o banco de dados caiu ao confirmar a exclusão e o registro não foi "
                          "excluído. Exclua novamente.")
                     : tr("A conexão com o banco de dados caiu ao confirmar a gravação e nada foi gravado. "
                          "Os dados continuam na tela: grave novamente."));
        return false;
    case Database::Outcome::Unknown:
        break;
    }
    showWarning(
        deleting ? tr("A conexão com o banco de dados caiu ao confirmar a exclusão e não foi possível saber "
                      "se o registro foi excluído. Confira a lista antes de excluir novamente.")
                 : tr("A conexão com o banco de dados caiu ao confirmar a gravação e não foi possível saber "
                      "se o registro foi gravado. Os dados continuam na tela: confira o registro antes de "
                      "gravar novamente."));
    return false;
}

void TF_DetailGrid5::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    MainTable->edit();
}

void TF_DetailGrid5::Cancela()
{
    MainTable->cancelUpdates();
}

// Runs the leaving checks of the focused control before a save or close. A shortcut such as Ctrl+S
// does not move the focus, so what was just typed would otherwise not be checked. An exception
// from a check stops the caller before anything is stored.
void TF_DetailGrid5::ExecutaOnExit()
{
    QPointer<QWidget> focused = focusWidget();
    ExitControl* control = focused ? ExitControl::of(focused) : nullptr;
    // The handler is taken off the control so that losing the focus does not run it; it is then
    // called once, explicitly, below.
    ExitControl::Handler handler;
    if (control)
        handler = std::exchange(control->OnExit, nullptr);
    // Runs on success and on failure alike: the handler goes back and so does the focus. The
    // widget is tested again because the handler may have destroyed it.
    auto finish = [&] {
        if (control && focused)
            control->OnExit = handler;
        if (focused && canFocus(focused))
            focused->setFocus(Qt::OtherFocusReason);
    };
    try {
        if (control) {
            // What was typed must be a value, and the control's own conditions hold,
            // before anything is saved.
            control->commitPending();
            control->checkLeave();
        }
        if (focused) {
            ExitControl::Suspension quiet(control);
            focused->clearFocus();
        }
        if (handler && focused)
            handler(focused);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Adds a further dataset to the change check. It has no snapshot until the next MarcaIntocado.
void TF_DetailGrid5::VigiaAlteracoes(Dataset* dataset)
{
    m_retratos.push_back({dataset, std::nullopt});
}

void TF_DetailGrid5::MarcaIntocado()
{
    // Keeps the main table's snapshot at the front; when another query is opened, an entry it
    // already had is removed first so that it is not listed twice.
    if (m_retratos.empty() || m_retratos.front().dataset != MainTable.data()) {
        std::erase_if(m_retratos, [this](const Retrato& r) { return r.dataset == MainTable.data(); });
        m_retratos.insert(m_retratos.begin(), Retrato{MainTable.data(), std::nullopt});
    }
    // A dataset without a current row gets no snapshot, which UsuarioAlterou treats as its own
    // case.
    for (Retrato& r : m_retratos)
        r.valores =
            temRegistro(r.dataset) ? std::optional<QStringList>(valoresDoRegistro(*r.dataset)) : std::nullopt;
}

// Compares the datasets being edited with their snapshots, so values count and not keystrokes: a
// field taken from 10 to 12 and back to 10 is unchanged. Datasets that are not in edit or have no
// row are passed over.
bool TF_DetailGrid5::UsuarioAlterou() const
{
    bool retratado = false;
    for (const Retrato& r : m_retratos) {
        if (!r.dataset || !r.dataset->isEditing() || !temRegistro(r.dataset))
            continue;
        if (r.dataset == MainTable.data())
            retratado = r.valores.has_value();
        // A row taken while browsing and edited since compares with its loaded values.
        if (!r.valores) {
            if (RegistroAlterado(r.dataset))
                return true;
            continue;
        }
        if (valoresDoRegistro(*r.dataset) != *r.valores)
            return true;
    }
    // When the loop did not compare the main table with a snapshot, its own changed state decides.
    return !retratado && RegistroAlterado(MainTable);
}

void TF_DetailGrid5::CliqueTitulo(Field* column)
{
    reordenaPorTitulo(column, detailOrderBy);
}

// ---- handlers -------------------------------------------------------------------------------

void TF_DetailGrid5::B_NovoClick()
{
    // The order matters: the field is checked, the record is saved, and the new one is started
    // last. An exception from either of the first two leaves the user on the old record.
    ExecutaOnExit();
    Grava();
    Novo();
    if (m_showHandlerAttached)
        FormShow(B_Novo);
    // Taken last, so values filled in by Novo or FormShow do not count as typed by the user.
    MarcaIntocado();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

void TF_DetailGrid5::Novo1Click()
{
    // Going through the button keeps both in step: click does nothing on a disabled button.
    B_Novo->click();
}

void TF_DetailGrid5::Grava1Click()
{
    B_Grava->click();
}

void TF_DetailGrid5::Sair1Click()
{
    B_Sair->click();
}

void TF_DetailGrid5::FormShow(QObject*)
{
    if (canFocus(FirstTabField))
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

// Decides whether the window may close; action stays as the caller set it unless the user cancels
// or the save fails.
void TF_DetailGrid5::FormClose(CloseAction& action)
{
    if (!MainTable || NO_Update || m_somenteLeitura || m_registroExcluido)
        return;
    // Brings the field still being typed in through its checks before the record is compared.
    if (MainTable->isEditing())
        ExecutaOnExit();
    // A new record not yet posted is not a cached update; whether it holds anything the user
    // typed is for UsuarioAlterou to say.
    const bool pending = MainTable->cachedUpdates() && MainTable->updatesPending();
    if (!pending && !UsuarioAlterou())
        return;
    switch (askQuestion(IDS_1(), MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        try {
            Grava();
        } catch (...) {
            // A failed save keeps the window open with the record, and the exception goes on to be
            // reported.
            action = CloseAction::None;
            throw;
        }
        break;
    case MessageAnswer::No:
        Cancela();
        break;
    default:
        action = CloseAction::None;
        break;
    }
}

// ---- window events ----------------------------------------------------------------------------

void TF_DetailGrid5::setVisible(bool visible)
{
    // Done at the change from hidden to visible, when descendants have added their controls and a
    // grid can be found.
    if (visible && !isVisible() && layout()) {
        // A window with a list can be made larger to see more of it; the others keep the size
        // their contents ask for.
        const bool grade = findChild<DBGrid*>() != nullptr;
        layout()->setSizeConstraint(grade ? QLayout::SetMinimumSize : QLayout::SetFixedSize);
        if (grade)
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    TF_Global_Form5::setVisible(visible);
}

void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing. Taking
    // a new snapshot then would make the user's unsaved changes look untouched.
    if (event->spontaneous())
        return;
    if (m_showHandlerAttached)
        guarded(this, [this] { FormShow(this); });
    // Follows FormShow, so what that handler sets belongs to the starting values.
    MarcaIntocado();
    guarded(this, [this] { FormActivate(); });
}

bool TF_DetailGrid5::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        guarded(this, [this] { FormActivate(); });
    return TF_Global_Form5::event(event);
}

void TF_DetailGrid5::closeEvent(QCloseEvent* event)
{
    if (!isVisible() || m_closing) {
        TF_Global_Form5::closeEvent(event);
        return;
    }
    CloseAction action = CloseAction::Hide;
    // An exception in FormClose or a None action leaves the window open.
    if (!guarded(this, [&] { FormClose(action); }) || action == CloseAction::None) {
        event->ignore();
        return;
    }
    // QDialog's closeEvent calls reject, which here calls close again; the flag sends that inner
    // call to the base version, so the question is asked once and the window really closes.
    m_closing = true;
    TF_Global_Form5::closeEvent(event);
    m_closing = false;
}

void TF_DetailGrid5::reject()
{
    // Esc and the window's close box go through the close question too.
    if (m_closing)
        TF_Global_Form5::reject();
    else
        close();
}

} // namespace tulka
