#pragma once
// Clock texts of a time of day given in seconds since midnight (time step k is k * 300 s).
// Hours wrap only above 24, so the end of the day reads "24:00". Left-over seconds are
// dropped, not rounded.

#include <string>

namespace umbrane {

// Two-digit hours and minutes: 29100 -> "08:05", 86400 -> "24:00", 90000 -> "01:00".
std::string FormatSecondsHHMM(double seconds);

// Hours "時" minutes "分" without leading zeros: 28800 -> "8時0分".
std::string FormatSecondsJapanese(double seconds);

}  // namespace umbrane
