#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QString>
#include <QTcpServer>

#include <memory>

class QTcpSocket;

namespace tulka::simulador {

// Where the frames go.
class Saida
{
public:
    virtual ~Saida() = default;
    virtual void envia(const QByteArray& quadro) = 0;
    virtual QString descricao() const = 0;
    quint64 descartados() const { return m_descartados; }

protected:
    quint64 m_descartados = 0;
};

// A pseudo-terminal pair made here: the reader opens the slave side like a serial
// port. The slave stays open on this side too, so readers may come and go; frames no
// one reads are flushed once more than a few hundred bytes wait, so a late reader
// starts with fresh frames.
class SaidaPty : public QObject, public Saida
{
    Q_OBJECT
public:
    SaidaPty() = default;
    ~SaidaPty() override;
    // Creates the pair; with a link path, also a symbolic link there to the slave.
    bool abre(const QString& link, QString* erro);
    void envia(const QByteArray& quadro) override;
    QString descricao() const override;
    const QString& escravo() const { return m_escravo; }

private:
    int m_mestre = -1;
    int m_fdEscravo = -1;
    QString m_escravo, m_link;
    std::unique_ptr<QSocketNotifier> m_leitura;
};

// A TCP listener; every connected client gets every frame.
class SaidaTcp : public QObject, public Saida
{
    Q_OBJECT
public:
    SaidaTcp();
    ~SaidaTcp() override;
    bool escuta(const QHostAddress& endereco, quint16 porta, QString* erro);
    void envia(const QByteArray& quadro) override;
    QString descricao() const override;

private:
    std::unique_ptr<QTcpServer> m_servidor;
    QList<QPointer<QTcpSocket>> m_clientes;
};

} // namespace tulka::simulador
