#pragma once

#include "Dataset.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace tulka::report {

// The rows a report prints. Elements of the detail band ask for a column's text
// in the row being printed; reading never moves a dataset's current record.
class ReportData
{
public:
    virtual ~ReportData() = default;
    virtual int rowCount() const = 0;
    // The text to print for a column (a field name, case-insensitive for datasets).
    virtual QString text(int row, const QString& column) const = 0;
};

// Rows of a dataset, each value printed as the dataset's field shows it (its display format).
class DatasetReportData : public ReportData
{
public:
    explicit DatasetReportData(Dataset* dataset) : m_dataset(dataset) {}
    int rowCount() const override;
    QString text(int row, const QString& column) const override;

private:
    QPointer<Dataset> m_dataset;
};

// Rows supplied by code: a count and a function giving each column's text.
class CallbackReportData : public ReportData
{
public:
    using TextFunction = std::function<QString(int row, const QString& column)>;
    CallbackReportData(int rows, TextFunction text) : m_rows(rows), m_text(std::move(text)) {}
    int rowCount() const override { return m_rows; }
    QString text(int row, const QString& column) const override
    {
        return m_text ? m_text(row, column) : QString();
    }

private:
    int m_rows;
    TextFunction m_text;
};

} // namespace tulka::report
