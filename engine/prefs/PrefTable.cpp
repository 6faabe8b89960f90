#include "engine/prefs/PrefTable.h"

#include <cstdio>
#include <cstdlib>

namespace mb {

std::string FloatToText(float value) {
  // std::to_chars for floats is missing from libc++ 13, so search the shortest %g precision
  // that survives a round trip; 9 significant digits always do.
  char text[32];
  for (int precision = 1; precision < 9; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) return text;
  }
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string PrefValueText(const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return FloatToText(*f);
  return std::get<std::string>(value);
}

std::vector<std::pair<std::string, std::string>> PrefTableEntries(const PrefTable& table) {
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(table.size());
  for (const auto& [key, value] : table) entries.emplace_back(key, PrefValueText(value));
  return entries;
}

}  // namespace mb
