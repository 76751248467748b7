/*
 * Runs a modal lookup over a statement given by the caller and hands back one column of the chosen
 * row. Open calls ExecutaPesquisa, which wraps the statement as an inline view followed by two
 * marker lines, opens it, sets up the search panel and blocks in exec(). While the dialog runs,
 * Localiza and DBGrid1TitleClick rewrite the part of Query's text around the markers and reopen it
 * through abreComo. Query's statement and rows are thus the state all steps share, and they must
 * stay open until Open has read the result.
 */
#include "TF_PesquisaGlobal5.h"

#include "LookupParts.h"

#include "CondicaoPesquisa.h"
#include "DBGrid.h"
#include "DatasetModel.h"
#include "DbError.h"
#include "Field.h"
#include "Guarded.h"
#include "Query.h"
#include "ReopenStatement.h"
#include "StatementMarkers.h"
#include "WaitCursor.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tulka {

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(640, 420);

    auto* root = new QVBoxLayout(this);
    auto* toolbar = new QHBoxLayout;
    auto button = [&](const char* name) {
        auto* b = new TSpeedButton(this);
        b->setObjectName(QLatin1String(name));
        toolbar->addWidget(b);
        return b;
    };
    B_OK = button("B_OK");
    B_Cancela = button("B_Cancela");
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    toolbar->addWidget(divider);
    B_Localiza = button("B_Localiza");
    // The word box starts empty and textChanged fires on a change, so the disabled state has to be
    // set by hand; Word_SearchChange takes over from there.
    B_Localiza->setEnabled(false);
    B_Tabela = button("B_Tabela");
    B_Tabela->hide();
    toolbar->addStretch(1);
    root->addLayout(toolbar);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QGridLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    panel->addWidget(ComboBox1, 0, 0);
    panel->addWidget(ComboBox2, 0, 1);
    panel->addWidget(Word_Search, 0, 2, 1, 3);
    panel->addWidget(RadioMaiuscula, 1, 2);
    panel->addWidget(RadioMinuscula, 1, 3);
    panel->addWidget(RadioIdentico, 1, 4);
    panel->setColumnStretch(2, 1);
    root->addWidget(Panel1);
    // Takes the stretch below the search panel. Derived dialogs reach it through bodyLayout() to
    // add their own widgets around the grid.
    m_body = new QVBoxLayout;
    root->addLayout(m_body, 1);

    Query = new tulka::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    // Goes through the virtual method, so a derived dialog's override also runs when a search or a
    // title click reopens the query.
    Query->afterOpen = [this](Dataset&) {
        QueryAfterOpen();
    };

    DBGrid1 = makeLookupGrid(this, Query);
    m_body->addWidget(DBGrid1, 1);

    const LookupMenu menu = makeLookupMenu(this);
    PopupMenu1 = menu.PopupMenu1;
    Pesquisar1 = menu.Pesquisar1;
    OK1 = menu.OK1;
    Cancela1 = menu.Cancela1;
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addAction(QString());
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });

    connectGuarded(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(); });
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this](bool) { Pesquisar1Click(); });
    connectGuarded(OK1, &QAction::triggered, this, [this](bool) { OK1Click(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this](bool) { Cancela1Click(); });
    connectGuarded(Localizar1, &QAction::triggered, this, [this](bool) { Localizar1Click(); });
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex&) { DBGrid1DblClick(); });
    connectGuarded(DBGrid1, &DBGrid::titleClick, this, [this](Field* f) { DBGrid1TitleClick(f); });
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });

    // During construction virtual calls stop at this class: a derived dialog with another list
    // must refill the box, and one with more captions must call retranslate again, in its own
    // constructor.
    ComboBox2->addItems(comparisons());
    retranslate();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

QStringList TF_PesquisaGlobal5::comparisons() const
{
    return comparacoesPesquisa();
}

void TF_PesquisaGlobal5::retranslate()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Tabela->setText(tr("&Tabela"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("Localizar"));
}

