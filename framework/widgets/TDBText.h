#pragma once

#include <QLabel>

namespace tulka {

class DataLink;
class Dataset;

// A read-only text showing a field's display text for the current row.
class TDBText : public QLabel
{
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr);

    void setDataField(Dataset* dataset, const QString& fieldName);
    DataLink* dataLink() const { return m_link; }

private:
    void showField();

    DataLink* m_link;
};

} // namespace tulka
