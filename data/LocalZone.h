#pragma once

#include <QString>

namespace tulka {

// Local date-times (every timestamp the server sends, every date a window shows) go through the
// C library's local-time conversions. With TZ unset, each of them looks at the system's zone file
// again — a system call per value, the better part of reading a large result. keepLocalZone()
// names the system's zone in TZ once, so the C library reads it once, and looks again at most once
// a minute, so a change of the system's zone is still followed. A TZ the user or the
// administrator set is left as it is.
void keepLocalZone();

// For tests: the zone link to follow instead of /etc/localtime, and a look at it now rather than
// at the next minute.
void keepLocalZoneFrom(const QString& zoneLink);

} // namespace tulka
