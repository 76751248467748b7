/*
 * Finds the serial device the scale answers on and has a newly found name stored.
 * DetectaPortaBalanca tries the port's present device first and then the COM names, each through
 * TestaLeituraPorta, and the first device that sends something wins. Any byte counts as an answer;
 * the content is not examined. A COM name that differs from the configured one goes to
 * GravaPortaDetectada, which passes it to the routine in servicos.
 */
#include "DeteccaoPorta.h"

#include "Espera.h"
#include "PortaSerial.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QSignalBlocker>

#include <stdexcept>

namespace tulka {

QString TestaLeituraPorta(QSerialPort& porta, const QString& nome)
{
    const QSignalBlocker bloqueio(&porta);
    porta.close();
    defineDispositivo(porta, nome);
    if (!porta.open(QIODevice::ReadWrite))
        return QString();
    QByteArray lido;
    for (int tentativa = 0; tentativa < 31 && lido.isEmpty(); ++tentativa) {
        // The wait runs the event loop, which is what lets QSerialPort fill the buffer that read
        // empties.
        esperaSemTravar(4);
        lido = porta.read(1024);
    }
    return QString::fromLatin1(lido);
}

void GravaPortaDetectada(const TParametrizacaoPeriferico& p, const QString& nome,
                         const ScaleServices& servicos)
{
    if (nome.trimmed().isEmpty())
        return;
    if (!servicos.gravaPortaSerial)
        throw std::logic_error(
            "GravaPortaDetectada: no server routine was installed to store the scale port");
    servicos.gravaPortaSerial(QVariant(p.id_parametro_balanca_item.toDouble()), nome);
}

void DetectaPortaBalanca(const TParametrizacaoPeriferico& p, QSerialPort& porta,
                         const ScaleServices& servicos)
{
    if (p.detectar_porta_serial != 1)
        return;
    const auto testa = [&](const QString& nome) {
        if (servicos.aoTestarPorta)
            servicos.aoTestarPorta(nome);
        return TestaLeituraPorta(porta, nome);
    };

    QString lido = testa(nomeDispositivo(porta));
    QString encontrada;
    for (int n = 1; lido.isEmpty() && n <= 20; ++n) {
        const QString nome = QStringLiteral("COM%1").arg(n);
        lido = testa(nome);
        if (!lido.isEmpty())
            encontrada = nome;
    }
    if (lido.isEmpty()) {
        servicos.mostra(MensagemBalanca::Tipo::DialogoAviso,
                        QCoreApplication::translate(
                            "Rotinas", "Atenção! Balança não localizada! Verifique se a Balança está "
                                       "ligada e conectada na Estação de Trabalho!!"));
        return;
    }
    // encontrada stays empty when the present device answered, so nothing is stored then, even if
    // its name differs from PortaComunicacao.
    if (!encontrada.isEmpty() && encontrada != p.PortaComunicacao)
        GravaPortaDetectada(p, encontrada, servicos);
}

} // namespace tulka
