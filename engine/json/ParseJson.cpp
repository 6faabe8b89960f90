#include "engine/json/ParseJson.h"

namespace mb {
namespace {

using nlohmann::json;

// Finds where parsing stops. The exceptions of the DOM parser do not all carry a position
// (a number overflow does not), the SAX interface always gets one.
class FailureLocator : public nlohmann::json_sax<json> {
 public:
  std::size_t offset = 0;
  std::string reason;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // For a syntax error `position` is just past the offending character; for a number out of
  // range it is past the character after the number, and the place to show is where the
  // number begins.
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& error) override {
    const bool numberOutOfRange = dynamic_cast<const json::out_of_range*>(&error) != nullptr;
    const std::size_t back = numberOutOfRange ? token.size() + 1 : 1;
    offset = position >= back ? position - back : 0;
    reason = error.what();
    return false;
  }
};

// "[json.exception.parse_error.101] parse error at line 1, column 6: syntax error ..." gives
// "syntax error ...".
std::string PlainReason(std::string what) {
  if (const auto bracket = what.find("] "); what.rfind("[json.", 0) == 0 && bracket != std::string::npos) {
    what = what.substr(bracket + 2);
  }
  const auto columnAt = what.find("column ");
  if (columnAt != std::string::npos) {
    if (const auto reasonAt = what.find(": ", columnAt); reasonAt != std::string::npos) {
      what = what.substr(reasonAt + 2);
    }
  }
  return what;
}

void SetLineAndColumn(const std::string& text, JsonParseFailure& failure) {
  for (std::size_t i = 0; i < failure.offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++failure.line;
      failure.column = 1;
    } else {
      ++failure.column;
    }
  }
}

}  // namespace

std::string JsonParseFailure::Describe() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

std::optional<JsonParseFailure> ParseJson(const std::string& text, json& out) {
  try {
    out = json::parse(text);
    return std::nullopt;
  } catch (const json::exception& error) {
    out = nullptr;
    JsonParseFailure failure;
    FailureLocator locator;
    json::sax_parse(text, &locator);
    failure.offset = locator.offset;
    failure.reason = PlainReason(locator.reason.empty() ? error.what() : locator.reason);
    SetLineAndColumn(text, failure);
    return failure;
  }
}

}  // namespace mb
