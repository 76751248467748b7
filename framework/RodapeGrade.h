#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace tulka {

class DBGrid;

// The footer of a data grid: under a column, the sum of a field over every row of the grid's
// dataset, in the ERP's format notation ("#,##"). It follows the rows as they change and the
// columns as they move or are resized.
class RodapeGrade : public QWidget
{
    Q_OBJECT
public:
    explicit RodapeGrade(DBGrid* grid, QWidget* parent = nullptr);

    // Under the column that shows `coluna`, the sum of `campo` (often the same field).
    void soma(const QString& coluna, const QString& campo, const QString& formato);
    // What the footer shows under the column of that field.
    QString texto(const QString& coluna) const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Soma
    {
        QString coluna, campo, formato;
        QLabel* rotulo;
    };
    void recalcula();
    void posiciona();

    QPointer<DBGrid> m_grid;
    QList<Soma> m_somas;
};

} // namespace tulka
