#pragma once
// Local wall-clock seconds: seconds since 1970-01-01 00:00:00 of the local
// calendar, with the time zone folded in, so a day is always 86400 s and
// local midnight is a multiple of it. The outside services schedule and
// stamp in these.
#include <cstdint>
#include <functional>
#include <string>

namespace gp {

namespace localtime {
constexpr int64_t kDay = 86400;
// Midnight of the day that holds `t`.
inline int64_t StartOfDay(int64_t t) { return (t >= 0 ? t / kDay : (t - kDay + 1) / kDay) * kDay; }
// "YYYY-MM-DDTHH:MM:SS".
std::string Format(int64_t t);
// The system's local time now.
int64_t SystemNow();
// The local time the outside services go by: the system's, unless the
// engine's clock has been plugged in (a run with a set clock, a test).
int64_t Now();
void SetNowSource(std::function<int64_t()> source);  // empty: the system's
}  // namespace localtime

}  // namespace gp
