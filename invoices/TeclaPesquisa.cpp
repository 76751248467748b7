/*
 * Runs a search callback when F3 is pressed in one box, and swallows that key press only.
 */
#include "TeclaPesquisa.h"

#include "Guarded.h"

#include <QKeyEvent>
#include <QWidget>

namespace tulka {

// The box is also the parent, so the filter is deleted with it.
TeclaPesquisa::TeclaPesquisa(QWidget* box, std::function<void()> pesquisa)
    : QObject(box), m_pesquisa(std::move(pesquisa))
{
    box->installEventFilter(this);
}

bool TeclaPesquisa::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        guarded(watched, m_pesquisa);
        return true;
    }
    return false;
}

} // namespace tulka
