#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace tulka {

// While a long operation runs on the user-interface thread (statements that may wait on
// another workstation's locks, outside calls): the window keeps painting between the
// steps, says which step runs, and takes no input (clicks, keys and its close box are
// dropped, also those that queued up meanwhile). Message boxes the steps show are
// separate windows and stay usable.
class BusyWindow : public QObject
{
    Q_OBJECT
public:
    BusyWindow(QWidget* window, QLabel* stepLabel);
    ~BusyWindow() override;
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

    // Shows the step's text and lets the window paint it.
    void step(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QPointer<QLabel> m_label;
    QString m_labelBefore;
};

} // namespace tulka
