#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tulka {

// Gathers received text into packets that begin with a start text and end with a stop
// text, both kept in the packet:
// - start and stop: text before a start is dropped; a second start before the stop
//   drops the unfinished packet and begins again there (a scale that lost a byte
//   resynchronises on its next frame);
// - only a stop: everything up to and including the stop;
// - only a start: from one start up to the next one;
// - neither: every received piece is a packet as it came.
// With aposFim set, that many characters after the stop belong to the packet whatever
// they are (a check byte that may equal the start or stop character).
// At most `limite` characters wait for a stop; a longer run is dropped, so a stream
// without frames costs bounded memory.
class PacketSplitter
{
public:
    explicit PacketSplitter(qsizetype limite = 1000) : m_limite(limite < 1 ? 1 : limite) {}

    void setInicio(const QString& inicio)
    {
        m_inicio = inicio;
        limpa();
    }
    void setFim(const QString& fim)
    {
        m_fim = fim;
        limpa();
    }
    void setAposFim(int n)
    {
        m_aposFim = n < 0 ? 0 : n;
        limpa();
    }
    int aposFim() const { return m_aposFim; }
    const QString& inicio() const { return m_inicio; }
    const QString& fim() const { return m_fim; }
    qsizetype limite() const { return m_limite; }

    // The packets completed by this text, oldest first.
    QStringList alimenta(QStringView recebido);
    // Drops what waits for its stop.
    void limpa() { m_buffer.clear(); }
    qsizetype pendente() const { return m_buffer.size(); }
    // Characters dropped so far (noise before a start, unfinished or over-long runs).
    quint64 descartados() const { return m_descartados; }

private:
    QString m_inicio, m_fim, m_buffer;
    qsizetype m_limite;
    int m_aposFim = 0;
    quint64 m_descartados = 0;
};

} // namespace tulka
