#pragma once

#include "TDateTimeEdit.h"

namespace tulka {

class DataLink;
class Dataset;

// The masked date (or date and time) box bound to a field: an empty box stores Null,
// a whole date goes into the current row as it is typed, and a half-typed date is
// refused when the focus leaves.
class TDBDateTimeEdit : public TDateTimeEdit
{
    Q_OBJECT
public:
    explicit TDBDateTimeEdit(QWidget* parent = nullptr, Kind kind = Kind::DateTime);

    void setDataField(Dataset* dataset, const QString& fieldName);
    DataLink* dataLink() const { return m_link; }

    void commitPending() override;

private:
    void showField();
    void userEdited();

    DataLink* m_link;
    bool m_pending = false;
};

} // namespace tulka
