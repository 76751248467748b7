/*
 * Repaints a box when its read-only state changes, taking the colour from the application's
 * palette.
 */
#include "SomenteLeitura.h"

#include "FocoControle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tulka {

void pintaComoEditavel(QWidget* box, bool editavel)
{
    // The colours come from the application's palette for this widget, not from the box's own,
    // which may already hold the button colour from an earlier call.
    const QPalette padrao = QApplication::palette(box);
    QPalette paleta = box->palette();
    for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setBrush(grupo, QPalette::Base,
                        padrao.brush(grupo, editavel ? QPalette::Base : QPalette::Button));
    box->setPalette(paleta);
}

void segueSomenteLeitura(QWidget* box, const QEvent* event)
{
    // Setting the palette sends the box another change event of a different type, which this test
    // lets pass without painting again.
    if (event->type() == QEvent::ReadOnlyChange)
        pintaComoEditavel(box, !passaPorCima(box));
}

} // namespace tulka
