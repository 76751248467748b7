#pragma once

#include "ExitControl.h"

#include <QCheckBox>
#include <QVariant>

namespace tulka {

class DataLink;
class Dataset;

// A check box bound to a flag field: checked when the field holds ValueChecked,
// unchecked for anything else (Null included); a click stores ValueChecked or
// ValueUnchecked.
class TDBCheckBox : public QCheckBox, public ExitControl
{
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent = nullptr);

    void setDataField(Dataset* dataset, const QString& fieldName);
    DataLink* dataLink() const { return m_link; }

    QVariant ValueChecked = 1.0;
    QVariant ValueUnchecked = 0.0;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();
    void userClicked(bool checked);

    DataLink* m_link;
};

} // namespace tulka
