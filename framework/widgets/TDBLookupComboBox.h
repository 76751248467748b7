#pragma once

#include "Dataset.h"
#include "ExitControl.h"

#include <QComboBox>
#include <QPointer>
#include <QVariant>

namespace tulka {

class DataLink;
class Dataset;

// A drop-down list of the rows of a list dataset: it shows ListField and stands for
// KeyField. Bound to a field (optional), it shows the entry whose key the field
// holds and stores the chosen entry's key; unbound, the choice is its KeyValue.
class TDBLookupComboBox : public QComboBox, public ExitControl
{
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);

    void setListSource(Dataset* list, const QString& keyField, const QString& listField);
    void setDataField(Dataset* dataset, const QString& fieldName);
    DataLink* dataLink() const { return m_link; }

    // The chosen key; Null when nothing is chosen.
    QVariant keyValue() const;
    void setKeyValue(const QVariant& key);
    // Re-reads the entries from the list dataset.
    void reloadList();

    void hidePopup() override;

Q_SIGNALS:
    // The user chose an entry (the key is already stored).
    void keyValueChanged(const QVariant& key);
    // The list closed, chosen or not.
    void closeUp();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showKey(const QVariant& key);
    void userChose(int index);

    DataLink* m_link;
    QPointer<Dataset> m_list;
    QString m_keyField, m_listField;
    QVariant m_key;
    QMetaObject::Connection m_listConnection;
    bool m_showing = false;
};

} // namespace tulka
