#pragma once

#include <functional>

namespace tulka {

// The system beep with which controls refuse a keystroke or a value. Tests hook it
// to count refusals; nullptr puts the real beep back.
void beep();
void setBeepHook(std::function<void()> hook);

} // namespace tulka
