#pragma once

#include "Balanca.h"
#include "LeStringBalanca.h"
#include "PacketSplitter.h"
#include "ParametrizacaoPeriferico.h"
#include "ScaleServices.h"

#include <QElapsedTimer>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>

class QSerialPort;
class QTcpSocket;

namespace tulka {

// One interpreted reading, as a weighing window shows it.
struct LeituraPeso
{
    double peso = 0;
    bool estavel = false;
    // PesoTela for the models of the standard routine; for routine "G", the weight with
    // thousands separators and CasasDecimaisPeso decimals (10 significant digits).
    QString texto;
    bool rotinaGenerica = false;
};

// The reading pipeline every weighing window follows. It frames what the window's
// serial port or TCP client receives into packets, waits TempoEspera for each packet
// (without blocking: a packet is interpreted TempoEspera after it arrived, in arrival
// order, while the windows keep running), interprets it with LeStringBalanca or, for
// routine "G", with the window's TBalanca, and reports the reading. Packets are always
// interpreted from the event loop, one per turn, also when TempoEspera is 0, so a
// reading never runs inside another and a fast scale cannot starve the windows. A
// stable weight clears the serial port's output; nothing received is dropped. What
// the device had buffered before it was attached is read at once. A serial port whose
// other end vanished is closed at its first read error and reported once.
class LeitorBalanca : public QObject
{
    Q_OBJECT
public:
    explicit LeitorBalanca(QObject* parent = nullptr);

    // Copies the parameters, sets the packet framing from CaracterInicio/CaracterFim
    // and configures the interpreter (routine "G" only).
    void setParametros(const TParametrizacaoPeriferico& parametros);
    const TParametrizacaoPeriferico& parametros() const { return m_parametros; }

    // The devices whose received text is read. Either may be null; the window owns them.
    void setPortaSerial(QSerialPort* porta);
    void setClienteTcp(QTcpSocket* cliente);

    // Where the lost-connection warning goes; the module's global services by default.
    void setServicos(const ScaleServices* servicos) { m_servicos = servicos; }

    // While suspended (manual entry, workstation without a serial port) received
    // packets are dropped unread.
    void setSuspenso(bool suspenso) { m_suspenso = suspenso; }
    bool suspenso() const { return m_suspenso; }

    // Entry of one packet: interpreted TempoEspera ms from now.
    void ProcessaStringBalanca(const QString& texto);

    const TPesagem& Pesagem() const { return m_pesagem; }
    TBalanca& objBalanca() { return m_balanca; }
    PacketSplitter& divisor() { return m_divisor; }
    std::size_t pacotesPendentes() const { return m_pendentes.size(); }
    // Packets dropped because too many were waiting (a scale far faster than the wait).
    quint64 pacotesDescartados() const { return m_descartados; }
    // Frames refused as damaged (wrong length, failed check byte).
    quint64 quadrosDescartados() const { return m_pesagem.QuadrosDescartados; }
    // Deepest nesting of interpretations seen (1 in a sound pipeline).
    int profundidadeMaxima() const { return m_profundidadeMaxima; }

    static constexpr std::size_t kMaxPendentes = 512;

signals:
    // Every interpreted reading (routine "G": every packet; others: when LeuString).
    void leitura(const tulka::LeituraPeso& leitura);
    // The serial port lost its device and was closed.
    void conexaoPerdida(const QString& mensagem);
    // The TCP client's peer closed the connection (socket errors are not shown).
    void clienteDesconectado();

private:
    struct Pendente
    {
        QString texto;
        qint64 devido;
    };

    void recebido(const QByteArray& bytes);
    void interpretaVencidos();
    void agenda();
    void ProcessaStringRotinaPadrao(const QString& texto);
    void ProcessaStringRotinaGenerica(const QString& texto);
    void publica(const LeituraPeso& l);
    void erroSerial(int erro);
    void leDisponivel();

    TParametrizacaoPeriferico m_parametros;
    TPesagem m_pesagem;
    TBalanca m_balanca;
    PacketSplitter m_divisor;
    QPointer<QSerialPort> m_porta;
    QPointer<QTcpSocket> m_cliente;
    std::deque<Pendente> m_pendentes;
    QElapsedTimer m_relogio;
    QTimer m_temporizador;
    const ScaleServices* m_servicos = nullptr;
    quint64 m_descartados = 0;
    bool m_suspenso = false;
    bool m_interpretando = false;
    int m_profundidade = 0;
    int m_profundidadeMaxima = 0;
};

} // namespace tulka

Q_DECLARE_METATYPE(tulka::LeituraPeso)
