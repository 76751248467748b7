#pragma once

#include <QColor>
#include <QLabel>

class QFrame;

namespace tulka {

// The live weight of a weighing window: the weight as the scale's parameters format
// it, green when stable (or the colour the window asks for), yellow in motion, and a
// grey "no communication" text when the scale is silent or disconnected, so a weight
// that is no longer true is never left on show in green. The text is always shown whole.
class VisorPeso : public QLabel
{
    Q_OBJECT
public:
    enum class Estado
    {
        Vazio,
        Estavel,
        Instavel,
        SemComunicacao
    };

    explicit VisorPeso(QWidget* parent = nullptr);

    void mostraPeso(const QString& texto, bool estavel);
    void mostraSemComunicacao(const QString& motivo);
    void limpa();

    Estado estado() const { return m_estado; }
    // The receipt item window shows a stable weight in lime; the others in green.
    void setCorEstavel(const QColor& cor) { m_corEstavel = cor; }
    QColor corFundo() const;
    // The font the text is painted in: the display's own, made smaller when a message
    // ("Sem comunicação" and its translations) is wider than the room the window gives.
    QFont fonteDoTexto() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pinta(const QColor& fundo);

    Estado m_estado = Estado::Vazio;
    QColor m_corEstavel = QColor(Qt::green);
};

// The dark display panel of a truck weighing window: a title over the large live weight.
struct PainelVisorPeso
{
    QFrame* painel = nullptr;   // pnlVisorPesagem
    QLabel* titulo = nullptr;   // Label21
    VisorPeso* visor = nullptr; // lblPesoBruto
};
PainelVisorPeso criaPainelVisorPeso(QWidget* parent);

} // namespace tulka
