/*
 * Translates stored device names into paths, using a table keyed by the COM number, so "com3" and
 * "COM3" share one entry. The table is filled from the environment when the single instance is
 * first used and can be changed afterwards.
 */
#include "SerialDeviceMap.h"

#include <QStringList>

namespace tulka {

SerialDeviceMap& SerialDeviceMap::instance()
{
    static SerialDeviceMap mapa;
    return mapa;
}

SerialDeviceMap::SerialDeviceMap()
{
    carregaTexto(qEnvironmentVariable("TULKA_SERIAL_MAP"));
}

int SerialDeviceMap::numeroCom(const QString& nome)
{
    const QString t = nome.trimmed();
    if (t.size() < 4 || !t.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int n = t.mid(3).toInt(&ok);
    // toInt also accepts a sign, so the digit test is what rejects "COM+3"; the length check above
    // guarantees there is a character to test.
    return ok && n >= 1 && t.mid(3).at(0).isDigit() ? n : 0;
}

QString SerialDeviceMap::systemLocation(const QString& nome) const
{
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return QString();
    if (const int n = numeroCom(t)) {
        const auto it = m_entradas.constFind(n);
        return it != m_entradas.cend() ? *it : QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    return t.startsWith(u'/') ? t : QStringLiteral("/dev/") + t;
}

void SerialDeviceMap::set(const QString& nomeCom, const QString& caminho)
{
    if (const int n = numeroCom(nomeCom))
        m_entradas.insert(n, caminho);
}

void SerialDeviceMap::remove(const QString& nomeCom)
{
    // A malformed name gives 0, which set never stores, so nothing is removed.
    m_entradas.remove(numeroCom(nomeCom));
}

void SerialDeviceMap::clear()
{
    m_entradas.clear();
}

bool SerialDeviceMap::carregaTexto(const QString& texto)
{
    bool ok = true;
    const QStringList partes = texto.split(u';', Qt::SkipEmptyParts);
    for (const QString& parte : partes) {
        const qsizetype igual = parte.indexOf(u'=');
        const QString nome = parte.left(igual).trimmed();
        const QString caminho = parte.mid(igual + 1).trimmed();
        // A bad part is skipped, not fatal: "COM1=/dev/a;COM2" stores COM1 and returns false.
        if (igual < 0 || numeroCom(nome) == 0 || caminho.isEmpty()) {
            ok = false;
            continue;
        }
        set(nome, caminho);
    }
    return ok;
}

} // namespace tulka
