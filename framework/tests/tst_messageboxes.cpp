// The message boxes of the windows: whatever a text carries (a device name, a stored
// value, a server's error) is shown as it is, never read as markup.
#include "CloseWhenShown.h"
#include "MessageBoxService.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

using namespace tulka;
using tulka::test::CloseWhenShown;

// Sends texts that contain tags through MessageBoxService and checks that the box is set to plain
// text and its label holds the text unchanged. For each data row the CloseWhenShown callback reads
// the box while it is open and then accepts it, and the comparisons run once show has returned.
class TestMessageBoxes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textsAreShownAsPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("stored value with markup") << QString("<b>Fazenda</b> <img src=x> Boa Vista");
        QTest::newRow("server error") << QString("ERROR:  22P02: invalid input syntax: \"<script>\"");
        QTest::newRow("device name") << QString("/dev/ttyUSB0 <a href='file:///etc'>abrir</a>");
    }
    void textsAreShownAsPlainText()
    {
        QFETCH(QString, text);
        MessageBoxService service;
        QString shownText;
        // Starts at a format the test does not expect, so a callback that never met a QMessageBox
        // fails the comparison below instead of passing by default.
        Qt::TextFormat format = Qt::AutoText;
        CloseWhenShown user([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                format = box->textFormat();
                if (auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
                    shownText = label->text();
                box->accept();
            }
        });
        service.show(MessageKind::Error, text, QString(), MessageButtons::Ok);
        QCOMPARE(user.shown, 1);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shownText, text);
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
