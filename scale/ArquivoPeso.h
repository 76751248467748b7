#pragma once

#include <QString>

#include <optional>

namespace tulka {

// A weight read from the file another weighing program writes (the installation
// setting arquivo_balancao): characters 4 to 9 of the file's first line, counted from
// 1, converted with the user's number settings.
struct LeituraArquivoPeso
{
    std::optional<double> peso; // empty when the file was refused
    QString mensagem;           // why it was refused, or a warning that goes with the weight
};

// Reads the weight file. A file that is missing, a folder, unreadable, empty, shorter
// than 9 characters on its first line, not a number there, or still being written
// (changed in the last quietMs, or while it was read) is refused with a message and
// left in place. A weight is taken once: the file is taken away from its name before it is
// read (a second workstation reading the same file then finds none), and removed after a
// good read. A file that cannot be taken away or removed is refused too, and left in place:
// its weight would be read again by the next weighing.
LeituraArquivoPeso LeArquivoPeso(const QString& caminho, int quietMs = 500);

} // namespace tulka
