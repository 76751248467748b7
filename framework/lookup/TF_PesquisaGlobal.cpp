/*
 * Runs a modal search dialog and hands the chosen row back to the caller. Open starts the dialog,
 * its show event triggers FormShow, and that runs the first query; later searches bind a new LIKE
 * pattern and reopen the same statement. The caller must set the statement, WordSearch and
 * ResultField before Open. On acceptance Open copies the current row into Results and closes the
 * query, so afterwards the values are available only through Results.
 */
#include "TF_PesquisaGlobal.h"

#include "LookupParts.h"

#include "CondicaoPesquisa.h"
#include "DBGrid.h"
#include "Field.h"
#include "Guarded.h"
#include "Messages.h"
#include "Query.h"
#include "StatementMarkers.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tulka {

// A QPointer, so it turns null by itself when the dialog is destroyed.
QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(600, 400);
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
    B_Pesquisa = button("B_Pesquisa");
    toolbar->addStretch(1);
    root->addLayout(toolbar);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    // FormShow clears this initial text before it runs the first search.
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioConteudo = new QRadioButton(Panel1);
    RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
    // Radio buttons with the same parent exclude each other, so one mode stays checked from here
    // on.
    RadioConteudo->setChecked(true);
    RadioIniciado = new QRadioButton(Panel1);
    RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
    RadioFinalizado = new QRadioButton(Panel1);
    RadioFinalizado->setObjectName(QStringLiteral("RadioFinalizado"));
    panel->addWidget(Word_Search, 1);
    panel->addWidget(Label1);
    panel->addWidget(RadioConteudo);
    panel->addWidget(RadioIniciado);
    panel->addWidget(RadioFinalizado);
    root->addWidget(Panel1);

    // The member Query hides the class name inside this class, so the type needs its namespace.
    Query = new tulka::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    DBGrid1 = makeLookupGrid(this, Query);
    root->addWidget(DBGrid1, 1);

    const LookupMenu menu = makeLookupMenu(this);
    PopupMenu1 = menu.PopupMenu1;
    Pesquisar1 = menu.Pesquisar1;
    OK1 = menu.OK1;
    Cancela1 = menu.Cancela1;

    connectGuarded(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(); });
    connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this](bool) { B_PesquisaClick(); });
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this](bool) { B_PesquisaClick(); });
    // The menu entries and the double click go through the button, so they do nothing while it is
    // disabled.
    connectGuarded(OK1, &QAction::triggered, this, [this](bool) { B_OK->click(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this](bool) { B_Cancela->click(); });
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex&) { DBGrid1DblClick(); });
    connectGuarded(DBGrid1, &DBGrid::titleClick, this, [this](Field* f) { DBGrid1TitleClick(f); });
    // Must come last, as it sets texts on widgets and actions created above.
    retranslate();
}

void TF_PesquisaGlobal::retranslate()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioConteudo->setText(tr("Conteúdo"));
    RadioConteudo->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioIniciado->setText(tr("Iniciado por"));
    RadioIniciado->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioFinalizado->setText(tr("Finalizado por"));
    RadioFinalizado->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
}

void TF_PesquisaGlobal::Open(QVariant& result)
{
    // Cleared first, so a cancelled dialog or an empty result leaves an invalid QVariant and no
    // values from an earlier run.
    result = QVariant();
    Results.clear();
    const bool chosen = exec() == QDialog::Accepted;
    if (chosen && Query->isActive() && !Query->isEmpty()) {
        for (int i = 0; i < Query->fieldCount(); ++i)
            Results << Query->field(i)->value();
        // ResultField counts from 1: a value of 2 returns Results[1]. Outside the range, result
        // stays invalid although Results is filled.
        if (ResultField >= 1 && ResultField <= Results.size())
            result = Results[ResultField - 1];
    }
    // The field values must be copied before this point.
    Query->close();
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Counts from 1 like ResultField; any other index gives an invalid QVariant. The values stay
    // until the next Open.
    return index >= 1 && index <= Results.size() ? Results[index - 1] : QVariant();
}

