#include "LocalZone.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

namespace tulka {

namespace {

constexpr std::chrono::seconds kLookAgainEvery{60};

struct ZoneState
{
    std::mutex mutex;
    QByteArray kept;        // what TZ was set to here; empty until then
    QDateTime fileTime;     // the zone file's time, when it is a file of its own
    bool leftAlone = false; // TZ belongs to someone else
};

ZoneState& state()
{
    static ZoneState s;
    return s;
}

std::atomic<std::int64_t> nextLook{0};

std::int64_t nowTicks()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

void look(const QString& zoneLink)
{
    ZoneState& s = state();
    std::lock_guard lock(s.mutex);
    nextLook.store(
        nowTicks() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(kLookAgainEvery).count(),
        std::memory_order_relaxed);
    if (s.leftAlone)
        return;
    const QByteArray current = qgetenv("TZ");
    if (current != s.kept) { // set before us, or changed since by someone else
        s.leftAlone = true;
        return;
    }
    // The system's zone is normally a link into the zone database, named after its zone; a zone
    // file copied in place is named by its path and read again when it changes.
    const QFileInfo link(zoneLink);
    const QString target = link.symLinkTarget();
    const qsizetype at = target.indexOf(QLatin1String("zoneinfo/"));
    QByteArray wanted;
    QDateTime fileTime;
    if (at >= 0) {
        wanted = ':' + target.mid(at + 9).toUtf8();
    } else if (link.exists()) {
        wanted = ':' + zoneLink.toUtf8();
        fileTime = link.lastModified();
    } else {
        return; // no zone file: the C library's own default (UTC) stands
    }
    if (wanted == s.kept && fileTime == s.fileTime)
        return;
    if (wanted == s.kept)
        qunsetenv("TZ"); // the same name with new contents: make the library read it again
    tzset();
    qputenv("TZ", wanted);
    tzset();
    s.kept = wanted;
    s.fileTime = fileTime;
}

} // namespace

void keepLocalZone()
{
    if (nowTicks() < nextLook.load(std::memory_order_relaxed))
        return;
    look(QStringLiteral("/etc/localtime"));
}

void keepLocalZoneFrom(const QString& zoneLink)
{
    look(zoneLink);
}

} // namespace tulka
