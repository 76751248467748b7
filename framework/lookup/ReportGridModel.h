#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

#include "Dataset.h"

namespace tulka {

// The rows of the report lookup: an optional leading check column for choosing several
// rows, up to ten data columns, and an optional active-flag column. Rows whose flag is
// not 1 are drawn in red while the flag is shown. The choice is kept per row, starting
// from the statement's own SEL column when it has one.
class ReportGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ReportGridModel(Dataset* dataset, QObject* parent = nullptr);

    // Re-reads the columns and the rows (after the statement was opened).
    void reset(bool multipleChoice, const QString& activeColumn);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    bool isChosen(int row) const
    {
        return row >= 0 && size_t(row) < m_chosen.size() && m_chosen[size_t(row)];
    }
    void choose(int row, bool on);
    void chooseAll(bool on);
    void invertChoice();
    int dataColumnCount() const { return int(m_fields.size()); }
    bool hasChoiceColumn() const { return m_multiple; }

private:
    int fieldOf(int column) const;

    QPointer<Dataset> m_dataset;
    std::vector<int> m_fields; // field index of each data column
    int m_active = -1;         // field index of the active flag, -1 without
    bool m_multiple = false;
    std::vector<bool> m_chosen;
};

} // namespace tulka
