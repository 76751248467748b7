#pragma once

// Real devices for the scale tests: pseudo-terminal pairs, the scale simulator as a
// child process, services that record what they were asked.

#include "ParametrizacaoPeriferico.h"
#include "ScaleServices.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace tulka::teste {

// A pseudo-terminal pair: the code under test opens escravo() like a serial port,
// the test writes the scale's side on the master.
class PtyPar
{
public:
    PtyPar();
    ~PtyPar();
    PtyPar(const PtyPar&) = delete;
    PtyPar& operator=(const PtyPar&) = delete;

    const QString& escravo() const { return m_escravo; }
    void escreve(const QByteArray& dados);
    // Reads what the other side sent (non-blocking).
    QByteArray le();
    void fechaMestre();

private:
    int m_mestre = -1;
    QString m_escravo;
};

// The scale simulator, started with the given options; it stops (SIGTERM) when destroyed.
class Simulador
{
public:
    explicit Simulador(const QStringList& argumentos);
    ~Simulador();
    bool iniciado() const { return m_iniciado; }
    QString pty() const { return m_pty; }
    quint16 portaTcp() const { return m_porta; }
    QString saida() const { return m_saida; }
    void termina();
    // Waits for a run with --count to end; the frames the simulator could not hand to
    // the pty or its TCP clients (their buffers full), or -1 when it did not end.
    int naoEntregues();
    // Waits for the simulator to end and returns what it wrote on stderr.
    QString erros();

private:
    std::unique_ptr<QProcess> m_processo;
    bool m_iniciado = false;
    QString m_pty, m_saida;
    quint16 m_porta = 0;
};

// Services whose messages and store requests are recorded.
struct ServicosGravados
{
    ServicosGravados();
    ScaleServices servicos;
    QList<MensagemBalanca> mensagens;
    QList<QPair<QVariant, QString>> portasGravadas;
    QStringList portasTestadas;
    // Installs these as the module's global services for the object's life.
    void instalaGlobal();
    ~ServicosGravados();

private:
    bool m_global = false;
    ScaleServices m_anterior;
};

// Parameters that read the simulator's frames of this model (its --help lists
// them), on COM1 at 9600 8N1, stability from the scale's own character.
TParametrizacaoPeriferico parametrosDoModelo(const QString& modelo);

// Points COM1..COM20 at paths that do not exist under dir, so no test touches a real
// serial device; tests then map the few names they need.
void mapeiaComsInexistentes(const QString& dir);

} // namespace tulka::teste
