#include "DBGridDelegate.h"

#include "Dataset.h"
#include "DatasetModel.h"
#include "Field.h"
#include "Formats.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QtMath>

namespace tulka {

namespace {
const Field* fieldOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const DatasetModel*>(index.model());
    return model ? model->fieldAt(index.column()) : nullptr;
}
} // namespace

const QStaticText& DBGridDelegate::laidOut(const QString& text, const QFont& font) const
{
    const QString key = font.key() + QLatin1Char('\x01') + text;
    auto it = m_laidOut.constFind(key);
    if (it != m_laidOut.constEnd())
        return *it;
    if (m_laidOut.size() > 20000)
        m_laidOut.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    return *m_laidOut.insert(key, laid);
}

void DBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool plainText =
        (opt.features & QStyleOptionViewItem::HasDisplay) &&
        !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration)) &&
        !opt.text.contains(QLatin1Char('\n')) && !opt.text.contains(QChar::LineSeparator);
    if (!plainText || painter->transform().type() > QTransform::TxTranslate)
        return QStyledItemDelegate::paint(painter, option, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Without check box or icon the text has the whole cell (asking the style for the text's
    // rectangle would lay the text out to measure it).
    const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
    const QStaticText& text = laidOut(opt.text, opt.font);
    const QSizeF size = text.size();
    if (size.width() > area.width())
        return QStyledItemDelegate::paint(painter, option, index); // cut with an ellipsis there
    // Background, selection and focus as the style draws them, then the text.
    QStyleOptionViewItem frame = opt;
    frame.text.clear();
    frame.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &frame, painter, widget);
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    const QRect at = QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                         QSize(qCeil(size.width()), QFontMetrics(opt.font).height()), area);
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    painter->drawStaticText(at.topLeft(), text);
    painter->restore();
}

QWidget* DBGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    if (const Field* f = fieldOf(index)) {
        if (!f->editMask().isEmpty())
            edit->setInputMask(convertEditMask(f->editMask()).inputMask);
        else if (f->dataType() == FieldType::Date || f->dataType() == FieldType::DateTime)
            edit->setInputMask(QStringLiteral("99/99/9999;_"));
        if (f->isNumeric())
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (f->displayWidth() > 0 && f->dataType() == FieldType::Text)
            edit->setMaxLength(f->displayWidth());
    }
    return edit;
}

void DBGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = static_cast<QLineEdit*>(editor);
    QString text = index.data(Qt::EditRole).toString();
    const Field* f = fieldOf(index);
    // A date-time at midnight shows as its date, which is what the mask has room for.
    if (f && f->editMask().isEmpty() &&
        (f->dataType() == FieldType::Date || f->dataType() == FieldType::DateTime))
        text = text.left(10);
    edit->setText(text);
    edit->selectAll();
}

void DBGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

} // namespace tulka
