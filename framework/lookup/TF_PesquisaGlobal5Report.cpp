/*
 * Extends the lookup dialog with its own table, an active/inactive filter and the marking of
 * several rows. The caller fills parametrosPesquisa and calls Open, which copies the settings into
 * members and runs the inherited ExecutaPesquisa. QueryAfterOpen then finds the filter column and
 * resets the table's model, and FormShow queues a first search for when the dialog is running. The
 * table and Query keep their current rows in step in both directions, with m_syncing breaking the
 * loop. The answer is a list of texts read before the query is closed.
 */
#include "TF_PesquisaGlobal5Report.h"

#include "DBGrid.h"
#include "Field.h"
#include "Guarded.h"
#include "Messages.h"
#include "Query.h"
#include "ReportGridModel.h"
#include "StatementMarkers.h"
#include "widgets/TSpeedButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tulka {

QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    auto* filters = new QHBoxLayout;
    CheckBoxAtivos = new QCheckBox(this);
    CheckBoxAtivos->setObjectName(QStringLiteral("CheckBoxAtivos"));
    CheckBoxInativos = new QCheckBox(this);
    CheckBoxInativos->setObjectName(QStringLiteral("CheckBoxInativos"));
    filters->addWidget(CheckBoxAtivos);
    filters->addWidget(CheckBoxInativos);
    filters->addStretch(1);
    auto button = [&](const char* name) {
        auto* b = new TSpeedButton(this);
        b->setObjectName(QLatin1String(name));
        filters->addWidget(b);
        return b;
    };
    B_SelecionarTodos = button("B_SelecionarTodos");
    B_DesmarcarTodos = button("B_DesmarcarTodos");
    B_InverterSelecao = button("B_InverterSelecao");
    bodyLayout()->insertLayout(0, filters);

    // The inherited grid is hidden, not deleted, because the base class still uses it, for example
    // in QueryAfterOpen and FormShow.
    DBGrid1->hide();
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    m_model = new ReportGridModel(Query, this);
    cxGrid1->setModel(m_model);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->hide();
    QPalette colours = cxGrid1->palette();
    // Setting both groups keeps the selected row in the same colours while the window is inactive.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    cxGrid1->setPalette(colours);
    bodyLayout()->addWidget(cxGrid1, 1);

    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would belong to the old one.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (!m_syncing && current.isValid() && Query->isActive())
                    guarded(this, [&] { Query->setCurrentRow(current.row()); });
            });
    connect(Query, &Dataset::currentRowChanged, this, &TF_PesquisaGlobal5Report::followDataset);
    connectGuarded(cxGrid1, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex&) { cxGrid1DblClick(); });
    // clicked is not emitted by setChecked, so the resets in FormShow do not start a search of
    // their own.
    connectGuarded(CheckBoxAtivos, &QCheckBox::clicked, this, [this](bool) { Localiza(); });
    connectGuarded(CheckBoxInativos, &QCheckBox::clicked, this, [this](bool) { Localiza(); });
    connect(B_SelecionarTodos, &QToolButton::clicked, this, [this] { m_model->chooseAll(true); });
    connect(B_DesmarcarTodos, &QToolButton::clicked, this, [this] { m_model->chooseAll(false); });
    connect(B_InverterSelecao, &QToolButton::clicked, this, [this] { m_model->invertChoice(); });

    // Needed again here, because the call in the base constructor reached the base version and
    // these widgets did not exist yet.
    retranslate();
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::retranslate()
{
    TF_PesquisaGlobal5::retranslate();
    CheckBoxAtivos->setText(tr("Ativos"));
    CheckBoxInativos->setText(tr("Inativos"));
    B_SelecionarTodos->setText(tr("Selecionar Todos"));
    B_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    B_InverterSelecao->setText(tr("Inverter Seleção"));
}

void TF_PesquisaGlobal5Report::LimpaParametros()
{
    parametrosPesquisa = TParametrosPesquisa{};
}

// The order field is ignored in this variant; ordering can come from what is added after the order
// marker.
QStringList TF_PesquisaGlobal5Report::wrapStatement(const QString& sql, const QString&) const
{
    QString inner = sql.trimmed();
    while (inner.endsWith(u';'))
        inner = inner.chopped(1).trimmed();
    QStringList lines{QStringLiteral("SELECT T.*  FROM (")};
    lines << inner.split(u'\n');
    lines << QStringLiteral(") T ") << whereMarker << orderByMarker;
    return lines;
}

void TF_PesquisaGlobal5Report::QueryAfterOpen()
{
    TF_PesquisaGlobal5::QueryAfterOpen();
    // Only a column the result really has can filter (its real spelling, quoted).
    const Field* active = m_activeWanted.isEmpty() ? nullptr : Query->findField(m_activeWanted);
    // Must be known before the model is reset below. It stays empty when the result has no such
    // column, which turns off the filter, its check boxes and the check in podePesquisar.
    m_activeField = active ? active->fieldName() : QString();
    m_model->reset(m_multiple, m_activeField);
    // Up to three data columns share the full width; from four on the user can resize them.
    cxGrid1->horizontalHeader()->setSectionResizeMode(
        m_model->dataColumnCount() > 3 ? QHeaderView::Interactive : QHeaderView::Stretch);
    // Puts the table back on the query's current row after the model has been reset.
    followDataset(Query->currentRow());
}

