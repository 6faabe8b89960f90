/*
 * Turns JSON values into the content's own types and reports what does not fit. The JsonTo
 * converters return false on a bad value and leave their output as it was. A FieldReader covers
 * one JSON object: its typed reads fetch values through Take, which notes the key, and an absent
 * field silently keeps the value the caller put there. The destructor then reports the keys nobody
 * took, so all fields must be read before the reader goes away, and the problem list must outlive
 * it.
 */
#include "src/game/ContentJson.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "src/game/ContentBounds.h"

namespace mb {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool HexToColor(const std::string& text, Color& out) {
  // The two lengths leave complete digit pairs after the '#', so text[i + 1] stays in range and at
  // most four channels are written. "#FF8000" gives 1, 128 / 255 = about 0.502 and 0, with alpha
  // staying at 1.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// `out` needs room for maxCount floats. It may be partly written when a later element fails, so
// callers pass a local array and copy it only on success.
bool JsonToFloats(const Json& value, float* out, std::size_t minCount, std::size_t maxCount) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!JsonToFloat(value[i], out[i])) return false;
  }
  return true;
}

}  // namespace

bool JsonToInt(const Json& value, int& out) {
  // A number written with a fraction, such as 3.0, is held as a float and refused even though its
  // value is whole.
  if (!value.is_number_integer()) return false;
  // Beyond int64 a number is held unsigned; read as int64 it would wrap to a small one.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    return false;
  }
  const auto number = value.get<std::int64_t>();
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    return false;
  }
  out = static_cast<int>(number);
  return true;
}

bool JsonToFloat(const Json& value, float& out) {
  if (!value.is_number()) return false;
  // A double beyond float range has no float value (converting it is undefined).
  const double number = value.get<double>();
  // Stated as a negated "within range" so that a NaN is turned away together with values that are
  // too large.
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(number);
  return true;
}