// Builds the statement as separate lines so that later steps can find and replace some of them.
// "SELECT A FROM B; ;" loses both semicolons, which would be a syntax error inside the
// parentheses, and becomes "SELECT * FROM (", "SELECT A FROM B", ") T", the where marker and the
// order marker. An order field adds a sixth line after the order marker.
QStringList TF_PesquisaGlobal5::wrapStatement(const QString& sql, const QString& orderField) const
{
    QString inner = sql.trimmed();
    while (inner.endsWith(u';'))
        inner = inner.chopped(1).trimmed();
    // PostgreSQL wants a name for the inline view.
    QStringList lines{QStringLiteral("SELECT * FROM (")};
    lines << inner.split(u'\n');
    lines << QStringLiteral(") T") << whereMarker << orderByMarker;
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quoteIdentifier(orderField.trimmed());
    return lines;
}

void TF_PesquisaGlobal5::abreComo(const QStringList& lines, const std::function<void()>& bind)
{
    // The dialog stays as it was on failure: former statement, former word, former rows.
    reopenWith(*Query, lines, bind);
}

// A hidden ROWID field stays in the field list, so column numbers given by callers do not shift.
// Visibility is set before resetColumns, which has the grid's model set up its columns anew.
void TF_PesquisaGlobal5::QueryAfterOpen()
{
    if (hidesRowid()) {
        for (int i = 0; i < Query->fieldCount(); ++i)
            if (Query->field(i)->fieldName().toUpper() == QLatin1String("ROWID"))
                Query->field(i)->setVisible(false);
    }
    if (DBGrid1->datasetModel())
        DBGrid1->datasetModel()->resetColumns();
}

// The query is opened first because the column list is filled from the fields of its result. On
// return it is still open, so the caller can read the chosen row and must close it; an exception
// from opening passes through before the dialog is shown.
bool TF_PesquisaGlobal5::ExecutaPesquisa(const QString& sql, const QString& orderField, pgStyle style,
                                         int defaultOperator, int defaultField)
{
    Query->close();
    abreComo(wrapStatement(sql, orderField));
    if (style == pgWordSearch) {
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        int rowid = -1;
        for (int i = 0; i < Query->fieldCount(); ++i) {
            ComboBox1->addItem(Query->field(i)->fieldName());
            if (Query->field(i)->fieldName().toUpper() == QLatin1String("ROWID"))
                rowid = i;
        }
        // The default column counts the list as the statement gives it, ROWID included.
        ComboBox1->setCurrentIndex(defaultField - 1);
        // Removing ROWID after the selection keeps the right column chosen, since the combo box
        // follows its current item. With ROWID, CODIGO, NOME and defaultField 3, index 2 is
        // selected; removing item 0 leaves NOME current at index 1. Removing first would have made
        // index 2 point past the end.
        if (rowid >= 0 && hidesRowid())
            ComboBox1->removeItem(rowid);
        // Counts from 1 into the list from comparisons(), so the same number can mean another
        // operator in a derived dialog. A 0 becomes index -1, which leaves nothing selected.
        ComboBox2->setCurrentIndex(defaultOperator - 1);
        // Must be set before exec(), because showing the dialog triggers FormShow, which reads it
        // to place the focus.
        m_tag = 1;
    } else {
        B_Localiza->hide();
        Panel1->hide();
        ComboBox1->clear();
        Pesquisar1->setEnabled(false);
        m_tag = 0;
    }
    return exec() == QDialog::Accepted;
}

void TF_PesquisaGlobal5::Open(const QString& sql, int resultField, QVariant& result,
                              const QString& orderField, pgStyle style, int defaultOperator, int defaultField)
{
    // Cleared first, so a cancelled lookup or an exception leaves the caller with Null and not
    // with an earlier value.
    result = QVariant();
    ResultField = resultField;
    bool chosen = false;
    try {
        chosen = ExecutaPesquisa(sql, orderField, style, defaultOperator, defaultField);
    } catch (...) {
        Query->close();
        throw;
    }
    // OK can be pressed on an empty result, or after a failed search has left the query closed,
    // and the column number comes from the caller; in these cases the result stays Null.
    // resultField 2 reads field(1) of the current row.
    if (chosen && Query->isActive() && !Query->isEmpty() && resultField >= 1 &&
        resultField <= Query->fieldCount())
        result = Query->field(resultField - 1)->value();
    Query->close();
}

