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
#include <algorithm>
#include <optional>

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
    auto inFont = std::find_if(m_laidOut.begin(), m_laidOut.end(),
                               [&](const LaidOutInFont& l) { return l.font == font; });
    if (inFont == m_laidOut.end()) {
        if (m_laidOut.size() >= 8)
            m_laidOut.clear();
        m_laidOut.push_back({font, {}});
        inFont = m_laidOut.end() - 1;
    }
    QHash<QString, QStaticText>& texts = inFont->texts;
    auto it = texts.constFind(text);
    if (it != texts.constEnd())
        return *it;
    if (texts.size() > 20000)
        texts.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    return *texts.insert(text, laid);
}

int DBGridDelegate::textWidth(const QString& text, const QFont& font) const
{
    return qCeil(laidOut(text, font).size().width());
}

QFont DBGridDelegate::cellFont(const QVariant& fontRole, const QFont& base)
{
    return fontRole.isValid() && !fontRole.isNull() ? qvariant_cast<QFont>(fontRole).resolve(base) : base;
}

namespace {
// What a cell of one line of plain text shows.
struct PlainCell
{
    QString text;
    QFont font;
    Qt::Alignment alignment;
    QColor colour;
    QBrush background;
};

bool isOneLine(const QString& text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QChar::LineSeparator);
}

QPalette::ColorGroup colourGroup(const QStyleOptionViewItem& option)
{
    return !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
           : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                   : QPalette::Inactive;
}

// A cell that is neither selected nor focused, read from the model's roles the way the
// item delegate reads them, without building a whole style option: that copies the view's
// palette for every coloured cell. Nothing when the cell holds more than a line of text.
std::optional<PlainCell> unmarkedCell(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QModelRoleData roles[] = {QModelRoleData(Qt::DisplayRole),       QModelRoleData(Qt::CheckStateRole),
                              QModelRoleData(Qt::DecorationRole),    QModelRoleData(Qt::FontRole),
                              QModelRoleData(Qt::TextAlignmentRole), QModelRoleData(Qt::ForegroundRole),
                              QModelRoleData(Qt::BackgroundRole)};
    index.multiData(roles);
    const QVariant& display = roles[0].data();
    if (display.typeId() != QMetaType::QString || roles[1].data().isValid() || roles[2].data().isValid())
        return std::nullopt;
    PlainCell cell{display.toString(),
                   DBGridDelegate::cellFont(roles[3].data(), option.font),
                   option.displayAlignment,
                   option.palette.color(colourGroup(option), QPalette::Text),
                   {}};
    if (!isOneLine(cell.text))
        return std::nullopt;
    if (const QVariant& alignment = roles[4].data(); alignment.isValid())
        cell.alignment = alignment.typeId() == qMetaTypeId<Qt::Alignment>()
                             ? qvariant_cast<Qt::Alignment>(alignment)
                             : Qt::Alignment(alignment.toInt());
    if (const QVariant& foreground = roles[5].data(); foreground.canConvert<QBrush>())
        cell.colour = qvariant_cast<QBrush>(foreground).color();
    cell.background = qvariant_cast<QBrush>(roles[6].data());
    return cell;
}
} // namespace

void DBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    // The focused cell's frame goes over its text: the item view draws that one cell.
    if (painter->transform().type() > QTransform::TxTranslate || (option.state & QStyle::State_HasFocus))
        return QStyledItemDelegate::paint(painter, option, index);
    std::optional<QStyleOptionViewItem> selected; // the style draws a selected cell's panel
    std::optional<PlainCell> cell;
    if (!(option.state & QStyle::State_Selected)) {
        cell = unmarkedCell(option, index);
    } else {
        QStyleOptionViewItem& opt = selected.emplace(option);
        initStyleOption(&opt, index);
        if ((opt.features & QStyleOptionViewItem::HasDisplay) &&
            !(opt.features &
              (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration)) &&
            isOneLine(opt.text))
            cell = PlainCell{opt.text, opt.font, opt.displayAlignment,
                             opt.palette.color(colourGroup(opt), QPalette::HighlightedText),
                             opt.backgroundBrush};
    }
    if (!cell)
        return QStyledItemDelegate::paint(painter, option, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Without check box or icon the text has the whole cell (asking the style for the text's
    // rectangle would lay the text out to measure it).
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    const QStaticText& text = laidOut(cell->text, cell->font);
    const QSizeF size = text.size();
    if (size.width() > area.width())
        return QStyledItemDelegate::paint(painter, option, index); // cut with an ellipsis there
    // The selection as the style draws it; a cell not selected shows only its background
    // brush, drawn here as the style would.
    if (selected) {
        QStyleOptionViewItem& frame = *selected;
        frame.text.clear();
        frame.features &= ~QStyleOptionViewItem::HasDisplay;
        style->drawControl(QStyle::CE_ItemViewItem, &frame, painter, widget);
    } else if (cell->background.style() != Qt::NoBrush) {
        const QPointF origin = painter->brushOrigin();
        painter->setBrushOrigin(option.rect.topLeft());
        painter->fillRect(option.rect, cell->background);
        painter->setBrushOrigin(origin);
    }
    if (cell->text.isEmpty())
        return;
    const int height = QFontMetrics(cell->font).height();
    const QRect line =
        QStyle::alignedRect(option.direction, cell->alignment, QSize(qCeil(size.width()), height), area);
    // Across, the text sits where the item view's own text layout puts it, to the fraction
    // of a pixel: a right-aligned number ends exactly at the cell's margin.
    const Qt::Alignment across = QStyle::visualAlignment(option.direction, cell->alignment);
    qreal x = area.x();
    if (across & Qt::AlignRight)
        x += area.width() - size.width();
    else if (across & Qt::AlignHCenter)
        x += (area.width() - size.width()) / 2;
    painter->save();
    painter->setFont(cell->font);
    painter->setPen(cell->colour);
    if (height > option.rect.height())
        painter->setClipRect(option.rect, Qt::IntersectClip);
    painter->drawStaticText(QPointF(x, line.top()), text);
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
