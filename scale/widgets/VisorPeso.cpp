/*
 * Shows a weight, a no-communication text or nothing, each with its own background colour. The
 * three public setters change state, text and tooltip together and end in pinta, which puts the
 * colour into the label's palette. Painting is left to QLabel as long as the text fits, and is
 * done here in a smaller font when it does not. criaPainelVisorPeso places such a label in a dark
 * panel.
 */
#include "VisorPeso.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

namespace tulka {

VisorPeso::VisorPeso(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("VisorPeso"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAutoFillBackground(true);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 2.5);
    f.setBold(true);
    setFont(f);
    limpa();
}

void VisorPeso::mostraPeso(const QString& texto, bool estavel)
{
    m_estado = estavel ? Estado::Estavel : Estado::Instavel;
    setText(texto);
    setToolTip(estavel ? tr("Peso estável") : tr("Peso em movimento"));
    pinta(estavel ? m_corEstavel : QColor(Qt::yellow));
}

void VisorPeso::mostraSemComunicacao(const QString& motivo)
{
    m_estado = Estado::SemComunicacao;
    setText(tr("Sem comunicação"));
    setToolTip(motivo);
    pinta(QColor(Qt::lightGray));
}

void VisorPeso::limpa()
{
    m_estado = Estado::Vazio;
    setText(QString());
    setToolTip(QString());
    pinta(palette().color(QPalette::Base));
}

QColor VisorPeso::corFundo() const
{
    return palette().color(QPalette::Window);
}

// Works out the font at each call and leaves the widget's own font alone, so a shorter text later
// gets its full size back. A label without room yet returns its own font.
QFont VisorPeso::fonteDoTexto() const
{
    QFont f = font();
    const int room = contentsRect().width() - 2 * margin();
    if (room <= 0 || QFontMetrics(f).horizontalAdvance(text()) <= room)
        return f;
    // Down in half points (or pixels) until the text fits; a readable floor.
    const bool pontos = f.pointSizeF() > 0;
    // From 28 points it tries 27.5, 27 and so on, and stops at the first size that fits or at
    // about 6, even if the text is still too wide. Fonts set in pixels report no point size and go
    // down by 1.
    for (qreal tamanho = pontos ? f.pointSizeF() : f.pixelSize(); tamanho > 6;) {
        tamanho -= pontos ? 0.5 : 1;
        pontos ? f.setPointSizeF(tamanho) : f.setPixelSize(int(tamanho));
        if (QFontMetrics(f).horizontalAdvance(text()) <= room)
            break;
    }
    return f;
}

void VisorPeso::paintEvent(QPaintEvent* event)
{
    // An unchanged font means the text fits, and QLabel paints it as usual. Otherwise frame and
    // text are drawn here, within the same margins fonteDoTexto measured.
    const QFont f = fonteDoTexto();
    if (f == font())
        return QLabel::paintEvent(event);
    // A right-aligned text wider than the label loses its start; smaller, it is read whole.
    QPainter p(this);
    drawFrame(&p);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect().adjusted(margin(), margin(), -margin(), -margin()), int(alignment()), text());
}

// The Window role shows as background only because the constructor turned autoFillBackground on.
// Text is set to black in every state, which also keeps the white of a dark parent panel from
// reaching it.
void VisorPeso::pinta(const QColor& fundo)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

PainelVisorPeso criaPainelVisorPeso(QWidget* parent)
{
    PainelVisorPeso p;
    p.painel = new QFrame(parent);
    p.painel->setObjectName(QStringLiteral("pnlVisorPesagem"));
    p.painel->setAutoFillBackground(true);
    QPalette escuro = p.painel->palette();
    escuro.setColor(QPalette::Window, QColor(32, 32, 32));
    escuro.setColor(QPalette::WindowText, Qt::white);
    p.painel->setPalette(escuro);
    auto* layout = new QVBoxLayout(p.painel);
    p.titulo = new QLabel(p.painel);
    p.titulo->setObjectName(QStringLiteral("Label21"));
    p.visor = new VisorPeso(p.painel);
    // Name, font and alignment replace those the VisorPeso constructor set, so these lines must
    // follow its creation.
    p.visor->setObjectName(QStringLiteral("lblPesoBruto"));
    QFont grande = p.visor->font();
    grande.setPointSize(28);
    grande.setBold(true);
    p.visor->setFont(grande);
    p.visor->setAlignment(Qt::AlignCenter);
    p.visor->setMinimumHeight(60);
    layout->addWidget(p.titulo);
    layout->addWidget(p.visor);
    return p;
}

} // namespace tulka