// Moves the table to the query's row. The flag stops the selection handler from writing the same
// row back to Query. A row outside the model, such as -1 for none, is ignored.
void TF_PesquisaGlobal5Report::followDataset(int row)
{
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    m_syncing = true;
    cxGrid1->setCurrentIndex(m_model->index(row, 0));
    m_syncing = false;
}

// Both boxes checked means no restriction, so nothing is added. With just CheckBoxAtivos checked
// and the column ATIVO, the text is AND, the quoted column and "= 1"; with just the other box it
// compares with 0. The leading AND relies on the condition Localiza puts in front of it.
QString TF_PesquisaGlobal5Report::condicaoExtra() const
{
    if (m_activeField.isEmpty() || CheckBoxAtivos->isChecked() == CheckBoxInativos->isChecked())
        return {};
    return QStringLiteral(" AND ") + quoteIdentifier(m_activeField) +
           (CheckBoxAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

// Both boxes clear would look like "no restriction" to condicaoExtra, so that case is stopped here
// with a message.
bool TF_PesquisaGlobal5Report::podePesquisar()
{
    if (!m_activeField.isEmpty() && !CheckBoxAtivos->isChecked() && !CheckBoxInativos->isChecked()) {
        showInformation(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return false;
    }
    return true;
}

// Runs after the statement has opened, so the filter column is already known. The boxes go back to
// active rows at each showing, unlike the search word, which is kept.
void TF_PesquisaGlobal5Report::FormShow()
{
    TF_PesquisaGlobal5::FormShow();
    const bool filtro = !m_activeField.isEmpty();
    CheckBoxAtivos->setVisible(filtro);
    CheckBoxInativos->setVisible(filtro);
    CheckBoxAtivos->setChecked(true);
    CheckBoxInativos->setChecked(false);
    B_SelecionarTodos->setVisible(m_multiple);
    B_DesmarcarTodos->setVisible(m_multiple);
    B_InverterSelecao->setVisible(m_multiple);
    // The first search once the dialog runs (it may confirm a single row at once).
    QTimer::singleShot(0, this, [this] { guarded(this, [this] { Localiza(); }); });
}

void TF_PesquisaGlobal5Report::cxGrid1DblClick()
{
    // In multiple mode Open reads the marks, not the current row, so the row must be marked before
    // confirming.
    if (m_multiple)
        m_model->choose(Query->currentRow(), true);
    B_OK->click();
}

// Returns no value when the dialog is cancelled, and a list, possibly empty, when it is confirmed
// with the query open.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // Resets the parameters on return and on exceptions alike, so settings do not leak into the
    // next lookup; callers fill them in before each call.
    auto defaults = qScopeGuard([this] { LimpaParametros(); });
    const TParametrosPesquisa p = parametrosPesquisa;
    m_multiple = p.utilizaMultiplasSelecao;
    m_activeWanted = p.nomeCampoAtivo.trimmed();
    // A plain text test that INATIVO also passes; QueryAfterOpen later drops the name if the
    // result has no such column.
    if (m_activeWanted.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        m_activeWanted = QStringLiteral("ATIVO");
    m_activeField.clear();
    ResultField = p.ResultField.isNull() ? 1 : p.ResultField.toInt();
    bool chosen = false;
    try {
        // Without a value from the caller, the third comparison and the second column are
        // preselected.
        chosen = ExecutaPesquisa(p.Sql, QString(), p.Style,
                                 p.DefaultOperator.isNull() ? 3 : p.DefaultOperator.toInt(),
                                 p.DefaultField.isNull() ? 2 : p.DefaultField.toInt());
    } catch (...) {
        Query->close();
        throw;
    }
    std::optional<QStringList> result;
    if (chosen && Query->isActive()) {
        QStringList values;
        // A single choice, or a result of one row whether marked or not, gives all columns of the
        // current row. Otherwise each marked row gives one text: with ResultField 2 and rows 0 and
        // 2 marked, the list holds column index 1 of those two rows. No marks give an empty list.
        if (!m_multiple || Query->recordCount() == 1) {
            if (!Query->isEmpty())
                for (int i = 0; i < Query->fieldCount(); ++i)
                    values << Query->field(i)->asString();
        } else if (ResultField >= 1 && ResultField <= Query->fieldCount()) {
            const Field* f = Query->field(ResultField - 1);
            for (int row = 0; row < Query->recordCount(); ++row)
                if (m_model->isChosen(row))
                    values << f->displayTextOf(Query->valueAt(row, ResultField - 1));
        }
        result = values;
    }
    Query->close();
    return result;
}

} // namespace tulka
