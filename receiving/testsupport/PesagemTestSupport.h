#pragma once

// What the truck weighing tests share: the scale simulator with the parameters that reach
// it, typing into a box as the operator does, and the ticket printer written to a file.

#include "ApoioTeste.h"
#include "SerialDeviceMap.h"
#include "Typing.h"
#include "WindowFocus.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace tulka::teste {

// The simulator and the parameters that reach it, by serial port (COM1) or TCP.
struct BalancaSimulada
{
    std::unique_ptr<Simulador> simulador;
    TParametrizacaoPeriferico parametros;

    BalancaSimulada(const TParametrizacaoPeriferico& p, bool porRede, QStringList argumentos) : parametros(p)
    {
        parametros.balancaComunicacao = QStringLiteral("S");
        argumentos << "--rate"
                   << "20" << (porRede ? QStringList{"--tcp", "0"} : QStringList{"--pty"});
        simulador = std::make_unique<Simulador>(argumentos);
        if (porRede) {
            parametros.balancaComunicacao = QStringLiteral("I");
            parametros.balancaIP = QStringLiteral("127.0.0.1");
            parametros.balancaIpPorta = static_cast<std::int16_t>(simulador->portaTcp());
        } else {
            SerialDeviceMap::instance().set(QStringLiteral("COM1"), simulador->pty());
        }
    }
};

inline QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The workstation's ticket printer is a file of dir while the object lives.
struct ImpressoraEmArquivo
{
    QString spool;
    explicit ImpressoraEmArquivo(const QTemporaryDir& dir) : spool(dir.filePath(QStringLiteral("ticket.prn")))
    {
        QFile::remove(spool);
        QFile conf(dir.filePath(QStringLiteral("recebimento.conf")));
        if (conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
            conf.write(QStringLiteral("[ticket]\ndevice=%1\n").arg(spool).toUtf8());
        qputenv("TULKA_SETTINGS", conf.fileName().toUtf8());
    }
    ~ImpressoraEmArquivo() { qunsetenv("TULKA_SETTINGS"); }
    QByteArray impresso() const { return conteudo(spool); }
};

} // namespace tulka::teste
