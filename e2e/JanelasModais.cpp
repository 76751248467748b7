/*
 * Answers modal windows while the call that opened them is still blocking. abreModais puts a
 * Sequencia on a stack and runs the trigger; its timer then fires inside whatever event loop is
 * running and matches the active modal window against the next etapa. Errors are stored until the
 * trigger has returned and are thrown from there.
 */
#include "JanelasModais.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <optional>

namespace tulka::e2e {

namespace {

// Marks a window while its visit is on, so the looks taken from nested event loops do not start
// another etapa on it.
const char* const kVista = "e2e_vista";

// Closes a window the journey gave up on without saving what it holds.
void abandona(QWidget* w)
{
    if (auto* d = qobject_cast<QDialog*>(w))
        d->done(QDialog::Rejected);
    else
        w->close();
}

// The last entry of pilha is the innermost sequence; outer ones keep their timers going but do
// nothing until it is gone.
class Sequencia : public QObject
{
public:
    explicit Sequencia(QList<Etapa> etapas, int prazoMs) : m_etapas(std::move(etapas)), m_prazoMs(prazoMs)
    {
        pilha().append(this);
        arma();
    }
    ~Sequencia() override { pilha().removeAll(this); }

    QList<Etapa> m_etapas;
    std::optional<FalhaJornada> falha;
    QStringList estranhas;

private:
    static QList<Sequencia*>& pilha()
    {
        static QList<Sequencia*> p;
        return p;
    }
    // A fresh timer on every turn: a window an etapa opens is seen from inside that etapa's
    // own modal loop.
    void arma()
    {
        QTimer::singleShot(10, this, [this] { olha(); });
    }
    void olha()
    {
        // Comes first because an etapa may keep the rest of this method busy for a whole visit.
        arma();
        if (pilha().isEmpty() || pilha().last() != this)
            return;
        // An etapa may delete its window, so the pointer is tested again after the visit.
        QPointer<QWidget> w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (w->property(kVista).toBool()) {
            if (falha) // a window that refused to close after a failure
                abandona(w);
            return;
        }
        // cast also accepts classes derived from the expected one. A window that does not match
        // leaves the etapa in place for a later one.
        if (m_etapas.isEmpty() || !m_etapas.first().classe->cast(w)) {
            esperaOuFecha(w);
            return;
        }
        m_outra = nullptr;
        w->setProperty(kVista, true);
        // Taken off before it runs, so what is left in m_etapas at the end was not reached.
        const Etapa e = m_etapas.takeFirst();
        if (falha) {
            abandona(w);
            return;
        }
        try {
            e.faz(w);
        } catch (const FalhaJornada& f) {
            falha = f;
        } catch (const std::exception& ex) {
            falha = FalhaJornada(
                QStringLiteral("%1: %2").arg(w ? w->objectName() : QString(), QString::fromUtf8(ex.what())));
        }
        if (w && w->isVisible()) {
            if (falha)
                abandona(w);
            else
                w->close();
        }
        // A window kept for reuse (an item window) is a new visit when it opens again.
        if (w && !w->isVisible())
            w->setProperty(kVista, false);
    }
    void esperaOuFecha(QWidget* w)
    {
        // The clock restarts when a different window is seen. With 60000 ms, a notice that goes
        // after 59 s is ignored, while one still up at 60 s is noted in estranhas and closed.
        if (m_outra != w) {
            m_outra = w;
            m_desde.start();
            return;
        }
        if (m_desde.elapsed() < m_prazoMs)
            return;
        estranhas << w->objectName();
        w->setProperty(kVista, true);
        abandona(w);
    }

    int m_prazoMs;
    QPointer<QWidget> m_outra;
    QElapsedTimer m_desde;
};

} // namespace

void abreModais(const std::function<void()>& gatilho, QList<Etapa> etapas, int prazoMs)
{
    // The names are collected now because etapas is moved away below.
    QStringList esperadas;
    for (const Etapa& e : etapas)
        esperadas << QString::fromLatin1(e.classe->className());
    Sequencia s(std::move(etapas), prazoMs);
    gatilho();
    // The stored failure goes first: it usually leaves later etapas unreached as well, and that
    // message would hide the cause.
    if (s.falha)
        throw *s.falha;
    exige(s.estranhas.isEmpty(),
          QStringLiteral("janela inesperada: %1").arg(s.estranhas.join(QStringLiteral(", "))));
    QStringList faltaram;
    for (const Etapa& e : s.m_etapas)
        faltaram << QString::fromLatin1(e.classe->className());
    exige(faltaram.isEmpty(),
          QStringLiteral("não abriu: %1 (esperadas: %2)")
              .arg(faltaram.join(QStringLiteral(", ")), esperadas.join(QStringLiteral(", "))));
}

QList<QWidget*> janelasVisiveis()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && w->width() > 0)
            out << w;
    // The modal stack in front: the active modal window last.
    if (QWidget* frente = QApplication::activeModalWidget(); frente && out.removeAll(frente))
        out << frente;
    return out;
}

} // namespace tulka::e2e
