#include "DBGrid.h"

#include "DBGridDelegate.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "Guarded.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <utility>

namespace tulka {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_delegate = new DBGridDelegate(this);
    setItemDelegate(m_delegate);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // A width is the user's only when it changes while a button is held on the titles: a
    // grid shown by a click elsewhere (a tab, a double-click that opened its window) is
    // resized with a button down too, and must go on fitting its columns.
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!m_fitting && m_titlesPressed)
            m_userSized = true;
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (Field* f = columnField(section))
            Q_EMIT titleClick(f);
    });
}

void DBGrid::setDataset(Dataset* dataset)
{
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    // The former model and selection may be the ones whose signal is running: they go
    // once it has returned, never from inside it.
    DatasetModel* formerModel = std::exchange(m_model, new DatasetModel(dataset, this));
    QItemSelectionModel* formerSelection = selectionModel();
    m_model->setErrorHandler([this](std::exception_ptr e) {
        handleException(this, e);
        // The grid shows the dataset's row again when the move was refused.
        QMetaObject::invokeMethod(
            this, [this] { followDataset(m_dataset ? m_dataset->currentRow() : -1); }, Qt::QueuedConnection);
    });
    // A removed row that held the current cell moves the selection's current row by itself,
    // to the row above, while the dataset is still removing it: the grid does not pass that
    // on, and follows the row the dataset makes current once the removal is done.
    // Connected before the selection model is, so that this runs first.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_syncing = true; });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { m_syncing = false; });
    setModel(m_model);
    // New columns (titles given again in another language) start at the header's default width.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { refitLater(); });
    if (formerModel) {
        formerModel->deleteLater();
        formerSelection->deleteLater();
    }
    applyEditing();
    connect(dataset, &Dataset::currentRowChanged, this, &DBGrid::followDataset);
    connect(dataset, &Dataset::rowsReset, this, [this] {
        fitColumns();
        // Again once the opening is over: a window gives the fields it has just opened their
        // money and date formats, and "5600" shown as "5.600,00" must not read "5.…".
        refitLater();
        followDataset(m_dataset->currentRow());
    });
    // A row edited, added or removed may show a longer text than the columns were sized for:
    // fitted again once the change is done (once for a burst of changes).
    for (auto changed : {&Dataset::rowChanged, &Dataset::rowInserted, &Dataset::rowRemoved})
        connect(dataset, changed, this, [this] { refitLater(); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (m_syncing || !current.isValid() || !m_dataset || !m_dataset->isActive())
                    return;
                // Leaving a row posts it; a refused post keeps the user on that row.
                if (!guarded(this, [&] { m_dataset->setCurrentRow(current.row()); }) ||
                    m_dataset->currentRow() != current.row())
                    QMetaObject::invokeMethod(
                        this, [this] { followDataset(m_dataset ? m_dataset->currentRow() : -1); },
                        Qt::QueuedConnection);
            });
}

void DBGrid::refitLater()
{
    if (m_refitPending || m_userSized)
        return;
    m_refitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refitPending = false;
            if (!m_userSized)
                fitColumns();
        },
        Qt::QueuedConnection);
}

void DBGrid::fitColumns()
{
    if (!m_model)
        return;
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    // Columns as wide as what they show.
    QList<int> wanted, floor;
    int widest = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int w = contentWidth(c);
        wanted << w;
        widest = qMax(widest, w);
        const int title = titleWidths(c).text + 16;
        floor << qMin(w, qMax(title, 48));
    }
    // Every column in sight when the grid has room for their titles: the widest give way, and
    // only as far as they must (room to spare is not left empty while a name is cut).
    const int room = viewport()->width();
    auto total = [&](int cap) {
        int sum = 0;
        for (int c = 0; c < wanted.size(); ++c)
            if (!isColumnHidden(c))
                sum += qMax(qMin(wanted[c], cap), floor[c]);
        return sum;
    };
    // Without a size yet, a long text is kept to a reasonable width.
    int cap = room > 0 ? widest : qMin(widest, 280);
    if (room > 0 && total(cap) > room) {
        int low = 0;
        while (low < cap) { // the largest cap that fits
            const int mid = (low + cap + 1) / 2;
            total(mid) > room ? cap = mid - 1 : low = mid;
        }
    }
    // The few pixels the largest cap leaves over go to the columns it cut, one each, so that no
    // strip stays empty beside a cut name.
    int left = room > 0 ? room - total(cap) : 0;
    for (int c = 0; c < wanted.size(); ++c) {
        int width = qMax(qMin(wanted[c], cap), floor[c]);
        if (left > 0 && !isColumnHidden(c) && wanted[c] > width) {
            ++width;
            --left;
        }
        setColumnWidth(c, width);
    }
}

