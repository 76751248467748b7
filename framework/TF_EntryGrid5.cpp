/*
 * Provides the common frame of a record list window: toolbar, menu shortcuts that click its
 * buttons, a main query and an in-memory set of filter criteria. Showing the window reads the
 * permissions and may open the query; the query's open, post and delete hooks lead to
 * Ativa_Desativa_Botoes, which sets buttons and menu items from the permissions and the presence
 * of a record. Filtering works on the dialog's copy of the criteria, and printing builds a listing
 * from the grid. The statement and the grid have to be supplied from outside this code.
 */
#include "TF_EntryGrid5.h"

#include "DBGrid.h"
#include "DatasetModel.h"
#include "EnterKeyNavigation.h"
#include "Guarded.h"
#include "MemoryDataset.h"
#include "Permissoes.h"
#include "Query.h"
#include "ReopenStatement.h"
#include "StatementMarkers.h"
#include "TF_FiltroGlobal2.h"
#include "TF_Listagem5.h"
#include "UpdateSql.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace tulka {

namespace {
// Fills `to` with the rows of `from`, pairing columns by position and not by name, so both must
// list their fields in the same order; columns beyond the shorter list are skipped. It relies on
// the close and open pair to leave `to` without its former rows. A closed source counts as having
// no criteria.
void copyCriteria(Dataset& from, MemoryDataset& to)
{
    to.close();
    to.open();
    if (!from.isActive())
        return;
    for (int row = 0; row < from.recordCount(); ++row) {
        to.append();
        for (int c = 0; c < to.fieldCount() && c < from.fieldCount(); ++c)
            to.field(c)->setValue(from.valueAt(row, c));
        to.post();
    }
}
} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent) : TF_Global_Form5(parent)
{
    auto* root = new QVBoxLayout(this);
    m_toolbar = new QHBoxLayout;
    root->addLayout(m_toolbar);
    m_content = new QVBoxLayout;
    root->addLayout(m_content, 1);

    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        m_toolbar->addWidget(b);
        return b;
    };
    B_Novo = button("B_Novo");
    B_Altera = button("B_Altera");
    B_Exclui = button("B_Exclui");
    m_toolbar->addSpacing(12);
    B_Localiza = button("B_Localiza");
    B_Pesquisa_Principal = button("B_Pesquisa_Principal");
    B_Pesquisa_Principal->hide();
    B_Filtro = button("B_Filtro");
    B_Print = button("B_Print");
    m_toolbar->addSpacing(12);
    B_Sair = button("B_Sair");
    m_toolbar->addStretch(1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char* name, const QKeySequence& key, QPushButton* target) {
        QAction* a = PopupMenu1->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window too keeps the shortcut working while the menu is closed.
        addAction(a);
        connect(a, &QAction::triggered, target, &QPushButton::click);
        return a;
    };
    Novo1 = item("Novo1", QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = item("Altera1", QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = item("Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Filtro1 = item("Filtro1", QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 = item("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    Sair1 = item("Sair1", QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    // B_Novo and B_Pesquisa_Principal are not connected in this constructor, so a window that uses
    // them connects its own handlers.
    connectGuarded(B_Altera, &QPushButton::clicked, this, [this](bool) { B_AlteraClick(); });
    connectGuarded(B_Exclui, &QPushButton::clicked, this, [this](bool) { B_ExcluiClick(); });
    connectGuarded(B_Localiza, &QPushButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    connectGuarded(B_Filtro, &QPushButton::clicked, this, [this](bool) { B_FiltroClick(); });
    connectGuarded(B_Print, &QPushButton::clicked, this, [this](bool) { B_PrintClick(); });
    connect(B_Sair, &QPushButton::clicked, this, &QWidget::close);

    MainTable = new Query(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setCachedUpdates(true);
    UPD_MainTable = new UpdateSql(this);
    UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));
    MainTable->setUpdateObject(UPD_MainTable);
    MainTable->afterOpen = [this](Dataset&) {
        MainTableAfterOpen();
    };
    MainTable->afterPost = [this](Dataset&) {
        Ativa_Desativa_Botoes();
    };
    // Deleting the last row must switch off the buttons that need a record.
    MainTable->afterDelete = [this](Dataset&) {
        Ativa_Desativa_Botoes();
    };

    // The kept criteria: five text columns, rows kept in memory only.
    Q_Criterio_Filtro2 = new MemoryDataset(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    // The order of these names matters, because copyCriteria pairs them by position with the
    // filter dialog's fields.
    for (const char* name : {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"})
        Q_Criterio_Filtro2->addField(QString::fromLatin1(name), FieldType::Text);

    new EnterKeyNavigation(this);
    retranslate();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // As a child object the query would otherwise be destroyed by the QObject destructor, after
    // this class's part is gone, while its hooks still hold `this`.
    MainTable->close();
}

void TF_EntryGrid5::retranslate()
{
    setWindowTitle(windowTitle());
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(QStringLiteral("Cria um novo registro"));
    B_Altera->setText(tr("&Altera"));
    B_Altera->setToolTip(QStringLiteral("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(QStringLiteral("Exclui o registro corrente"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal->setText(QStringLiteral("&Pesquisa"));
    B_Pesquisa_Principal->setToolTip(QStringLiteral("Localiza um registro"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(QStringLiteral("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(QStringLiteral("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    // The menu takes its captions from the buttons, so these lines must follow the button texts
    // above.
    Novo1->setText(B_Novo->text());
    Altera1->setText(B_Altera->text());
    Exclui1->setText(B_Exclui->text());
    Filtro1->setText(B_Filtro->text());
    Imprime1->setText(B_Print->text());
    Sair1->setText(B_Sair->text());
}

// With the window title "Bancos" the untranslated prefix gives "Listagem Bancos". A translated
// prefix without a final blank gets one, and one that has it is not given a second.
QString TF_EntryGrid5::IDS_0() const
{
    // The Spanish and English words come without the Portuguese trailing blank.
    QString prefix = tr("Listagem ");
    if (!prefix.endsWith(u' '))
        prefix += u' ';
    return prefix + windowTitle();
}

void TF_EntryGrid5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimized window is restored.
    // Running FormShow then would close and reopen the list under the user.
    if (!event->spontaneous()) {
        guarded(this, [this] { FormShow(); });
        Q_EMIT formShown();
    }
}

void TF_EntryGrid5::closeEvent(QCloseEvent* event)
{
    guarded(this, [this] { FormClose(); });
    TF_Global_Form5::closeEvent(event);
}

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2->close();
    Q_Criterio_Filtro2->open();
    // Lets the window paint before the permissions and the list are read. Other pending events are
    // delivered too, so handlers may run before the lines below.
    QCoreApplication::processEvents();
    const Permissoes permissoes = lePermissoes();
    NO_Insert = permissoes.NO_Insert;
    NO_Update = permissoes.NO_Update;
    NO_Delete = permissoes.NO_Delete;
    MainTable->close();
    if (AbreMainTableAoMostrar && !MainTable->sql().isEmpty())
        MainTable->open();
    // Needed although afterOpen does the same: when the query stays closed that hook does not run,
    // and the buttons would keep a state set before the permissions were read.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose()
{
    Q_Criterio_Filtro2->close();
}

void TF_EntryGrid5::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
}

// With an open but empty query, Altera, Exclui and Print go off and Novo depends on NO_Insert
// alone. With a record and NO_Delete set, Altera and Print are on and Exclui is off.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRecord = MainTable->isActive() && !MainTable->isEmpty();
    // Hidden buttons are never touched.
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(hasRecord);
    // isHidden is true for a button hidden explicitly. isVisible would also be false while the
    // whole window is off screen, and the update would be missed.
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(hasRecord && !NO_Delete);
    if (!B_Print->isHidden())
        B_Print->setEnabled(hasRecord);
    // The actions copy the buttons' state, so the menu greys out the same entries.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::CliqueTitulo(Field* column)
{
    // No direction is passed, so a second click on the same title repeats the order and does not
    // reverse it.
    reordenaPorTitulo(column, [](const QStringList& sql, const QString& coluna) { return orderByColumn(sql, coluna); });
}

void TF_EntryGrid5::B_AlteraClick() {}

void TF_EntryGrid5::B_ExcluiClick() {}

void TF_EntryGrid5::B_LocalizaClick()
{
    // Focus is dropped only if it lies in this window; a focused widget elsewhere is left alone.
    if (QWidget* w = QApplication::focusWidget(); w && w->window() == this)
        w->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick()
{
    auto dialog = std::make_unique<TF_FiltroGlobal2>(this);
    // The dialog is destroyed when this function ends, so the object behind this member can be
    // used only while the filter is running.
    F_FiltroGlobal2 = dialog.get();
    // Titles are keyed by field name, so the dialog can look up a field's grid caption. Columns
    // without a field are skipped, and without a grid the map gets no entries here.
    if (Grid)
        for (int c = 0; c < Grid->datasetModel()->columnCount(); ++c)
            if (Field* f = Grid->columnField(c))
                dialog->ColumnTitles.insert(
                    f->fieldName(),
                    Grid->datasetModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    // The dialog starts from the kept criteria, and its rows are copied back only when OK is set,
    // so a cancelled filter leaves the kept ones unchanged.
    copyCriteria(*Q_Criterio_Filtro2, *dialog->Q_Criterio);
    dialog->Filtro(*MainTable);
    if (dialog->OK)
        copyCriteria(*dialog->Q_Criterio, *Q_Criterio_Filtro2);
}

// Returns null when there is no grid, which callers must check; otherwise the caller owns the
// listing.
std::unique_ptr<TF_Listagem5> TF_EntryGrid5::Listagem()
{
    if (!Grid)
        return nullptr;
    auto listing = std::make_unique<TF_Listagem5>();
    listing->CriaRelatorio(Grid);
    listing->setTitle(IDS_0());
    listing->setSubtitle(listingSubtitle());
    return listing;
}

void TF_EntryGrid5::B_PrintClick()
{
    // The listing is destroyed as soon as preview returns.
    if (auto listing = Listagem())
        listing->report.preview(this);
}

} // namespace tulka
