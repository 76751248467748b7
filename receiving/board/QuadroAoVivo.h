#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace tulka {

class Database;
class TF_RecebimentoGado;

// Keeps a receiving board and its open order detail in step with the other workstations:
// the orders they change (announced by the database, see OrderChanges) are read again where
// the user is. A burst of changes gives at most a few refreshes a second. Nothing is read
// while the user is in the middle of something a refresh would disturb — a menu, a message
// or any window open over the board and its detail, a row being edited, a statement under
// way — it is read when that ends.
class QuadroAoVivo : public QObject
{
    Q_OBJECT
public:
    explicit QuadroAoVivo(TF_RecebimentoGado* quadro);

    // Follows the company's orders (the board's production line's company).
    void follow(int empresa);

    // Milliseconds a first change waits for others of the same burst, and the least time
    // between two refreshes.
    static constexpr int esperaRajadaMs = 30;
    static constexpr int intervaloMinimoMs = 250;
    // How often a refresh put off by the user's action looks again whether it may run.
    static constexpr int adiadaMs = 200;

Q_SIGNALS:
    // The list (and the open detail, when its order was among the changed) were read again.
    void atualizado();
    // A refresh was due but put off by what the user is doing.
    void adiado();

private:
    void mudou(int empresa, double ordem);
    void agenda();
    void executa();
    bool usuarioOcupado() const;

    TF_RecebimentoGado* m_quadro;
    QPointer<Database> m_db; // the connection followed, which the board's lists read through
    int m_empresa = 0;
    QTimer m_timer;
    QSet<double> m_ordens; // changed since the last refresh
    bool m_tudo = false;   // after a reconnection: everything
    QElapsedTimer m_ultima;
};

} // namespace tulka
