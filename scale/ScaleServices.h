#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace tulka {

// Title of the device warnings.
inline const QString kTituloAdvertencia = QStringLiteral(".:: Advertência ::.");

struct MensagemBalanca
{
    enum class Tipo
    {
        CaixaAviso,   // a message box with a title and the warning icon
        DialogoAviso, // a warning dialog with an OK button
    };
    Tipo tipo = Tipo::CaixaAviso;
    QString texto;
    QString titulo;
};

// What the scale code asks of the layers above it. The widget layer supplies the
// message boxes, the data layer the server routine that stores a detected port.
struct ScaleServices
{
    // Shows a message and returns when the user closed it. Unset: logged as a warning.
    std::function<void(const MensagemBalanca&)> mostraMensagem;
    // Stores the serial port found for the scale item (a server routine). Unset: the
    // detection reports the missing link as an error instead of pretending it stored.
    std::function<void(const QVariant& idParametroBalancaItem, const QString& porta)> gravaPortaSerial;
    // Told of each device name the detection is about to probe (progress, tests).
    std::function<void(const QString& nome)> aoTestarPorta;

    void mostra(MensagemBalanca::Tipo tipo, const QString& texto, const QString& titulo = QString()) const;

    // The services the module installs once at start-up.
    static ScaleServices& global();
};

} // namespace tulka