int DBGrid::contentWidth(int column)
{
    // The rows in sight and a screenful past them, not a whole day's list: measuring every
    // cell of a few hundred rows cost more than reading them. The delegate remembers the texts
    // it laid out, since a refreshed list mostly shows the same names, dates and codes again.
    const int rows = m_model->rowCount();
    const int first = qMax(0, rowAt(0));
    const int last = qMin(rows, first + kFitRows);
    // The item delegate's side margins (the focus frame's and one pixel each side), and the
    // grid line.
    const int margin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + (showGrid() ? 1 : 0);
    int widest = titleWidths(column).section;
    for (int r = first; r < last; ++r) {
        const QModelIndex index = m_model->index(r, column);
        QModelRoleData roles[] = {QModelRoleData(Qt::CheckStateRole), QModelRoleData(Qt::DecorationRole),
                                  QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::FontRole)};
        index.multiData(roles);
        if (roles[0].data().isValid() || roles[1].data().isValid())
            return qMax(widest, sizeHintForColumn(column)); // not plain text: the delegate measures it
        const QString text = roles[2].data().toString();
        const QFont shown = DBGridDelegate::cellFont(roles[3].data(), font());
        widest = qMax(widest, m_delegate->textWidth(text, shown) + margin);
    }
    return widest;
}

DBGrid::TitleWidths DBGrid::titleWidths(int column)
{
    // The titles stay while the list is refreshed all day; measuring them is text layout.
    const QString title = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const bool sortMark =
        horizontalHeader()->isSortIndicatorShown() && horizontalHeader()->sortIndicatorSection() == column;
    const QString key = sortMark ? QLatin1Char('\x01') + title : title;
    if (horizontalHeader()->font() != m_titleFont) {
        m_titleWidths.clear();
        m_titleFont = horizontalHeader()->font();
    }
    auto it = m_titleWidths.constFind(key);
    if (it == m_titleWidths.constEnd())
        it = m_titleWidths.insert(key, {horizontalHeader()->sectionSizeHint(column),
                                        horizontalHeader()->fontMetrics().horizontalAdvance(title)});
    return *it;
}

bool DBGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_titlesPressed = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_titlesPressed = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
    }
    return QTableView::eventFilter(watched, event);
}

void DBGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A new header font is seen where the titles are measured; a new style is not.
    if (event->type() == QEvent::StyleChange)
        m_titleWidths.clear();
}

void DBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Until the user sets a width by hand the columns follow the grid's size.
    if (!m_userSized && event->size().width() != event->oldSize().width())
        fitColumns();
}

void DBGrid::setEditable(bool on)
{
    m_editable = on;
    applyEditing();
}

void DBGrid::setReadOnly(bool on)
{
    m_readOnly = on;
    applyEditing();
}

void DBGrid::applyEditing()
{
    const bool edits = m_editable && !m_readOnly;
    if (m_model)
        m_model->setEditable(edits);
    if (!edits && state() == QAbstractItemView::EditingState)
        closePersistentEditor(currentIndex());
    setEditTriggers(edits ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed
                          : QAbstractItemView::NoEditTriggers);
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    // Esc outside a cell throws away the row's changes (a new row goes altogether).
    if (event->key() == Qt::Key_Escape && state() != QAbstractItemView::EditingState && m_dataset &&
        m_dataset->isEditing()) {
        guarded(this, [this] { m_dataset->cancel(); });
        event->accept();
        return;
    }
    // Enter on an edited row that is not in a cell stores it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState && m_dataset && m_dataset->isEditing() && m_editable) {
        guarded(this, [this] { m_dataset->post(); });
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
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
