#pragma once

#include <QDialog>

class QComboBox;
class QSerialPort;

namespace tulka {

// The serial port set-up of the weighing windows' "Configurar": device, speed, data
// bits, parity, stop bits and flow control, shown as the port has them now. Accepting
// applies them to the port (which must be closed) and stores them with
// GravaConfiguracaoPorta, so a workstation without stored parameters finds them again.
class DialogoPortaSerial : public QDialog
{
    Q_OBJECT
public:
    explicit DialogoPortaSerial(QSerialPort& porta, QWidget* parent = nullptr);

    // Applies the chosen settings to the port.
    void aplica();

    // Shows the dialog for the port; on OK applies and stores the settings into folder +
    // file name (a blank folder is the module's work folder). True when accepted.
    static bool configura(QSerialPort& porta, QWidget* parent, const QString& pasta = QString(),
                          const QString& arquivo = QStringLiteral("PORT.INI"));

private:
    QSerialPort& m_porta;
    QComboBox* m_dispositivo;
    QComboBox* m_velocidade;
    QComboBox* m_bitsDados;
    QComboBox* m_paridade;
    QComboBox* m_bitsParada;
    QComboBox* m_controleFluxo;
};

} // namespace tulka
