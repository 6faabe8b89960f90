#pragma once
// Reading one JSON object of a content file into typed fields. Every mistake becomes a
// ContentProblem naming the file, the entry and the field; a field that is missing keeps the
// value it had (its default), and keys that no field reads are reported as unknown, so a
// misspelt key never passes silently.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Material.h"
#include "engine/core/Math.h"
#include "src/game/ContentProblem.h"

namespace mb {

using Json = nlohmann::json;

class FieldReader {
 public:
  /// Reads `object`; reports it once when it is not a JSON object.
  FieldReader(const Json& object, std::string file, std::string entry, ContentProblems& problems);
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;
  /// Reports the keys no field asked for.
  ~FieldReader();

  const std::string& Entry() const { return entry_; }
  /// A reader for `object`, a value inside this entry, named `name` after it
  /// ("boards[0]" + "dividers[2]" is "boards[0].dividers[2]"; at a file's top just `name`).
  FieldReader Nested(const Json& object, const std::string& name) const;
  bool Has(const char* key) const;
  /// Adds a problem about this entry.
  void Problem(const std::string& rule) const;

  void Int(const char* key, int& out);
  void Float(const char* key, float& out);
  /// A number from 0 to 1 (a material's metallic and smoothness).
  void Fraction(const char* key, float& out);
  void Bool(const char* key, bool& out);
  void String(const char* key, std::string& out);
  /// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with components 0..1.
  void ColorField(const char* key, Color& out);
  void Vec2Field(const char* key, Vec2& out);
  void Vec3Field(const char* key, Vec3& out);
  void IntList(const char* key, std::vector<int>& out);
  void FloatList(const char* key, std::vector<float>& out);
  void StringList(const char* key, std::vector<std::string>& out);
  void Vec2List(const char* key, std::vector<Vec2>& out);
  void Vec3List(const char* key, std::vector<Vec3>& out);
  /// A material: {"mainColor", "metallic", "smoothness", "transparent", "emissionColor",
  /// "texture", "name"}.
  void MaterialField(const char* key, Material& out);
  /// Like MaterialField, leaving `out` null when the key is missing or null.
  void MaterialRefField(const char* key, MaterialRef& out);

  /// An enumeration value, by name or by integer value.
  template <class Enum, class ParseFn>
  void EnumField(const char* key, Enum& out, std::string_view typeName, int count, ParseFn parse) {
    if (const Json* value = Take(key)) {
      if (auto parsed = ParseEnum<Enum>(*value, key, typeName, count, parse)) out = *parsed;
    }
  }
  template <class Enum, class ParseFn>
  void EnumList(const char* key, std::vector<Enum>& out, std::string_view typeName, int count,
                ParseFn parse) {
    const Json* value = Take(key);
    if (!value) return;
    if (!value->is_array()) return Problem(std::string(key) + ": expected a list");
    out.clear();
    for (std::size_t i = 0; i < value->size(); ++i) {
      const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
      if (auto parsed = ParseEnum<Enum>((*value)[i], where, typeName, count, parse)) {
        out.push_back(*parsed);
      }
    }
  }

  /// The raw value of `key` (marked as read), or null when missing.
  const Json* Take(const char* key);

 private:
  template <class Enum, class ParseFn>
  std::optional<Enum> ParseEnum(const Json& value, const std::string& where,
                                std::string_view typeName, int count,
                                ParseFn parse) const {
    if (value.is_string()) {
      if (auto parsed = parse(value.get<std::string>())) return parsed;
      Problem(where + ": unknown " + std::string(typeName) + " \"" + value.get<std::string>() +
              "\"");
      return std::nullopt;
    }
    if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (number >= 0 && number < count) return static_cast<Enum>(number);
      Problem(where + ": " + std::string(typeName) + " " + std::to_string(number) +
              " is out of range 0.." + std::to_string(count - 1));
      return std::nullopt;
    }
    Problem(where + ": expected a " + std::string(typeName) + " name or number");
    return std::nullopt;
  }

  const Json& object_;
  std::string file_;
  std::string entry_;
  ContentProblems& problems_;
  std::set<std::string> read_;
  bool isObject_;
};

/// Number parsing shared by the reader: false when `value` is not an int in range.
bool JsonToInt(const Json& value, int& out);
bool JsonToFloat(const Json& value, float& out);
bool JsonToColor(const Json& value, Color& out);
bool JsonToVec3(const Json& value, Vec3& out);
bool JsonToVec2(const Json& value, Vec2& out);

}  // namespace mb
