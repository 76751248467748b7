#pragma once

class QAction;
class QMenu;
class QWidget;

namespace tulka {

class DBGrid;
class Dataset;

// What every lookup dialog has: its result grid with bold titles, and the context
// menu "Pesquisar" (F3) / "OK" (Enter) / "Cancela" (Esc).
DBGrid* makeLookupGrid(QWidget* dialog, Dataset* query);

struct LookupMenu
{
    QMenu* PopupMenu1 = nullptr;
    QAction *Pesquisar1 = nullptr, *OK1 = nullptr, *Cancela1 = nullptr;
};
LookupMenu makeLookupMenu(QWidget* dialog);

} // namespace tulka
