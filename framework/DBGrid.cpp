#include "DBGrid.h"

#include "Dataset.h"
#include "DatasetModel.h"
#include "Guarded.h"

#include <QHeaderView>

namespace tulka {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (Field* f = columnField(section))
            Q_EMIT titleClick(f);
    });
}

void DBGrid::setDataset(Dataset* dataset)
{
    m_dataset = dataset;
    delete m_model;
    m_model = new DatasetModel(dataset, this);
    setModel(m_model);
    connect(dataset, &Dataset::currentRowChanged, this, &DBGrid::followDataset);
    connect(dataset, &Dataset::rowsReset, this, [this] {
        // Columns as wide as what they show, within reason.
        resizeColumnsToContents();
        for (int c = 0; c < m_model->columnCount(); ++c)
            if (columnWidth(c) > 280)
                setColumnWidth(c, 280);
        followDataset(m_dataset->currentRow());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (m_syncing || !current.isValid() || !m_dataset || !m_dataset->isActive())
                    return;
                guarded(this, [&] { m_dataset->setCurrentRow(current.row()); });
            });
}

void DBGrid::followDataset(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    m_syncing = true;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(m_model->index(row, column));
    m_syncing = false;
}

Field* DBGrid::columnField(int column) const
{
    return m_model ? m_model->fieldAt(column) : nullptr;
}

QStringList DBGrid::columnTitles() const
{
    QStringList titles;
    if (m_model)
        for (int c = 0; c < m_model->columnCount(); ++c)
            titles << m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return titles;
}

} // namespace tulka
