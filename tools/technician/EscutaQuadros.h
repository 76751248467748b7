#pragma once

#include "PacketSplitter.h"
#include "ParametrizacaoPeriferico.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>

class QIODevice;

namespace tulka::tecnico {

// Keeps the frames the scale sends so each reading can be shown beside the bytes it
// came from. The reading pipeline consumes the device's data and reports only the
// interpreted weight; this looks at the same data (without consuming it) just before
// the pipeline reads it, so escuta() must be called before the reader is given the
// device. Frames are cut as the pipeline cuts them and become due after the same
// settling wait.
class EscutaQuadros : public QObject
{
    Q_OBJECT
public:
    explicit EscutaQuadros(const TParametrizacaoPeriferico& parametros, QObject* parent = nullptr);

    void escuta(QIODevice* dispositivo);

    // The frame behind the reading being reported now: the oldest one whose settling
    // wait has passed. Empty when none was seen (bytes the pipeline read on its own,
    // such as those it takes when it clears the port after a stable weight).
    QString quadroDaLeitura();

    // Frames due this long ago without a reading gave none (text the interpreter
    // refused); they are dropped so later readings are not paired with old frames.
    static constexpr qint64 kFolgaMs = 500;
    static constexpr std::size_t kMaxGuardados = 512;

private:
    struct Quadro
    {
        QString texto;
        qint64 devido;
    };

    void chegou();

    QPointer<QIODevice> m_dispositivo;
    PacketSplitter m_divisor;
    std::deque<Quadro> m_quadros;
    QElapsedTimer m_relogio;
    qint64 m_espera = 0;
};

} // namespace tulka::tecnico
