#pragma once

#include "DbError.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

struct pg_conn;
struct pg_result;

namespace tulka {

class Dataset;

// One result of the server, freed with its owner.
struct PgResultDeleter
{
    void operator()(pg_result* r) const;
};
using PgResult = std::unique_ptr<pg_result, PgResultDeleter>;

// The module's database component. Normally it is attached to the host's open
// connection and never owns it; when nothing is attached and a statement needs the
// server, it opens a connection of its own from its parameter list and then runs
// its after-connect step. Every dataset names its database by name ("Data_Base").
class Database : public QObject
{
    Q_OBJECT
public:
    explicit Database(const QString& databaseName, QObject* parent = nullptr);
    ~Database() override;

    // The database registered under that name (case-insensitive), or nullptr.
    static Database* find(const QString& databaseName);
    // As find(), but throws a clear error when there is none.
    static Database& byName(const QString& databaseName);

    const QString& databaseName() const { return m_name; }

    // Adopts a foreign connection; it must be open and usable. Never closes it.
    void attachHandle(pg_conn* handle);
    // Closes the datasets and forgets the attached handle (the host keeps it open).
    void detachHandle();
    pg_conn* attachedHandle() const { return m_attached; }

    // Lines "NAME=value" (USER NAME, SERVER NAME, HOST, PORT, DATABASE NAME, DEFAULT COMPANY, ...).
    const QStringList& params() const { return m_params; }
    void setParams(const QStringList& lines) { m_params = lines; }
    QString param(const QString& name) const;
    // libpq connection keywords built from the parameter list (no password: libpq's
    // own password file supplies it).
    QList<QPair<QByteArray, QByteArray>> connectionKeywords() const;

    // Runs after the component opened a connection of its own (not after attaching).
    std::function<void(Database&)> afterConnect;

    bool isConnected() const;
    // The connection to use: the attached handle, or one opened now from the parameters.
    pg_conn* connection();
    // Closes every dataset on this database, then the own connection (an attached handle is
    // only detached by detachHandle()).
    void close();

    // Explicit transactions; outside one, each statement commits by itself.
    bool inTransaction();
    void startTransaction();
    void commit();
    void rollback();

    // Runs one statement with positional parameters ($1..$n); throws DbError on failure.
    // Binary values (QByteArray) travel in binary form, everything else as text.
    PgResult exec(const QString& statement, const QVariantList& values = {});
    // Runs a statement written with named parameters, resolving each name through `value`.
    PgResult execNamed(const QString& statement, const std::function<QVariant(const QString&)>& value);

    void registerDataset(Dataset* d);
    void unregisterDataset(Dataset* d);
    void closeDatasets();

    // Text form of a value for a protocol parameter.
    static QByteArray parameterText(const QVariant& v);

Q_SIGNALS:
    void connectionClosed();

private:
    void openOwnConnection();
    [[noreturn]] void raiseFromResult(pg_result* r);
    [[noreturn]] void raiseConnectionError(const QString& context);

    QString m_name;
    QStringList m_params;
    pg_conn* m_attached = nullptr;
    pg_conn* m_own = nullptr;
    QList<Dataset*> m_datasets;
};

} // namespace tulka
