#pragma once
// Numbers as people read them in the log and on the command line: plain decimals, never an
// exponent or a tail of zeros ("3 s", "2.5 s", not "3.000000 s").

#include <string>

namespace mb {

/// The fewest digits after the point that read back as the same value: "3", "2.5", "0.1",
/// "1234567"; "NaN", "Infinity", "-Infinity" for those.
std::string ShortestDecimal(float value);
std::string ShortestDecimal(double value);

/// Rounded to at most `decimals` digits after the point, with trailing zeros dropped:
/// 12.04 with 1 decimal is "12", 45.38 is "45.4".
std::string RoundedDecimal(double value, int decimals);

}  // namespace mb
