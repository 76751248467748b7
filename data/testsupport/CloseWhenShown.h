#pragma once

#include "ModalWindows.h"

namespace tulka::test {

// Acts on each modal window a test opens (exec(), or a modal notice) once it is up and its
// own loop runs, instead of after a guessed delay. By default it closes it; given an action, it
// leaves the window to it (a wait notice goes when its statement ends), up to the deadline.
// Watches for as long as it lives.
class CloseWhenShown : public ModalWatcher
{
public:
    explicit CloseWhenShown(const Action& action = {}) : ModalWatcher(action, options(action)) {}

private:
    static Options options(const Action& action)
    {
        Options o;
        o.closeAfter = !action;
        return o;
    }
};

} // namespace tulka::test
