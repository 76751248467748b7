#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <stdexcept>

namespace tulka::e2e {

// A check of the journey that did not hold: the journey stops and says which and where.
class FalhaJornada : public std::runtime_error
{
public:
    explicit FalhaJornada(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

inline void exige(bool condicao, const QString& texto)
{
    if (!condicao)
        throw FalhaJornada(texto);
}

// A window the user expects to open next, and what he does in it.
struct Etapa
{
    const QMetaObject* classe;
    std::function<void(QWidget*)> faz;
};

template <typename Janela> Etapa etapa(std::function<void(Janela*)> faz)
{
    return {&Janela::staticMetaObject, [faz](QWidget* w) {
                faz(static_cast<Janela*>(w));
            }};
}

// Runs `gatilho` (a click) and hands each modal window that opens meanwhile to the next
// etapa, in order, as soon as it is up and its own loop runs; what an etapa leaves open is
// closed. A window of another kind is left alone (the wait for the scale, a busy notice):
// it goes by itself, or is closed after `prazoMs`. Nested calls work: the innermost
// sequence answers. A failed check inside an etapa closes the windows it opened and is
// thrown again here, so nothing crosses the event loop. Throws when an etapa was not
// reached.
void abreModais(const std::function<void()>& gatilho, QList<Etapa> etapas, int prazoMs = 60000);

// What the user sees now: every visible top-level window, the one in front last.
QList<QWidget*> janelasVisiveis();

} // namespace tulka::e2e
