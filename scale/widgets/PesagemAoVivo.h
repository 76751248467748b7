#pragma once

#include "LeitorBalanca.h"
#include "ParametrizacaoPeriferico.h"
#include "ScaleServices.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

class QWidget;

namespace tulka {

class VisorPeso;

// A stable weight taken from the scale, with the time the reading came in.
struct PesoCapturado
{
    double peso = 0;
    QString texto; // as the display showed it
    QDateTime quando;
};

// The live weighing of a weighing window (truck, receipt and receipt item weighing):
// it owns the serial port and the TCP client, opens the one the workstation's
// parameters name, runs the reading pipeline, keeps the window's weight display up to
// date and answers "give me a fresh stable weight" without blocking.
//
//   m_balanca = new PesagemAoVivo(this);
//   m_balanca->setVisor(ui->lblPesoBruto);                 // green / yellow / no communication
//   connect(m_balanca, &PesagemAoVivo::statusMudou, statusBar(), &QStatusBar::showMessage);
//   m_balanca->abre(board->parametroPeriferico);           // on show
//   ...
//   if (const auto p = m_balanca->aguardaPesoEstavel(this)) // "Peso Bruto" clicked
//       pesoBruto->setValue(p->peso);                       // else: told why, or cancelled
//   ...
//   m_balanca->fecha();                                     // on close (also done when destroyed)
//
// A fresh stable weight is the first stable reading that comes in after the request,
// or the last reading when it is stable and came in at most frescorMs before the
// request (a scale that already shows a settled truck answers at once). It carries the
// reading's own time. After pesoUsado, a weight is given again only once the scale has
// left the stored reading (the re-arm rule of scales that store weighings one by one).
// Without one within the time-out the request gives nothing and says why. The
// asynchronous form is pedePesoEstavel with the signals pesoEstavelObtido /
// pesoNaoObtido; aguardaPesoEstavel wraps it in a small modal
// dialog that shows the live weight and can be cancelled, while the window keeps
// repainting.
//
// A lost connection (device gone, converter closed, or no reading for silencioMs) is
// shown in the display (never a stale green weight), told through statusMudou and
// conexaoPerdida, and fails a pending request.
class PesagemAoVivo : public QObject
{
    Q_OBJECT
public:
    explicit PesagemAoVivo(QObject* parent = nullptr);
    ~PesagemAoVivo() override;

    void setVisor(VisorPeso* visor);
    // Where messages go; the module's global services by default.
    void setServicos(const ScaleServices* servicos);
    void setFrescorMs(int ms) { m_frescorMs = ms; }
    void setSilencioMs(int ms);

    // Opens the scale as the weighing windows do when shown: the serial port (when
    // the workstation has one and the connection is "S"; port detection when asked)
    // or the TCP client ("I"). False, with the status line told why, when no scale
    // can be read.
    bool abre(const TParametrizacaoPeriferico& parametros);
    // Closes what is open (a serial port stores its settings first).
    void fecha();
    bool conectado() const { return m_conectado; }
    bool serial() const { return m_porta.isOpen(); }

    // "Configurar": closes the serial port, shows the set-up dialog (its OK stores the choice)
    // and opens the port again, with that choice or, see setPortaDosParametros, from the
    // workstation's parameters. False when cancelled or there is no serial scale.
    bool configuraPorta(QWidget* pai);
    // The truck weighing window's port: opened again from the workstation's parameters after
    // "Configurar", and closed without storing its settings (only the dialog's OK stores them).
    void setPortaDosParametros(bool on) { m_portaDosParametros = on; }

    // The last reading, with the time it came in.
    std::optional<LeituraPeso> ultimaLeitura() const { return m_ultima; }
    QDateTime quandoUltimaLeitura() const { return m_quandoUltima; }

    // A weight taken from the scale was stored. Until the scale leaves that reading (another
    // weight beyond the workstation's tolerance, or an unstable or zero reading), no fresh
    // stable weight is given: one reading is stored once, whatever keys are pressed meanwhile.
    void pesoUsado(double peso);
    bool aguardandoNovaLeitura() const { return m_usado.has_value(); }

    void pedePesoEstavel(int prazoMs = kPrazoPadraoMs);
    void cancelaPedido();
    bool aguardandoPeso() const { return m_pedido; }

    // Waits for a fresh stable weight in a modal dialog (live weight, "Cancelar").
    // Nothing when cancelled, or when none came (the reason is shown as a warning).
    std::optional<PesoCapturado> aguardaPesoEstavel(QWidget* pai, int prazoMs = kPrazoPadraoMs);

    QSerialPort& portaSerial() { return m_porta; }
    QTcpSocket& clienteTcp() { return m_cliente; }
    LeitorBalanca& leitor() { return m_leitor; }

    static constexpr int kPrazoPadraoMs = 10000;
    static constexpr int kFrescorPadraoMs = 1000;
    static constexpr int kSilencioPadraoMs = 5000;

Q_SIGNALS:
    void leitura(const tulka::LeituraPeso& leitura);
    void pesoEstavelObtido(const tulka::PesoCapturado& peso);
    // Empty mensagem: the reason was already shown (a serial port's lost device).
    void pesoNaoObtido(const QString& mensagem);
    // Text for the window's status line.
    void statusMudou(const QString& texto);
    void conexaoPerdida(const QString& mensagem);
    // The waiting dialog of aguardaPesoEstavel is on screen.
    void esperaMostrada(QWidget* dialogo);

private:
    void recebeu(const LeituraPeso& l);
    // avisado: the user has already been shown the loss (the serial port's device box).
    void perdeu(const QString& mensagem, bool avisado = false);
    void conectou(const QString& status);
    void respondePedido(const PesoCapturado& p);
    void falhaPedido(const QString& mensagem);
    const ScaleServices& servicos() const;
    QString nomeDispositivoBalanca() const;

    TParametrizacaoPeriferico m_parametros;
    QSerialPort m_porta;
    QTcpSocket m_cliente;
    LeitorBalanca m_leitor;
    QPointer<VisorPeso> m_visor;
    const ScaleServices* m_servicos = nullptr;
    std::optional<LeituraPeso> m_ultima;
    QDateTime m_quandoUltima;
    QElapsedTimer m_relogioUltima;
    QTimer m_prazo;
    QTimer m_silencio;
    int m_frescorMs = kFrescorPadraoMs;
    bool m_conectado = false;
    bool m_pedido = false;
    bool m_portaDosParametros = false;
    // The stored weight the scale has to leave before it gives another one.
    std::optional<double> m_usado;
};

} // namespace tulka

Q_DECLARE_METATYPE(tulka::PesoCapturado)
