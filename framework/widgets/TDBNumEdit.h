#pragma once

#include "TNumEdit.h"

namespace tulka {

class DataLink;
class Dataset;

// The numeric edit bound to a field: a Null field shows an empty box, an emptied box
// stores Null, and every change of the number goes into the current row.
class TDBNumEdit : public TNumEdit
{
    Q_OBJECT
public:
    explicit TDBNumEdit(QWidget* parent = nullptr);

    void setDataField(Dataset* dataset, const QString& fieldName);
    DataLink* dataLink() const { return m_link; }

    void commitPending() override;

protected:
    bool keepsEmpty() const override { return true; }

private:
    void showField();
    void userChanged();
    QVariant typedValue() const;

    DataLink* m_link;
    bool m_showing = false;
};

} // namespace tulka
