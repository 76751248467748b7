#pragma once

#include "Dataset.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace tulka {

// The insert, modify and delete statements that store a dataset's cached changes.
// Statements name fields as parameters (":ID_RECEBIMENTO_GADO", or a caption as
// :"Número Recebimento"); the prefix OLD_ gives the value the row was loaded with,
// so modify and delete are keyed by the row's old key.
class UpdateSql : public QObject
{
    Q_OBJECT
public:
    explicit UpdateSql(QObject* parent = nullptr) : QObject(parent) {}

    QStringList insertSql, modifySql, deleteSql;
    QString databaseName = QStringLiteral("Data_Base");
    // A modify or delete that touches no row means the row changed under us: refuse it
    // rather than report a save that did not happen.
    bool checkRowsAffected = true;

    void apply(UpdateStatus kind, const std::function<QVariant(const QString&)>& value);
};

} // namespace tulka
