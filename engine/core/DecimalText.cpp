#include "engine/core/DecimalText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mb {
namespace {

std::string Fixed(double value, int decimals) {
  // %f ignores the locale's thousands grouping and, under the "C" locale the game keeps,
  // writes a point.
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
  return text;
}

std::string Unusual(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

template <typename T, typename Read>
std::string Shortest(T value, Read read) {
  if (!std::isfinite(value)) return Unusual(value);
  std::string text;
  // 1074 decimals write the smallest double exactly, so the loop always ends on a match.
  for (int decimals = 0; decimals <= 1074; ++decimals) {
    text = Fixed(static_cast<double>(value), decimals);
    if (read(text.c_str()) == value) break;
  }
  return text == "-0" ? "0" : text;
}

}  // namespace

std::string ShortestDecimal(float value) {
  return Shortest(value, [](const char* text) { return std::strtof(text, nullptr); });
}

std::string ShortestDecimal(double value) {
  return Shortest(value, [](const char* text) { return std::strtod(text, nullptr); });
}

std::string RoundedDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return Unusual(value);
  std::string text = Fixed(value, decimals < 0 ? 0 : decimals);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

}  // namespace mb
