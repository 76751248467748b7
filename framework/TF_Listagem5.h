#pragma once

#include "report/Report.h"

#include <QCoreApplication>

namespace tulka {

class DBGrid;

// The automatic listing of whatever grid a list window shows, on the module's default
// report page: A4, 10 mm margins, logo and title on top, emission and page number below.
class TF_Listagem5
{
    Q_DECLARE_TR_FUNCTIONS(TF_Listagem5)
public:
    TF_Listagem5();

    report::Report report;

    // One header label and one detail text per grid column, numbers right-aligned; a grid
    // too wide for portrait turns the page, and columns that still do not fit are left out.
    void CriaRelatorio(DBGrid* grid);
    void setTitle(const QString& title);

    // Names of the columns that made it into the listing, in order.
    QStringList printedColumns() const;

private:
    QList<report::TextElement*> m_footerRight;
    report::TextElement* m_title = nullptr;
    QStringList m_printed;
};

} // namespace tulka
