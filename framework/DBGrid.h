#pragma once

#include <QTableView>

namespace tulka {

class Dataset;
class DatasetModel;
class Field;

// A plain data grid: shows a dataset, keeps its selection on the dataset's current
// row both ways, and reports clicks on a column title.
class DBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return m_dataset; }
    DatasetModel* datasetModel() const { return m_model; }
    // Field shown in a grid column (nullptr past the last).
    Field* columnField(int column) const;
    // The grid's column titles, as shown.
    QStringList columnTitles() const;

Q_SIGNALS:
    void titleClick(tulka::Field* field);

private:
    void followDataset(int row);

    Dataset* m_dataset = nullptr;
    DatasetModel* m_model = nullptr;
    bool m_syncing = false;
};

} // namespace tulka
