/*
 * Works in two passes over the grids: the first finds the widest size hint per column, the second
 * sets it as that column's minimum everywhere.
 */
#include "AlinhaColunas.h"

#include <QGridLayout>
#include <QLayoutItem>
#include <QWidget>

namespace tulka {

void alinhaColunas(const QList<QGridLayout*>& grades, int colunas)
{
    QList<int> larguras(colunas, 0);
    for (QGridLayout* g : grades) {
        for (int i = 0; i < g->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            g->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            // A spanning cell's width belongs to no single column. The bound also keeps the index
            // inside `larguras`.
            if (column >= colunas || columnSpan != 1)
                continue;
            QLayoutItem* item = g->itemAt(i);
            const int largura =
                item->widget() ? item->widget()->sizeHint().width() : item->sizeHint().width();
            larguras[column] = qMax(larguras[column], largura);
        }
    }
    for (QGridLayout* g : grades)
        for (int c = 0; c < colunas; ++c)
            g->setColumnMinimumWidth(c, larguras[c]);
}

} // namespace tulka