void TF_PesquisaGlobal::FormShow()
{
    // F3 calls the search directly, so it has to be off when there is no word to search.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Query->close();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus(Qt::OtherFocusReason);
        B_PesquisaClick(); // an empty word lists every row
        return;
    }
    Panel1->hide();
    // Without a word search the caller's statement is opened as it stands, with no parameter set
    // here.
    Query->open();
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimizing, and must
    // not reset the word and the results.
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void TF_PesquisaGlobal::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter searches while the word field has the focus and confirms the current row
        // otherwise. The event is not passed on, so QDialog's own Enter handling does not run as
        // well.
        if (Word_Search->hasFocus() && WordSearch)
            guarded(this, [this] { B_PesquisaClick(); });
        else
            guarded(this, [this] { B_OK->click(); });
        event->accept();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    // The caller's statement compares with LIKE: the word's own "%" and "_" are literal.
    const QString word = escapaCuringas(Word_Search->text().toUpper().trimmed());
    // The word was upper-cased above, so the statement must compare it with upper-case text.
    // "ab_c" gives "AB\_C%" for the beginning, "%AB\_C" for the end and "%AB\_C%" for the content.
    QString pattern;
    if (RadioIniciado->isChecked())
        pattern = word + u'%';
    else if (RadioFinalizado->isChecked())
        pattern = u'%' + word;
    else
        pattern = u'%' + word + u'%';
    Query->close();
    Query->paramByName(searchParameter()).setValue(pattern);
    Query->open();
}

void TF_PesquisaGlobal::B_OKClick()
{
    // Ends exec in Open with Accepted, and the row is read there.
    accept();
}

void TF_PesquisaGlobal::B_CancelaClick()
{
    reject();
}

void TF_PesquisaGlobal::DBGrid1DblClick()
{
    B_OK->click();
}

QString pesquisaGlobalOrdenada(const QString& statement, const QString& column)
{
    QString text = statement;
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    const qsizetype where = text.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const qsizetype order = text.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    // The head ends at whichever clause comes first, or at the end of the text when there is
    // neither.
    qsizetype headEnd = text.size();
    if (where >= 0)
        headEnd = where;
    if (order >= 0 && order < headEnd)
        headEnd = order;
    const QString head = text.left(headEnd);
    QString condition, ordering;
    if (where >= 0) {
        const qsizetype end = order > where ? order : text.size();
        // Skips the five letters of "where" and one separator; the 9 below does the same for
        // "order by".
        condition = text.mid(where + 6, end - where - 6);
    }
    if (order >= 0)
        ordering = text.mid(order + 9);
    const QString quoted = quoteIdentifier(column);
    QString result = head;
    if (where >= 0)
        result += QStringLiteral(" where ") + condition.trimmed();
    if (ordering.trimmed() != quoted) {
        // The search is for the exact text written below, spaces and comment included, so both
        // places must change together.
        const bool wasAscending =
            text.contains(QStringLiteral(" order by ") + quoted + QStringLiteral(" ASC /* ORDER ASC */"));
        result += QStringLiteral(" order by ") + quoted +
                  (wasAscending ? QStringLiteral(" DESC /* ORDER DESC */")
                                : QStringLiteral(" ASC /* ORDER ASC */"));
    }
    return result;
}

void TF_PesquisaGlobal::DBGrid1TitleClick(Field* column)
{
    if (!column)
        return;
    // Kept so that a refused ordering can be undone. The reopening in the handler is outside the
    // try, so a failure there reaches the caller.
    const QStringList before = Query->sql();
    Query->setSql(pesquisaGlobalOrdenada(before.join(u'\n'), column->fieldName()));
    try {
        Query->open();
    } catch (...) {
        showError(tr("Erro no filtro!"));
        Query->setSql(before);
        Query->open();
    }
}

} // namespace tulka
