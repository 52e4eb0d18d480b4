/*
 * Turns the system clock into local seconds and local seconds into text, with a replaceable source
 * for the current time.
 */
#include "platform/LocalTime.h"

#include <ctime>

namespace gp::localtime {

std::string Format(int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);  // the zone is already folded in
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

namespace {
std::function<int64_t()>& Source() {
    static std::function<int64_t()> source;
    return source;
}
}  // namespace

int64_t Now() { return Source() ? Source()() : SystemNow(); }
void SetNowSource(std::function<int64_t()> source) { Source() = std::move(source); }

int64_t SystemNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // Reads the local calendar fields as if they were UTC: 23:00 UTC in a zone two hours ahead
    // becomes the count for 01:00 next day.
    return static_cast<int64_t>(timegm(&tm));
}

}  // namespace gp::localtime
