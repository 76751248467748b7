/*
 * Cuts text that arrives in arbitrary pieces into whole packets, with one search loop for each
 * combination of delimiters, or hands on each non-empty piece as it is when there are none. The
 * loops share a read position, pos, which only moves forward; text passed over without being
 * delivered is counted in m_descartados. What lies after pos at the end stays in m_buffer for the
 * next call.
 */
#include "PacketSplitter.h"

#include <algorithm>

namespace tulka {

QStringList PacketSplitter::alimenta(QStringView recebido)
{
    QStringList pacotes;
    if (m_inicio.isEmpty() && m_fim.isEmpty()) {
        if (!recebido.isEmpty())
            pacotes << recebido.toString();
        return pacotes;
    }
    m_buffer.append(recebido);

    // m_buffer[pos..] is still waiting; it is compacted once at the end.
    const QStringView buf(m_buffer);
    const qsizetype tamanho = buf.size();
    qsizetype pos = 0;
    auto descartaAte = [&](qsizetype ate) {
        // The clamp keeps pos from moving back when fewer characters wait than the tail would
        // hold.
        ate = std::clamp(ate, pos, tamanho);
        m_descartados += quint64(ate - pos);
        pos = ate;
    };
    // Keeps only the last characters that could still begin a delimiter.
    auto guardaSoCauda = [&](const QString& delimitador) {
        // A one-character delimiter keeps nothing; a three-character one keeps two characters,
        // since a third would already have matched.
        descartaAte(tamanho - (delimitador.size() - 1));
    };
    auto entrega = [&](qsizetype de, qsizetype ate) {
        descartaAte(de);
        if (ate - de <= m_limite)
            pacotes << buf.mid(de, ate - de).toString();
        else
            m_descartados += quint64(ate - de);
        pos = ate;
    };

    if (!m_inicio.isEmpty() && !m_fim.isEmpty()) {
        for (;;) {
            const qsizetype s = buf.indexOf(m_inicio, pos);
            if (s < 0) {
                guardaSoCauda(m_inicio);
                break;
            }
            const qsizetype f = buf.indexOf(m_fim, s + m_inicio.size());
            if (f < 0) {
                // Only the last start can still become a packet.
                descartaAte(buf.lastIndexOf(m_inicio));
                // Skipping this last start lets the next round find none and keep only a tail.
                if (tamanho - pos > m_limite)
                    descartaAte(pos + m_inicio.size());
                else
                    break;
                continue;
            }
            // A start closer to the stop replaces the unfinished packet before it.
            const qsizetype inicioPacote = buf.lastIndexOf(m_inicio, f - m_inicio.size());
            const qsizetype fimPacote = f + m_fim.size() + m_aposFim;
            if (fimPacote > tamanho) {
                // The characters after the stop are still to come.
                descartaAte(inicioPacote);
                break;
            }
            // With start "A" and stop "Z", "A12A34Z" has its stop at 6 and the nearest start at 3,
            // so "A34Z" is delivered and three characters are dropped.
            entrega(inicioPacote, fimPacote);
        }
    } else if (!m_fim.isEmpty()) {
        for (;;) {
            const qsizetype f = buf.indexOf(m_fim, pos);
            if (f < 0) {
                if (tamanho - pos > m_limite)
                    guardaSoCauda(m_fim);
                break;
            }
            if (f + m_fim.size() + m_aposFim > tamanho)
                break;
            entrega(pos, f + m_fim.size() + m_aposFim);
        }
    } else {
        for (;;) {
            const qsizetype s = buf.indexOf(m_inicio, pos);
            if (s < 0) {
                guardaSoCauda(m_inicio);
                break;
            }
            descartaAte(s);
            const qsizetype proximo = buf.indexOf(m_inicio, s + m_inicio.size());
            if (proximo < 0) {
                if (tamanho - pos > m_limite)
                    descartaAte(pos + m_inicio.size());
                else
                    break;
                continue;
            }
            entrega(s, proximo);
        }
    }
    // buf is a view of m_buffer, so the text is removed only after the last search.
    m_buffer.remove(0, pos);
    return pacotes;
}

} // namespace tulka
