#pragma once

#include "widgets/ExitControl.h"

#include <QComboBox>

namespace tulka {

class DataLink;
class Dataset;

// A drop-down of fixed texts bound to a text field: it shows the field's value and
// stores the text chosen (an unknown value shows no entry).
class TDBComboBox : public QComboBox, public ExitControl
{
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);

    void setDataField(Dataset* dataset, const QString& fieldName);
    DataLink* dataLink() const { return m_link; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();

    DataLink* m_link;
    bool m_showing = false;
};

} // namespace tulka
