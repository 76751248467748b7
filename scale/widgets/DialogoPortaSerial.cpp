/*
 * Builds a modal form over a QSerialPort and copies the choices back to it. The constructor fills
 * one combo per setting, keeping the port's numeric value as item data beside the visible label,
 * and then selects what the port has now. Nothing reaches the port while the user edits: aplica
 * does the writing, so a cancelled dialog leaves the port as it was. configura runs the sequence
 * for callers: show, apply on OK, then store to the INI file.
 */
#include "DialogoPortaSerial.h"

#include "PortaIni.h"
#include "PortaSerial.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace tulka {

namespace {

constexpr int kVelocidades[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                19200, 38400, 56000, 57600, 115200, 128000, 256000};

// The object name is how the tests find a combo, so renaming one breaks them.
QComboBox* combo(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// Selects by item data, not by label, so translated labels don't matter. A value that is not in
// the list leaves the current entry as it is.
void seleciona(QComboBox* c, const QVariant& valor)
{
    const int i = c->findData(valor);
    if (i >= 0)
        c->setCurrentIndex(i);
}

} // namespace

DialogoPortaSerial::DialogoPortaSerial(QSerialPort& porta, QWidget* parent)
    : QDialog(parent), m_porta(porta), m_dispositivo(combo(this, "cbPorta")),
      m_velocidade(combo(this, "cbVelocidade")), m_bitsDados(combo(this, "cbBitsDados")),
      m_paridade(combo(this, "cbParidade")), m_bitsParada(combo(this, "cbBitsParada")),
      m_controleFluxo(combo(this, "cbControleFluxo"))
{
    setObjectName(QStringLiteral("DialogoPortaSerial"));
    setWindowTitle(tr("Configuração da porta serial"));

    // The stored names first (COM1..COM20), then the system's own serial devices.
    m_dispositivo->setEditable(true);
    for (int n = 1; n <= 20; ++n)
        m_dispositivo->addItem(QStringLiteral("COM%1").arg(n));
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        m_dispositivo->addItem(info.systemLocation());
    // The combo has to be editable before this: the name then goes into the edit field even when
    // it matches no entry of the list.
    m_dispositivo->setCurrentText(nomeDispositivo(porta));

    // The speed is stored as an int next to its text, because seleciona looks it up as an int and
    // aplica reads it back with toInt.
    for (const int v : kVelocidades)
        m_velocidade->addItem(QString::number(v), v);
    for (int d = 5; d <= 8; ++d)
        m_bitsDados->addItem(QString::number(d), d);
    m_paridade->addItem(tr("Nenhuma"), int(QSerialPort::NoParity));
    m_paridade->addItem(tr("Par"), int(QSerialPort::EvenParity));
    m_paridade->addItem(tr("Ímpar"), int(QSerialPort::OddParity));
    m_paridade->addItem(tr("Marca"), int(QSerialPort::MarkParity));
    m_paridade->addItem(tr("Espaço"), int(QSerialPort::SpaceParity));
    m_bitsParada->addItem(QStringLiteral("1"), int(QSerialPort::OneStop));
    // The label follows the locale's decimal sign (1,5 or 1.5); the data stays the enum value, so
    // the choice reads back the same.
    m_bitsParada->addItem(QLocale().toString(1.5), int(QSerialPort::OneAndHalfStop));
    m_bitsParada->addItem(QStringLiteral("2"), int(QSerialPort::TwoStop));
    m_controleFluxo->addItem(tr("Nenhum"), int(QSerialPort::NoFlowControl));
    m_controleFluxo->addItem(tr("Hardware"), int(QSerialPort::HardwareControl));
    m_controleFluxo->addItem(tr("Software"), int(QSerialPort::SoftwareControl));

    seleciona(m_velocidade, int(porta.baudRate()));
    seleciona(m_bitsDados, int(porta.dataBits()));
    seleciona(m_paridade, int(porta.parity()));
    seleciona(m_bitsParada, int(porta.stopBits()));
    seleciona(m_controleFluxo, int(porta.flowControl()));

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->setObjectName(QStringLiteral("botoes"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* forma = new QFormLayout(this);
    forma->addRow(tr("Porta"), m_dispositivo);
    forma->addRow(tr("Velocidade (bps)"), m_velocidade);
    forma->addRow(tr("Bits de dados"), m_bitsDados);
    forma->addRow(tr("Paridade"), m_paridade);
    forma->addRow(tr("Bits de parada"), m_bitsParada);
    forma->addRow(tr("Controle de fluxo"), m_controleFluxo);
    forma->addRow(botoes);
}

void DialogoPortaSerial::aplica()
{
    // A name of blanks only is skipped and the port keeps the device it had, while the other
    // settings are still applied.
    const QString nome = m_dispositivo->currentText().trimmed();
    if (!nome.isEmpty())
        defineDispositivo(m_porta, nome);
    m_porta.setBaudRate(m_velocidade->currentData().toInt());
    m_porta.setDataBits(QSerialPort::DataBits(m_bitsDados->currentData().toInt()));
    m_porta.setParity(QSerialPort::Parity(m_paridade->currentData().toInt()));
    m_porta.setStopBits(QSerialPort::StopBits(m_bitsParada->currentData().toInt()));
    m_porta.setFlowControl(QSerialPort::FlowControl(m_controleFluxo->currentData().toInt()));
}

bool DialogoPortaSerial::configura(QSerialPort& porta, QWidget* parent, const QString& pasta,
                                   const QString& arquivo)
{
    DialogoPortaSerial d(porta, parent);
    if (d.exec() != QDialog::Accepted)
        return false;
    // Apply before storing: GravaConfiguracaoPorta is handed the port, not the dialog, so it has
    // to hold the new choice by then.
    d.aplica();
    GravaConfiguracaoPorta(porta, pasta, arquivo);
    return true;
}

} // namespace tulka
