/*
 * Reads cells by row number and formats them through their field; a destroyed or closed dataset
 * counts as zero rows, so its texts are empty.
 */
#include "report/ReportData.h"

#include "Dataset.h"
#include "Field.h"

namespace tulka::report {

int DatasetReportData::rowCount() const
{
    return m_dataset && m_dataset->isActive() ? m_dataset->recordCount() : 0;
}

QString DatasetReportData::text(int row, const QString& column) const
{
    if (!m_dataset || row < 0 || row >= rowCount())
        return {};
    const Field* field = m_dataset->fieldByName(column);
    return field->displayTextOf(m_dataset->valueAt(row, field->index()));
}

} // namespace tulka::report
