#pragma once

#include <functional>

class QFocusEvent;
class QWidget;

namespace tulka {

// The enter and exit checks of an input control. The exit handler runs when the
// focus moves to another control of the same window (not when another window, a
// message box or a menu, takes it for a moment). A handler that raises refuses the
// move: the error is shown (a refusal, tulka::Abort, already said why) and the focus
// comes back to this control.
class ExitControl
{
public:
    using Handler = std::function<void(QWidget* sender)>;

    explicit ExitControl(QWidget* self) : m_self(self) {}
    virtual ~ExitControl() = default;
    ExitControl(const ExitControl&) = delete;
    ExitControl& operator=(const ExitControl&) = delete;

    Handler OnEnter;
    Handler OnExit;

    QWidget* widget() const { return m_self; }
    // The exit protocol of a widget, or nullptr when it has none.
    static ExitControl* of(QWidget* widget);

    // Stores what the user typed into the control's field; throws when it is no valid value.
    virtual void commitPending() {}
    // The control's own condition for being left (a numeric range); throws to refuse.
    virtual void checkLeave() {}

    // While suspended, losing the focus only stores the typed text; nothing is checked
    // and no handler runs (the record editor runs them itself before a save).
    class Suspension
    {
    public:
        explicit Suspension(ExitControl* control) : m_control(control)
        {
            if (m_control)
                ++m_control->m_suspended;
        }
        ~Suspension()
        {
            if (m_control)
                --m_control->m_suspended;
        }
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;

    private:
        ExitControl* m_control;
    };

protected:
    // Called by the widget after its own focus handling.
    void focusEntered(QFocusEvent* event);
    void focusLeft(QFocusEvent* event);

private:
    QWidget* m_self;
    int m_suspended = 0;
};

} // namespace tulka
