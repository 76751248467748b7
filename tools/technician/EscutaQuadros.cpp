/*
 * Peeks at arriving scale bytes, cuts them into frames and queues each with the time its reading
 * is due. One quadroDaLeitura call per reading takes the oldest due frame, which keeps frames and
 * readings in step.
 */
#include "EscutaQuadros.h"

#include "LeStringBalanca.h"

#include <QIODevice>

#include <algorithm>

namespace tulka::tecnico {

namespace {

QString delimitador(std::int32_t codigo)
{
    return codigo == 0 ? QString() : QString(caracterDoCodigo(codigo));
}

} // namespace

EscutaQuadros::EscutaQuadros(const TParametrizacaoPeriferico& p, QObject* parent)
    : QObject(parent), m_divisor(1000), m_espera(std::max<qint64>(0, p.TempoEspera))
{
    if (p.Parametrizado) {
        m_divisor.setInicio(delimitador(p.CaracterInicio));
        m_divisor.setFim(delimitador(p.CaracterFim));
        m_divisor.setAposFim(p.DigitoVerificador && p.Balanca == QLatin1String("TOLEDO") ? 1 : 0);
    }
    m_relogio.start();
}

void EscutaQuadros::escuta(QIODevice* dispositivo)
{
    if (m_dispositivo)
        disconnect(m_dispositivo, nullptr, this, nullptr);
    m_dispositivo = dispositivo;
    if (!dispositivo)
        return;
    connect(dispositivo, &QIODevice::readyRead, this, &EscutaQuadros::chegou);
    // The pipeline reads what the device already holds when it is attached.
    chegou();
}

void EscutaQuadros::chegou()
{
    if (!m_dispositivo)
        return;
    // Relies on the other reader emptying the device after each peek; bytes left there would be
    // split again.
    const QByteArray bytes = m_dispositivo->peek(m_dispositivo->bytesAvailable());
    const qint64 devido = m_relogio.elapsed() + m_espera;
    for (QString& q : m_divisor.alimenta(QString::fromLatin1(bytes))) {
        m_quadros.push_back({std::move(q), devido});
        if (m_quadros.size() > kMaxGuardados)
            m_quadros.pop_front();
    }
}

QString EscutaQuadros::quadroDaLeitura()
{
    const qint64 agora = m_relogio.elapsed();
    // With a 300 ms wait, a frame seen at 1000 is due at 1300: it is handed out from 1300 to 1800
    // and dropped after that. A front frame not yet due gives an empty string and stays queued.
    while (!m_quadros.empty() && m_quadros.front().devido < agora - kFolgaMs)
        m_quadros.pop_front();
    if (m_quadros.empty() || m_quadros.front().devido > agora)
        return QString();
    QString q = std::move(m_quadros.front().texto);
    m_quadros.pop_front();
    return q;
}

} // namespace tulka::tecnico
