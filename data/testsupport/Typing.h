#pragma once

#include "WindowFocus.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace tulka::test {

// Types into a box as the user does: its window in front, the box focused as by the Tab key,
// what a line box held selected and deleted, then the text's keys. A text longer than a hundred
// characters is pasted, as a user does with such texts (key by key it would take most of the
// test's deadline).
inline void digita(QWidget* w, const QString& texto)
{
    QVERIFY2(activate(w->window()), qPrintable(w->window()->objectName()));
    w->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY2(w->hasFocus(),
                 qPrintable(w->objectName() + " / " +
                            (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                         : QStringLiteral("none"))));
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        l->selectAll();
        QTest::keyClick(l, Qt::Key_Delete);
    }
    if (texto.size() > 100) {
        QApplication::clipboard()->setText(texto);
        QTest::keySequence(w, QKeySequence::Paste);
    } else {
        QTest::keyClicks(w, texto);
    }
}

} // namespace tulka::test
