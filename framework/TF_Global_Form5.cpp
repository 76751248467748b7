#include "TF_Global_Form5.h"

#include "widgets/FocoControle.h"

#include <QEvent>
#include <QList>
#include <QPair>
#include <QScreen>
#include <QShowEvent>

namespace tulka {

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
}

bool TF_Global_Form5::focusNextPrevChild(bool next)
{
    // Read-only boxes leave the Tab chain for this one move; Qt's own order decides the rest.
    QList<QPair<QWidget*, Qt::FocusPolicy>> passados;
    const auto filhos = findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        if ((w->focusPolicy() & Qt::TabFocus) && w != focusWidget() && passaPorCima(w)) {
            passados.append({w, w->focusPolicy()});
            w->setFocusPolicy(Qt::ClickFocus);
        }
    }
    const bool moveu = QDialog::focusNextPrevChild(next);
    for (const auto& [w, politica] : std::as_const(passados))
        w->setFocusPolicy(politica);
    return moveu;
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The whole window on the screen it opens on, title bar included: never larger than the
    // screen (where its layout lets it shrink) and never partly outside it.
    const QScreen* tela = screen();
    if (!tela || isMaximized() || isFullScreen())
        return;
    const QRect livre = tela->availableGeometry();
    const QMargins moldura(
        geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
        frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    const QSize cabe(livre.width() - moldura.left() - moldura.right(),
                     livre.height() - moldura.top() - moldura.bottom());
    if (width() > cabe.width() || height() > cabe.height())
        resize(qMin(width(), cabe.width()), qMin(height(), cabe.height()));
    QRect quadro = frameGeometry();
    if (!livre.contains(quadro)) {
        quadro.moveLeft(
            qBound(livre.left(), quadro.left(), qMax(livre.left(), livre.right() - quadro.width() + 1)));
        quadro.moveTop(
            qBound(livre.top(), quadro.top(), qMax(livre.top(), livre.bottom() - quadro.height() + 1)));
        move(quadro.topLeft());
    }
}

void TF_Global_Form5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

} // namespace tulka
