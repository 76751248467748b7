// The local zone named once for the C library: the same local times as before, the system's
// zone followed when it changes, and a zone someone else chose left alone.
#include "LocalZone.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace tulka;

// The tests share the process's TZ and rely on QTest running slots in the order declared: the last
// one sets TZ by hand and nothing restores it, so it has to stay last.
class TestLocalZone : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_link;

    void pointSystemZoneAt(const QString& zone)
    {
        QFile::remove(m_link);
        QVERIFY(QFile::link("/usr/share/zoneinfo/" + zone, m_link));
    }

    // A fixed December date keeps the result the same whatever day the test runs: Lisbon is at 0
    // then, but at 1 in summer.
    static int offsetHoursOn18December()
    {
        return QDateTime(QDate(2026, 12, 18), QTime(8, 0)).offsetFromUtc() / 3600;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A TZ inherited from the shell would count as someone else's choice and be left alone.
        qunsetenv("TZ");
        m_link = m_dir.filePath("localtime");
    }

    void namesTheSystemZoneAndFollowsItsChanges()
    {
        pointSystemZoneAt("America/Sao_Paulo");
        keepLocalZoneFrom(m_link);
        QCOMPARE(qgetenv("TZ"), QByteArray(":America/Sao_Paulo"));
        QCOMPARE(offsetHoursOn18December(), -3);
        // The server is told the same zone name as before.
        QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("America/Sao_Paulo"));
        QCOMPARE(QDateTime::fromString("2026-12-18T08:00:00", Qt::ISODate).toString(Qt::ISODate),
                 QString("2026-12-18T08:00:00"));

        pointSystemZoneAt("Asia/Tokyo");
        // TZ now holds what the first call wrote; it must be recognised as the function's own and
        // replaced.
        keepLocalZoneFrom(m_link);
        QCOMPARE(offsetHoursOn18December(), 9);
    }

    void aCopiedZoneFileIsReadAgainWhenItChanges()
    {
        const QString copy = m_dir.filePath("copied");
        QVERIFY(QFile::copy("/usr/share/zoneinfo/America/Sao_Paulo", copy));
        keepLocalZoneFrom(copy);
        // A copied file has no link target to take a name from, so TZ holds its path, and that
        // text stays the same when the contents change.
        QCOMPARE(qgetenv("TZ"), ":" + copy.toUtf8());
        QCOMPARE(offsetHoursOn18December(), -3);

        QVERIFY(QFile::remove(copy));
        QVERIFY(QFile::copy("/usr/share/zoneinfo/Asia/Tokyo", copy));
        QFile f(copy);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // A minute ahead, so the new copy differs in modification time even when both are made
        // within one clock tick.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        f.close();
        keepLocalZoneFrom(copy);
        QCOMPARE(offsetHoursOn18December(), 9);
    }

    void aZoneSetBySomeoneElseIsLeftAlone()
    {
        qputenv("TZ", "Europe/Lisbon");
        pointSystemZoneAt("America/Sao_Paulo");
        keepLocalZoneFrom(m_link);
        QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Lisbon"));
        QCOMPARE(offsetHoursOn18December(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLocalZone)
#include "tst_localzone.moc"
