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

    // One header label and one detail text per column the grid shows, numbers right-aligned,
    // each as wide as its title and texts; a grid too wide for portrait turns the page, then
    // the type gets smaller, then long texts wrap.
    void CriaRelatorio(DBGrid* grid);
    void setTitle(const QString& title);
    // A line under the title saying what the listing holds (the board's line and date).
    void setSubtitle(const QString& subtitle);

    // Names of the columns that made it into the listing, in order.
    QStringList printedColumns() const;

private:
    void fitToPage();

    QList<report::TextElement*> m_footerRight;
    report::TextElement* m_title = nullptr;
    report::TextElement* m_subtitle = nullptr;
    report::RuleElement* m_rule = nullptr;
    QStringList m_printed;
};

} // namespace tulka
