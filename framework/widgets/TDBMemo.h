#pragma once

#include "ExitControl.h"

#include <QPlainTextEdit>

namespace tulka {

class DataLink;
class Dataset;

// A multi-line text bound to a field; Enter is a line break here. An emptied memo stores Null.
class TDBMemo : public QPlainTextEdit, public ExitControl
{
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);

    void setDataField(Dataset* dataset, const QString& fieldName);
    DataLink* dataLink() const { return m_link; }

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();
    void userChanged();

    DataLink* m_link;
    bool m_showing = false;
};

} // namespace tulka
