#pragma once

#include "EscutaQuadros.h"
#include "LeitorBalanca.h"
#include "ParametrizacaoPeriferico.h"

#include <QObject>
#include <QPointer>
#include <QTextStream>

class QIODevice;

namespace tulka::tecnico {

// Exit statuses of the command, also used by its parts.
enum Saida : int
{
    kSaidaOk = 0,
    kSaidaUso = 1,
    kSaidaBanco = 2,
    kSaidaSemParametros = 3,
    kSaidaPorta = 4,
    kSaidaSemLeitura = 5,
};

// When to stop reading; zero means no limit (then only Ctrl-C stops).
struct LimitesLeitura
{
    int quantidade = 0;
    double segundos = 0;
};

// Prints the scale's readings live, as the weighing windows interpret them: the
// windows' reading pipeline on the already open device (serial port or TCP client),
// each reading beside the frame it came from.
class MonitorBalanca : public QObject
{
    Q_OBJECT
public:
    MonitorBalanca(const TParametrizacaoPeriferico& parametros, QIODevice* dispositivo, QTextStream& saida,
                   QObject* parent = nullptr);

    // Runs the event loop until a limit is reached, Ctrl-C, or the connection is lost.
    // Returns the exit status: no reading at all, or a lost connection, is a failure.
    int executa(const LimitesLeitura& limites);

private:
    void mostra(const LeituraPeso& leitura);

    EscutaQuadros m_escuta;
    LeitorBalanca m_leitor;
    QPointer<QIODevice> m_dispositivo;
    QTextStream& m_saida;
    int m_quantidade = 0;
    int m_leituras = 0;
    int m_estaveis = 0;
    bool m_perdida = false;
};

} // namespace tulka::tecnico
