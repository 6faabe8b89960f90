#pragma once
// Parsing JSON text from a file a player or designer hands us. Every failure the library can
// raise while parsing (a syntax error, a number beyond the range of a double such as 1e400)
// comes back as a located refusal instead of an exception.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace mb {

struct JsonParseFailure {
  std::size_t offset = 0;  ///< byte offset of the offending text
  std::size_t line = 1;    ///< 1-based, from offset
  std::size_t column = 1;  ///< 1-based, from offset
  std::string reason;      ///< the library's reason without its prefix and position
  /// "line 3, column 24: syntax error ..."
  std::string Describe() const;
};

/// Parses `text` into `out`; on failure leaves `out` null and says why.
std::optional<JsonParseFailure> ParseJson(const std::string& text, nlohmann::json& out);

}  // namespace mb
