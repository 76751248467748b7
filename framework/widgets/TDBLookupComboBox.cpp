/*
 * Fills a combo box from the rows of a list dataset, with the display text as the entry and the
 * key as its data. The chosen key is held apart from the entries, so it outlasts a reload and even
 * a list that lacks it. A choice by the user is written to the bound field, if there is one,
 * before the key is taken over and announced. Keys set by the link or by code change the shown
 * entry without a write or a signal.
 */
#include "TDBLookupComboBox.h"

#include "Beep.h"
#include "DataLink.h"
#include "Dataset.h"
#include "Guarded.h"

namespace tulka {

namespace {
bool sameKey(const QVariant& a, const QVariant& b)
{
    // Null matches Null alone; two numeric keys match by value, so 7 and "7" are the same key, and
    // others match as text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool x = false, y = false;
    const double da = a.toDouble(&x), db = b.toDouble(&y);
    if (x && y)
        return da == db;
    return a.toString() == b.toString();
}
} // namespace

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent), ExitControl(this)
{
    setEditable(false);
    m_link = new DataLink(this, [this] {
        // Without a bound dataset the key belongs to the box itself, and a refresh must not
        // overwrite it.
        if (!m_link->dataset())
            return;
        m_key = m_link->value();
        showKey(m_key);
    });
    connect(this, &QComboBox::activated, this,
            [this](int index) { guarded(this, [&] { userChose(index); }); });
}

void TDBLookupComboBox::setListSource(Dataset* list, const QString& keyField, const QString& listField)
{
    // The former list must let go first, or its resets would go on reloading this box.
    disconnect(m_listConnection);
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    if (list)
        m_listConnection = connect(list, &Dataset::rowsReset, this, &TDBLookupComboBox::reloadList);
    reloadList();
}

void TDBLookupComboBox::setDataField(Dataset* dataset, const QString& fieldName)
{
    m_link->setDataSource(dataset, fieldName);
}

void TDBLookupComboBox::reloadList()
{
    // Adding the first entry to an empty combo box makes it current, so the held key is shown
    // again once the entries are in. A closed list or an unknown field name leaves the box empty.
    m_showing = true;
    clear();
    if (m_list && m_list->isActive()) {
        const Field* key = m_list->findField(m_keyField);
        const Field* shown = m_list->findField(m_listField);
        if (key && shown) {
            for (int row = 0; row < m_list->recordCount(); ++row)
                addItem(shown->displayTextOf(m_list->valueAt(row, shown->index())),
                        m_list->valueAt(row, key->index()));
        }
    }
    m_showing = false;
    showKey(m_key);
}

void TDBLookupComboBox::showKey(const QVariant& key)
{
    m_showing = true;
    // The first of several entries with the same key wins. With no match the index becomes -1 and
    // the box shows no entry, while the held key is kept.
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
        if (sameKey(itemData(i), key))
            found = i;
    setCurrentIndex(found);
    m_showing = false;
}

QVariant TDBLookupComboBox::keyValue() const
{
    return m_key;
}

void TDBLookupComboBox::setKeyValue(const QVariant& key)
{
    m_key = key;
    showKey(key);
}

void TDBLookupComboBox::userChose(int index)
{
    if (m_showing || index < 0)
        return;
    const QVariant key = itemData(index);
    if (m_link->dataset()) {
        if (!m_link->canModify()) {
            beep();
            showKey(m_key);
            return;
        }
        // Choosing the entry the field already holds writes nothing, but the key is still
        // announced below.
        if (!sameKey(key, m_link->value())) {
            try {
                m_link->write(key);
            } catch (...) {
                // The held key has not changed yet, so it can bring the former entry back before
                // the error goes on.
                showKey(m_key);
                throw;
            }
        }
    }
    m_key = key;
    Q_EMIT keyValueChanged(key);
}

void TDBLookupComboBox::hidePopup()
{
    QComboBox::hidePopup();
    Q_EMIT closeUp();
}

void TDBLookupComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    focusEntered(event);
}

void TDBLookupComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    focusLeft(event);
}

} // namespace tulka
