#include "MaskedWidth.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

namespace tulka {

QSize fitMaskedText(const QLineEdit* box, QSize hint)
{
    if (box->inputMask().isEmpty())
        return hint;
    const QString shown = box->displayText();
    const QFontMetrics fm = box->fontMetrics();
    const int text =
        qMax(fm.horizontalAdvance(QString(shown.size(), QLatin1Char('0'))), fm.horizontalAdvance(shown));
    // The line edit's own side margins (2 px each), the frame and room for the cursor.
    const QMargins margins = box->textMargins();
    const int frame =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const int width = text + margins.left() + margins.right() + 2 * 2 + 2 * frame + 2;
    return {qMax(hint.width(), width), hint.height()};
}

} // namespace tulka
