/*
 * Keeps labels lined up under a grid's columns and fills them with totals. Dataset signals lead to
 * recalcula, which sums the rows and then calls posiciona; header, scroll bar and resize events
 * need only posiciona, since they move columns without changing a total. Both walk the list that
 * soma fills, so a sum added later is computed and placed at once.
 */
#include "RodapeGrade.h"

#include "DBGrid.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "Formats.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

namespace tulka {

RodapeGrade::RodapeGrade(DBGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(grid->objectName() + QStringLiteral("_Rodape"));
    setMinimumHeight(fontMetrics().height() + 6);
    QHeaderView* cabecalho = grid->horizontalHeader();
    connect(cabecalho, &QHeaderView::sectionResized, this, &RodapeGrade::posiciona);
    connect(cabecalho, &QHeaderView::sectionMoved, this, &RodapeGrade::posiciona);
    connect(cabecalho, &QHeaderView::geometriesChanged, this, &RodapeGrade::posiciona);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &RodapeGrade::posiciona);
    // The grid needs its dataset before the footer is built, because the signals are connected
    // only here.
    if (Dataset* d = grid->dataset()) {
        for (auto sinal : {&Dataset::rowsReset, &Dataset::stateChanged})
            connect(d, sinal, this, &RodapeGrade::recalcula);
        connect(d, &Dataset::rowInserted, this, &RodapeGrade::recalcula);
        connect(d, &Dataset::rowRemoved, this, &RodapeGrade::recalcula);
        connect(d, &Dataset::rowChanged, this, &RodapeGrade::recalcula);
    }
}

void RodapeGrade::soma(const QString& coluna, const QString& campo, const QString& formato)
{
    auto* rotulo = new QLabel(this);
    rotulo->setObjectName(objectName() + QLatin1Char('_') + coluna);
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo->setFrameShape(QFrame::StyledPanel);
    m_somas.append({coluna, campo, formato, rotulo});
    recalcula();
    posiciona();
}

QString RodapeGrade::texto(const QString& coluna) const
{
    for (const Soma& s : m_somas)
        if (s.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return s.rotulo->text();
    return {};
}

QSize RodapeGrade::sizeHint() const
{
    return {QWidget::sizeHint().width(), fontMetrics().height() + 6};
}

void RodapeGrade::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    posiciona();
}

void RodapeGrade::recalcula()
{
    Dataset* d = m_grid ? m_grid->dataset() : nullptr;
    for (Soma& s : m_somas) {
        // A closed dataset or an unknown field leaves the label blank, while an open dataset
        // without rows shows a formatted zero. A value that does not convert to a number counts as
        // 0.
        const Field* f = d && d->isActive() ? d->findField(s.campo) : nullptr;
        double total = 0;
        if (f)
            for (int r = 0; r < d->recordCount(); ++r)
                total += d->valueAt(r, f->index()).toDouble();
        s.rotulo->setText(f ? formatFloat(s.formato, total) : QString());
    }
    posiciona();
}

void RodapeGrade::posiciona()
{
    if (!m_grid || !m_grid->datasetModel())
        return;
    Dataset* d = m_grid->dataset();
    // The footer lies under the grid: its columns start after the row header.
    const int inicio = m_grid->mapTo(parentWidget(), QPoint(0, 0)).x() - x() + m_grid->frameWidth() +
                       (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0);
    for (const Soma& s : std::as_const(m_somas)) {
        const Field* f = d ? d->findField(s.coluna) : nullptr;
        const int c = m_grid->datasetModel()->columnOf(f);
        s.rotulo->setVisible(c >= 0 && !m_grid->isColumnHidden(c));
        if (c < 0)
            continue;
        // With grid and footer both at x = 10, a frame of 1 and a visible row header 20 wide,
        // inicio is 21. A column scrolled to viewport position -30 then puts its label at -9,
        // where the footer's left edge cuts it off.
        s.rotulo->setGeometry(inicio + m_grid->columnViewportPosition(c), 0, m_grid->columnWidth(c),
                              height());
    }
}

} // namespace tulka
