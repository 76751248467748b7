#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <vector>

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
    // The width a cell's line of text takes as painting draws it, from the same laid-out
    // text: a column sized by it shows the text whole, and what sizing laid out is not laid
    // out again to paint.
    int textWidth(const QString& text, const QFont& font) const;
    // The font a cell shows: its font role, when it has one, over the grid's font.
    static QFont cellFont(const QVariant& fontRole, const QFont& base);

private:
    const QStaticText& laidOut(const QString& text, const QFont& font) const;

    // By font, then by text. A grid paints in one or two fonts; comparing fonts is cheap
    // where spelling out a font's key for every cell was not.
    struct LaidOutInFont
    {
        QFont font;
        QHash<QString, QStaticText> texts;
    };
    mutable std::vector<LaidOutInFont> m_laidOut;
};

} // namespace tulka
