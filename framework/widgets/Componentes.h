#pragma once

#include <QLabel>
#include <QLatin1String>
#include <QWidget>

namespace tulka {

// A child widget carrying the component name the ERP's forms and the tests know it by.
template <typename W> W* cria(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Gives the caption named `name` inside `form` its text (a form that retranslates its
// captions finds them by name); nothing when there is no such caption.
inline void rotula(QWidget* form, const char* name, const QString& text)
{
    if (auto* label = form->findChild<QLabel*>(QLatin1String(name)))
        label->setText(text);
}

} // namespace tulka
