/*
 * Waits without blocking the event loop by running a nested one that a single-shot timer ends.
 */
#include "Espera.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace tulka {

void esperaSemTravar(int milissegundos)
{
    if (milissegundos <= 0) {
        processaEventosPendentes();
        return;
    }
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(milissegundos));
        return;
    }
    QEventLoop laco;
    QTimer relogio;
    relogio.setSingleShot(true);
    relogio.setTimerType(Qt::PreciseTimer);
    QObject::connect(&relogio, &QTimer::timeout, &laco, &QEventLoop::quit);
    relogio.start(milissegundos);
    // Keyboard and mouse events are held back, not lost: Qt delivers them once events are
    // processed without this flag.
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

void processaEventosPendentes()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tulka
