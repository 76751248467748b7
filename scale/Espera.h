#pragma once

namespace tulka {

// Waits the given time while the event loop keeps running (serial, socket and timer
// events are delivered; the user's keyboard and mouse are not), so a wait the scale
// needs never freezes the windows. Without an application object it simply sleeps.
void esperaSemTravar(int milissegundos);

// Delivers what is pending, user input excepted.
void processaEventosPendentes();

} // namespace tulka
