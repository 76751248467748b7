#include "DBGridDelegate.h"

#include "Dataset.h"
#include "DatasetModel.h"
#include "Field.h"
#include "Formats.h"

#include <QLineEdit>

namespace tulka {

namespace {
const Field* fieldOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const DatasetModel*>(index.model());
    return model ? model->fieldAt(index.column()) : nullptr;
}
} // namespace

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
