#pragma once

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

namespace tulka::e2e {

// The walkthrough's record: a picture of every window on screen after each step, and a
// one-page index that shows them in order with the tickets and the documents received.
class Walkthrough
{
public:
    Walkthrough(const QDir& saida, int idioma) : m_saida(saida), m_idioma(idioma) {}

    void fotografa(const QString& passo);
    void escreveIndice(const QStringList& tickets, const QStringList& mensagens,
                       const QStringList& problemas);

private:
    struct Foto
    {
        QString passo, arquivo, titulo;
    };
    QDir m_saida;
    int m_idioma;
    QList<Foto> m_fotos;
    int m_passos = 0;
};

} // namespace tulka::e2e
