#include "SomenteLeitura.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tulka {

namespace {
bool somenteLeitura(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return m->isReadOnly();
    if (const auto* m = qobject_cast<const QTextEdit*>(w))
        return m->isReadOnly();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->isReadOnly();
    return false;
}
} // namespace

void pintaComoEditavel(QWidget* box, bool editavel)
{
    const QPalette padrao = QApplication::palette(box);
    QPalette paleta = box->palette();
    for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setBrush(grupo, QPalette::Base,
                        padrao.brush(grupo, editavel ? QPalette::Base : QPalette::Button));
    box->setPalette(paleta);
}

void segueSomenteLeitura(QWidget* box, const QEvent* event)
{
    if (event->type() == QEvent::ReadOnlyChange)
        pintaComoEditavel(box, !somenteLeitura(box));
}

} // namespace tulka
