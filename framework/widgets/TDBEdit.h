#pragma once

#include "ExitControl.h"

#include <QLineEdit>

namespace tulka {

class DataLink;
class Dataset;

// A single-line edit bound to a field. Unfocused it shows the field's display text;
// focused, its edit text (through the field's edit mask when it has one). What the
// user types goes into the current row as soon as it is a valid value; a value that
// is still incomplete is stored, or refused, when the focus leaves.
class TDBEdit : public QLineEdit, public ExitControl
{
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

    void setDataField(Dataset* dataset, const QString& fieldName);
    DataLink* dataLink() const { return m_link; }

    // Letters turned into capitals as they are typed or pasted, and stored so (plates, states).
    bool upperCase() const { return m_upperCase; }
    void setUpperCase(bool on);

    void commitPending() override;

    // Wide enough for the whole masked text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showField();
    void userEdited();
    void applyMask();
    QString valueText() const;

    DataLink* m_link;
    QString m_mask; // the field's stored edit mask, ERP notation
    bool m_pending = false;
    bool m_upperCase = false;
};

} // namespace tulka
