/*
 * Runs a live reading session that prints a line per reading, then a summary, and returns an exit
 * code. The constructor connects the frame tap and the reading pipeline to the device; executa
 * then sets the limits and runs the event loop. Readings arrive in mostra as signals, and the loop
 * ends on the reading limit, the deadline or a lost connection.
 */
#include "Monitor.h"

#include "Apresentacao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

namespace tulka::tecnico {

MonitorBalanca::MonitorBalanca(const TParametrizacaoPeriferico& p, QIODevice* dispositivo, QTextStream& saida,
                               QObject* parent)
    : QObject(parent), m_escuta(p), m_dispositivo(dispositivo), m_saida(saida)
{
    // The frame tap must see the bytes before the pipeline takes them.
    m_escuta.escuta(dispositivo);
    m_leitor.setParametros(p);
    if (auto* porta = qobject_cast<QSerialPort*>(dispositivo))
        m_leitor.setPortaSerial(porta);
    else if (auto* cliente = qobject_cast<QTcpSocket*>(dispositivo))
        m_leitor.setClienteTcp(cliente);

    connect(&m_leitor, &LeitorBalanca::leitura, this, &MonitorBalanca::mostra);
    // The pipeline has already shown its own message (stderr) for a vanished device.
    connect(&m_leitor, &LeitorBalanca::conexaoPerdida, this, [this] {
        m_perdida = true;
        QCoreApplication::quit();
    });
    connect(&m_leitor, &LeitorBalanca::clienteDesconectado, this, [this] {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("A balança (conversor de rede) encerrou a conexão.")));
        m_perdida = true;
        QCoreApplication::quit();
    });
}

void MonitorBalanca::mostra(const LeituraPeso& leitura)
{
    // quit() only asks the loop to stop, so further readings may still arrive; dropping them keeps
    // the total at the limit. A limit of zero means none.
    if (m_quantidade > 0 && m_leituras >= m_quantidade)
        return;
    ++m_leituras;
    if (leitura.estavel)
        ++m_estaveis;
    m_saida << linhaLeitura(QDateTime::currentDateTime(), leitura, m_escuta.quadroDaLeitura()) << Qt::endl;
    if (m_quantidade > 0 && m_leituras >= m_quantidade)
        QCoreApplication::quit();
}

int MonitorBalanca::executa(const LimitesLeitura& limites)
{
    m_quantidade = limites.quantidade;
    QTimer prazo;
    prazo.setSingleShot(true);
    connect(&prazo, &QTimer::timeout, this, [] { QCoreApplication::quit(); });
    // The cap of 24 hours, 86,400,000 ms, is applied in floating point so the result fits an int;
    // 1.5 s becomes 1500 ms. Without a positive limit the timer never starts.
    if (limites.segundos > 0)
        prazo.start(int(std::min(limites.segundos * 1000.0, 24.0 * 3600 * 1000)));

    QElapsedTimer relogio;
    relogio.start();
    QCoreApplication::exec();

    m_saida << QStringLiteral("%1 leitura(s), %2 estável(is), em %3 s; %4 quadro(s) danificado(s) "
                              "descartado(s).")
                   .arg(m_leituras)
                   .arg(m_estaveis)
                   .arg(double(relogio.elapsed()) / 1000.0, 0, 'f', 1)
                   .arg(m_leitor.quadrosDescartados())
            << Qt::endl;
    // A lost connection decides the exit code first, even when readings were shown.
    if (m_perdida)
        return kSaidaPorta;
    if (m_leituras == 0) {
        std::fprintf(
            stderr, "%s\n",
            qPrintable(QStringLiteral(
                "Nenhuma leitura da balança. Confira o cabo, a velocidade, a paridade e os caracteres "
                "de início e fim do quadro na parametrização.")));
        return kSaidaSemLeitura;
    }
    return kSaidaOk;
}

} // namespace tulka::tecnico
