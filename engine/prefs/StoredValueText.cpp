/*
 * Converts a preference value to tagged text and back: the letter before the colon picks the
 * parser, and a parser answers nullopt for text it cannot use.
 */
#include "engine/prefs/StoredValueText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace mb {
namespace {

std::optional<PrefValue> DecodeInt(const std::string& digits) {
  if (digits.empty() || digits.front() == ' ' || digits.front() == '+') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(digits.c_str(), &end, 10);
  // strtoll stops at the first character it cannot use, so "42x" leaves end on the x; "3000000000"
  // parses but is above INT_MAX.
  if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return std::nullopt;
  return PrefValue(static_cast<int>(v));
}

std::optional<PrefValue> DecodeFloat(const std::string& digits) {
  if (digits.empty() || digits.front() == ' ') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(digits.c_str(), &end);
  // strtof accepts "inf" and "nan" without setting errno, hence the isfinite test.
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return PrefValue(v);
}

}  // namespace

std::string EncodeStoredValue(const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return "f:" + FloatToText(*f);
  return "s:" + std::get<std::string>(value);
}

std::optional<PrefValue> DecodeStoredValue(const std::string& text) {
  // Two characters are enough: "s:" holds an empty string, while "i:" gets this far and fails in
  // DecodeInt.
  if (text.size() < 2 || text[1] != ':') return std::nullopt;
  const std::string rest = text.substr(2);
  switch (text[0]) {
    case 'i': return DecodeInt(rest);
    case 'f': return DecodeFloat(rest);
    case 's': return PrefValue(rest);
    default: return std::nullopt;
  }
}

}  // namespace mb
