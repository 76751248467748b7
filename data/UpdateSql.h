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
//
// Row versions: a dataset that reads its rows' system version under the name in
// versionField (SELECT R.xmin AS versao_registro ...) stores a change only into the
// version it read. Its modify and delete then touch the row only while it is still that
// version (otherwise RecordConflict: another user changed or deleted it meanwhile), and
// its insert and modify give back the version they stored, which the dataset takes once
// the change is committed. Nothing else is asked of the statements or the windows.
class UpdateSql : public QObject
{
    Q_OBJECT
public:
    explicit UpdateSql(QObject* parent = nullptr) : QObject(parent) {}

    static const QString versionField;

    QStringList insertSql, modifySql, deleteSql;
    QString databaseName = QStringLiteral("Data_Base");
    // A modify or delete that touches no row means the row changed under us: refuse it
    // rather than report a save that did not happen.
    bool checkRowsAffected = true;

    // Runs the statement of one change. versioned: the row carries its version (see above).
    // Gives back the version the row has now (Null when not versioned, or for a delete).
    QVariant apply(UpdateStatus kind, const std::function<QVariant(const QString&)>& value,
                   bool versioned = false);

    // The fields that key the row in the modify and delete statements (their OLD_ parameters,
    // the version aside).
    QStringList keyFields() const;
};

} // namespace tulka
