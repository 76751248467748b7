#pragma once

#include <QFont>
#include <QHash>
#include <QTableView>

namespace tulka {

class Dataset;
class DatasetModel;
class DBGridDelegate;
class Field;

// A plain data grid: shows a dataset, keeps its selection on the dataset's current
// row both ways, and reports clicks on a column title. An editable grid edits its cells
// through the dataset (see DatasetModel): typing or F2 starts, Enter ends the cell, moving
// to another row posts, Esc outside a cell cancels the row's changes.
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

    // In-cell editing; off by default (lists are read).
    void setEditable(bool on);
    bool isEditable() const { return m_editable; }
    // The read-only mode of a window without update rights: nothing is edited while it is on.
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }

    // Sizes the columns by what they show and, when they do not all fit, narrows the
    // widest so that every title stays in sight.
    void fitColumns();

Q_SIGNALS:
    void titleClick(tulka::Field* field);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int kFitRows = 40;
    int contentWidth(int column);
    struct TitleWidths
    {
        int section; // the header's own size hint for the title
        int text;    // the title's text alone
    };
    TitleWidths titleWidths(int column);
    void followDataset(int row);
    void applyEditing();
    void refitLater();

    Dataset* m_dataset = nullptr;
    DatasetModel* m_model = nullptr;
    DBGridDelegate* m_delegate = nullptr;      // a child of the grid
    QHash<QString, TitleWidths> m_titleWidths; // by title, in the header's font below
    QFont m_titleFont;
    bool m_syncing = false;
    bool m_fitting = false;
    bool m_userSized = false;
    bool m_refitPending = false;
    bool m_editable = false, m_readOnly = false;
};

} // namespace tulka
