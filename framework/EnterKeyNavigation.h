#pragma once

#include <QObject>

class QWidget;

namespace tulka {

// The Enter key as the plant's staff expect it: in a form it moves to the next
// control; in a grid it moves the selected column one to the right (back to the
// first after the last); in a multi-line box or a grid cell being edited it is left alone.
class EnterKeyNavigation : public QObject
{
    Q_OBJECT
public:
    // Watches the keys of every widget inside `window` (as a form's key preview would).
    explicit EnterKeyNavigation(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};

} // namespace tulka
