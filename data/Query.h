#pragma once

#include "Database.h"
#include "Dataset.h"
#include "SqlParams.h"

#include <QStringList>
#include <QVariant>

namespace tulka {

// One parameter of a query. A parameter named in the statement must be given a
// value (Null counts, when set explicitly) before the query runs.
class Param
{
public:
    explicit Param(QString name) : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }
    const QVariant& value() const { return m_value; }
    bool isBound() const { return m_bound; }
    void setValue(const QVariant& v)
    {
        m_value = v;
        m_bound = true;
    }
    void clear() { setValue(QVariant()); }
    void setAsString(const QString& s) { setValue(s); }
    void setAsFloat(double d) { setValue(d); }
    void setAsInteger(int i) { setValue(double(i)); }
    void setAsDateTime(const QDateTime& d) { setValue(d); }
    void unbind()
    {
        m_value = QVariant();
        m_bound = false;
    }

private:
    QString m_name;
    QVariant m_value;
    bool m_bound = false;
};

// A dataset over one statement of the server. The statement is a list of lines so
// windows can edit the marked WHERE and ORDER BY lines; parameters are named
// (":ID_ORDEM") and always travel as protocol parameters, never as statement text.
class Query : public Dataset
{
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr, const QString& databaseName = QStringLiteral("Data_Base"));
    ~Query() override;

    const QString& databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& name);

    const QStringList& sql() const { return m_sql; }
    // Replacing the statement rebuilds the parameter list, keeping the values of
    // parameters whose names are still there.
    void setSql(const QStringList& lines);
    void setSql(const QString& text) { setSql(text.split(u'\n')); }
    QString sqlText() const { return m_sql.join(u'\n'); }

    int paramCount() const { return int(m_params.size()); }
    Param& param(int i) { return m_params[size_t(i)]; }
    Param* findParam(const QString& name);
    Param& paramByName(const QString& name); // throws when the statement has no such parameter

    // A list its window refreshes again and again (the board's orders and totals): its
    // statement is prepared from the first opening, so that the first refresh finds it planned.
    void setRefreshedOften(bool on) { m_refreshedOften = on; }

    // Runs a statement that returns no rows; the number of rows it touched.
    int execSql();

    // Reads the current row again as the server holds it now, found by the key its update
    // object stores it by, and takes that as the row's loaded state: what the user changed
    // and has not stored stays on show. False when the row is no longer there (it leaves the
    // dataset then).
    bool refreshRecord();
    int rowsAffected() const { return m_rowsAffected; }

protected:
    void openData() override;

private:
    Database& database();
    QVariantList boundValues(const QStringList& names);
    // The statement with $n for its names, parsed again only when its text changed.
    const ParsedStatement& parsed();

    QString m_databaseName;
    QStringList m_sql;
    std::vector<Param> m_params;
    int m_rowsAffected = 0;
    bool m_refreshedOften = false;
    Database* m_registeredWith = nullptr;
    QString m_parsedFrom;
    ParsedStatement m_parsed;
};

} // namespace tulka
