#pragma once

#include "FilterStatement.h"
#include "TF_Global_Form5.h"

#include <QHash>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tulka {

class MemoryDataset;
class Query;

// The filter dialog of the list windows: a small table of criteria that rewrites the
// list statement's condition part, tried once before it is applied.
class TF_FiltroGlobal2 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);

    MemoryDataset* Q_Criterio = nullptr;
    Query* QryTeste = nullptr;
    QPushButton *B_OK = nullptr, *B_Cancela = nullptr;
    QWidget* DBCtrlGrid1 = nullptr;
    QPushButton *DBNavigator1Insert = nullptr, *DBNavigator1Delete = nullptr;
    QString CampoDefault;
    // What the column list shows for a list column: the grid's title (field name -> title).
    QHash<QString, QString> ColumnTitles;
    bool OK = false;

    // Shows the dialog for the list and, on OK, applies the criteria to it.
    void Filtro(Query& list);
    // The OK part of Filtro, without the dialog: rewrite, trial, apply.
    void aplicaFiltro(Query& list);

    // Row rules.
    void Q_CriterioAfterInsert();
    void DBComboBox2Change(const QString& word);

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepare(Query& list);
    void rebuildRows();
    QWidget* makeRow(int row);
    void showRow(int row);
    void markCurrentRow(int current);
    void writeField(int row, const QString& field, const QVariant& value);
    // Places each column heading over the boxes of that column.
    void alinhaCabecalho();

    QStringList m_columns;
    QHash<QString, FieldType> m_columnTypes;
    QHash<QString, QString> m_columnTitles;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_cabecalho = nullptr;
    QList<QWidget*> m_rowPanels;
    bool m_building = false;
    bool m_inRowSignal = false;
    bool m_rebuildPending = false;
};

} // namespace tulka