bool JsonToColor(const Json& value, Color& out) {
  if (value.is_string()) return HexToColor(value.get<std::string>(), out);
  float channels[4] = {1, 1, 1, 1};
  if (!JsonToFloats(value, channels, 3, 4)) return false;
  for (float c : channels) {
    // Lists can hold any number, so the range is tested here; the hex form cannot leave 0 to 1.
    if (!(c >= 0.0f && c <= 1.0f)) return false;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool JsonToVec3(const Json& value, Vec3& out) {
  float v[3] = {0, 0, 0};
  if (!JsonToFloats(value, v, 3, 3)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool JsonToVec2(const Json& value, Vec2& out) {
  float v[2] = {0, 0};
  if (!JsonToFloats(value, v, 2, 2)) return false;
  out = {v[0], v[1]};
  return true;
}

FieldReader::FieldReader(const Json& object, std::string file, std::string entry,
                         ContentProblems& problems)
    : object_(object), file_(std::move(file)), entry_(std::move(entry)), problems_(problems),
      isObject_(object.is_object()) {
  // This is the only problem a non-object gives through its reader: Take then returns null for
  // each key and the destructor stays silent, so the fields keep their defaults without a trail of
  // follow-up messages.
  if (!isObject_) Problem("expected an object");
}

FieldReader::~FieldReader() {
  if (!isObject_) return;
  for (const auto& item : object_.items()) {
    if (!read_.count(item.key())) Problem("unknown field \"" + item.key() + "\"");
  }
}

FieldReader FieldReader::Nested(const Json& object, const std::string& name) const {
  // The reader is built directly in the caller's variable. A copy would have a destructor of its
  // own and could report the unknown fields twice.
  return FieldReader(object, file_, entry_.empty() ? name : entry_ + "." + name, problems_);
}

// Asking does not mark the key as read. A field that is only tested with Has still ends up
// reported as unknown unless Take follows.
bool FieldReader::Has(const char* key) const { return isObject_ && object_.contains(key); }

void FieldReader::Problem(const std::string& rule) const {
  problems_.push_back({file_, entry_, rule});
}

const Json* FieldReader::Take(const char* key) {
  if (!isObject_) return nullptr;
  read_.insert(key);
  const auto found = object_.find(key);
  // Null means the key is absent. A field whose JSON value is null gives a valid pointer, and the
  // converters then refuse it as the wrong type.
  return found == object_.end() ? nullptr : &*found;
}

void FieldReader::Int(const char* key, int& out) {
  if (const Json* v = Take(key); v && !JsonToInt(*v, out)) {
    Problem(std::string(key) + ": expected an integer");
  }
}

void FieldReader::Float(const char* key, float& out) {
  if (const Json* v = Take(key); v && !JsonToFloat(*v, out)) {
    Problem(std::string(key) + ": expected a number");
  }
}

void FieldReader::Fraction(const char* key, float& out) {
  // Without this, the bounds check below would judge the caller's default for a field the file
  // does not contain.
  if (!Has(key)) return;
  Float(key, out);
  BoundsCheck(file_.c_str(), entry_, problems_).Number(key, out, 0, 1);
}

void FieldReader::Bool(const char* key, bool& out) {
  if (const Json* v = Take(key)) {
    if (v->is_boolean()) {
      out = v->get<bool>();
    } else {
      Problem(std::string(key) + ": expected true or false");
    }
  }
}

void FieldReader::String(const char* key, std::string& out) {
  if (const Json* v = Take(key)) {
    if (v->is_string()) {
      out = v->get<std::string>();
    } else {
      Problem(std::string(key) + ": expected a string");
    }
  }
}

void FieldReader::ColorField(const char* key, Color& out) {
  if (const Json* v = Take(key); v && !JsonToColor(*v, out)) {
    Problem(std::string(key) + ": expected a color \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] "
            "with components 0..1");
  }
}

void FieldReader::Vec2Field(const char* key, Vec2& out) {
  if (const Json* v = Take(key); v && !JsonToVec2(*v, out)) {
    Problem(std::string(key) + ": expected [x, y]");
  }
}

void FieldReader::Vec3Field(const char* key, Vec3& out) {
  if (const Json* v = Take(key); v && !JsonToVec3(*v, out)) {
    Problem(std::string(key) + ": expected [x, y, z]");
  }
}

namespace {

template <class T, class Convert>
void ReadList(FieldReader& reader, const char* key, std::vector<T>& out, Convert convert,
              const char* expected) {
  const Json* value = reader.Take(key);
  if (!value) return;
  if (!value->is_array()) {
    reader.Problem(std::string(key) + ": expected a list");
    return;
  }
  // A list in the file replaces the default instead of adding to it; an absent or mistyped one
  // returns above and leaves the default alone. Bad items are reported under their JSON index and
  // skipped, so later ones move up: 1, "x", 3 read as integers gives 1, 3 and a problem for index
  // 1.
  out.clear();
  for (std::size_t i = 0; i < value->size(); ++i) {
    T item{};
    if (convert((*value)[i], item)) {
      out.push_back(item);
    } else {
      reader.Problem(Indexed(key, i) + ": expected " + expected);
    }
  }
}

bool JsonToString(const Json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

}  // namespace

void FieldReader::IntList(const char* key, std::vector<int>& out) {
  ReadList(*this, key, out, JsonToInt, "an integer");
}
void FieldReader::FloatList(const char* key, std::vector<float>& out) {
  ReadList(*this, key, out, JsonToFloat, "a number");
}
void FieldReader::StringList(const char* key, std::vector<std::string>& out) {
  ReadList(*this, key, out, JsonToString, "a string");
}
void FieldReader::Vec2List(const char* key, std::vector<Vec2>& out) {
  ReadList(*this, key, out, JsonToVec2, "[x, y]");
}
void FieldReader::Vec3List(const char* key, std::vector<Vec3>& out) {
  ReadList(*this, key, out, JsonToVec3, "[x, y, z]");
}

void FieldReader::MaterialField(const char* key, Material& out) {
  const Json* value = Take(key);
  if (!value) return;
  // The nested reader ends with this method, and its destructor then reports unknown fields under
  // the material's own name.
  FieldReader material = Nested(*value, key);
  material.String("name", out.name);
  material.ColorField("mainColor", out.mainColor);
  material.ColorField("emissionColor", out.emissionColor);
  material.Bool("emissionEnabled", out.emissionEnabled);
  material.String("texture", out.texture);
  material.Bool("transparent", out.transparent);
  material.Fraction("smoothness", out.smoothness);
  material.Fraction("metallic", out.metallic);
}

void FieldReader::MaterialRefField(const char* key, MaterialRef& out) {
  if (!Has(key) || object_.at(key).is_null()) {
    // A null counts as no material and leaves `out` alone. Take is called only to mark the key, or
    // the destructor would report it as unknown.
    Take(key);
    return;
  }
  // Reading starts from a fresh Material, so fields the file leaves out get the type's defaults
  // and nothing from the material `out` held before.
  Material material;
  MaterialField(key, material);
  out = MakeMaterial(std::move(material));
}

}  // namespace mb
