#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace tulka {

// The cell editor of a data grid: a line edit that follows the field's stored mask (dates
// get the plant's "dd/mm/yyyy" mask), numbers aligned right; what is typed goes to the
// model as text, which turns it into the field's value.
class DBGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // A cell of plain text that fits is drawn from text laid out once and remembered: a
    // list refreshed or scrolled shows mostly the same names, dates and codes again, and
    // laying their text out anew was most of a grid's painting.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const QStaticText& laidOut(const QString& text, const QFont& font) const;

    mutable QHash<QString, QStaticText> m_laidOut; // by font and text
};

} // namespace tulka