void TF_PesquisaGlobal5::FormShow()
{
    if (m_tag == 1) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        // The word of the previous lookup is still in the box; with it selected, typing replaces
        // it.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not move the focus again.
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

// Return and the keypad's Enter are handled here and accepted, so the dialog's default button
// handling does not act on the same key press as well.
void TF_PesquisaGlobal5::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The word box's own menu runs the search; everywhere else Enter confirms.
        if (Word_Search->hasFocus())
            guarded(this, [this] { Localizar1Click(); });
        else
            guarded(this, [this] { OK1Click(); });
        event->accept();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

// ---- handlers ----------------------------------------------------------------------------

void TF_PesquisaGlobal5::B_OKClick()
{
    accept();
}

void TF_PesquisaGlobal5::B_CancelaClick()
{
    reject();
}

void TF_PesquisaGlobal5::DBGrid1DblClick()
{
    // click() does nothing on a disabled button, so a double click confirms under the same
    // condition as the button itself.
    B_OK->click();
}

void TF_PesquisaGlobal5::OK1Click()
{
    B_OK->click();
}

void TF_PesquisaGlobal5::Cancela1Click()
{
    B_Cancela->click();
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::Pesquisar1Click()
{
    B_LocalizaClick();
}

void TF_PesquisaGlobal5::Localizar1Click()
{
    if (Word_Search->text().isEmpty())
        return;
    B_LocalizaClick();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(Field* column)
{
    if (!column)
        return;
    // Restores the cursor when the scope ends, also when reopening throws.
    WaitCursor wait;
    // The search condition sits between the markers and stays.
    abreComo(orderByColumn(Query->sql(), column->fieldName()));
}

// The empty word is refused here and not in Localiza, because the report dialog calls Localiza
// directly to list rows without a word.
void TF_PesquisaGlobal5::B_LocalizaClick()
{
    if (!Word_Search->text().isEmpty())
        Localiza();
}

// Replaces the search condition in the current statement, reopens it and acts on the number of
// rows. It works on Query's own lines, not on the caller's statement, so an ordering chosen by a
// title click survives the search.
void TF_PesquisaGlobal5::Localiza()
{
    // The columns stay known when a failed search left the query closed: the next one may work.
    if (Query->fieldCount() == 0 || !podePesquisar())
        return;
    // Looked up by name, since removing ROWID makes positions in the combo box differ from field
    // positions. A text that names no field ends the search with the statement untouched.
    Field* column = Query->findField(ComboBox1->currentText());
    if (!column)
        return;
    WaitCursor wait;
    QStringList lines = Query->sql();
    qsizetype where = lastLineWith(lines, whereMarker);
    const qsizetype order = lastLineWith(lines, orderByMarker);
    if (where >= 0 && order > where) {
        lines.erase(lines.begin() + where, lines.begin() + order);
    } else if (where >= 0) {
        lines.erase(lines.begin() + where, lines.end());
    } else {
        where = order >= 0 ? order : lines.size();
    }
    // Upper case is the fallback when neither of the other two buttons is checked.
    const TratamentoCaixa caixa = RadioMinuscula->isChecked()  ? TratamentoCaixa::Minusculas
                                  : RadioIdentico->isChecked() ? TratamentoCaixa::Identico
                                                               : TratamentoCaixa::Maiusculas;
    const CondicaoPesquisa condicao =
        montaCondicao(column->fieldName(), column->dataType(), caixa, ComboBox2->currentText(),
                      Word_Search->text(), searchParameter());
    // Both inserts use the same index: the marker goes in second and pushes the condition below
    // it, where the next search expects it.
    lines.insert(where, condicao.linha + condicaoExtra());
    lines.insert(where, whereMarker);
    // The word travels as a bound value, apart from the statement text. The callback uses the
    // local condicao by reference, so it must run before this method returns.
    abreComo(lines, [&] { Query->paramByName(searchParameter()).setValue(condicao.valor); });

    const int rows = Query->recordCount();
    // A single row ends the dialog as if OK had been pressed, unless the variant declines. With
    // two or more rows the Abort also ends the calling handler, so Localizar1Click does not go on
    // to move the focus. With none, the dialog stays open on the empty result.
    if (rows == 1 && confirmsSingleRow()) {
        B_OKClick();
    } else if (rows >= 2) {
        Query->first();
        throw Abort(); // the user chooses
    }
}

} // namespace tulka
