/*
 * Writes recordings as lines of text and reads them back. A file holds a fixed first line, the
 * start settings, one line per frame, the fingerprint, and a closing line with the frame count and
 * a checksum of everything above it. ReplayWriter writes it piece by piece (Open, AddFrame,
 * Finish) and ReplayText all at once, sharing the same line builders. ParseReplay checks both ends
 * and the checksum before ReadLine takes the lines apart with Tokens. A bad token is thrown as
 * BadLine and becomes the error sentence in ParseReplay, so a change to a line builder needs its
 * match in the reader.
 */
#include "app/replay/ReplayFile.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/core/FileText.h"

namespace mb {
namespace {

constexpr const char* kMagic = "magbead-replay 1";

struct EventName {
  InputEventType type;
  const char* name;
  bool finger;    ///< carries a finger id
  bool position;  ///< carries a position
};

// Shared by EventText and ReadEvent, so the flags decide both what is written and what is read.
// ScreenResize has neither flag because both functions handle its width and height on their own.
const EventName kEventNames[] = {
    {InputEventType::PointerDown, "down", false, true},  {InputEventType::PointerMove, "move", false, true},
    {InputEventType::PointerUp, "up", false, true},      {InputEventType::PointerLeave, "leave", false, false},
    {InputEventType::TouchBegin, "tbegin", true, true},  {InputEventType::TouchMove, "tmove", true, true},
    {InputEventType::TouchEnd, "tend", true, true},      {InputEventType::TouchCancel, "tcancel", true, false},
    {InputEventType::BackKey, "back", false, false},     {InputEventType::ScreenResize, "resize", false, false},
};

// Numbers that must come back bit for bit are written as the hex of their bits: exact, and
// the same in every locale.
std::string FloatBits(float value) {
  // The bits are copied with memcpy because reading a float through an integer pointer is
  // undefined in C++. 1.0f becomes "3f800000", always eight digits, which is the length
  // Tokens::Float insists on.
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char text[16];
  std::snprintf(text, sizeof text, "%08" PRIx32, bits);
  return text;
}

std::string DoubleBits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return HexOf(bits);
}

/// ":" then the bytes, those outside printable ASCII (and % and :) as %XX; never empty,
/// never with a space.
std::string Escape(const std::string& text) {
  // The leading colon lets an empty text survive as a word of its own. "a b" becomes ":a%20b"; a
  // line break becomes "%0A", so no value can split a line or look like the closing one.
  std::string out = ":";
  // Unsigned, so that bytes from 0x80 up print as two digits instead of a sign-extended negative
  // number that would not fit in the buffer.
  for (unsigned char c : text) {
    if (c > 0x20 && c < 0x7f && c != '%' && c != ':') {
      out += static_cast<char>(c);
    } else {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", c);
      out += code;
    }
  }
  return out;
}

std::string EventText(const InputEvent& e) {
  for (const EventName& n : kEventNames) {
    if (n.type != e.type) continue;
    std::string text = n.name;
    if (e.type == InputEventType::ScreenResize) {
      // Returns early: a resize carries whole numbers, not a finger or a position.
      return text + " " + std::to_string(e.width) + " " + std::to_string(e.height);
    }
    if (n.finger) text += " " + std::to_string(e.touchId);
    if (n.position) text += " " + FloatBits(e.position.x) + " " + FloatBits(e.position.y);
    return text;
  }
  // A type missing from the table is written as an event without fields, so the line can still be
  // read.
  return "leave";
}

std::string PrefText(const std::string& key, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return "pref int " + Escape(key) + " " + std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return "pref float " + Escape(key) + " " + FloatBits(*f);
  return "pref string " + Escape(key) + " " + Escape(std::get<std::string>(value));
}

std::vector<std::string> StartLines(const ReplayStart& s) {
  // The first line has to stay first, as ParseReplay tests it separately; ReadLine recognises the
  // other lines by their first word, not by their place.
  std::vector<std::string> lines = {
      kMagic,
      "version " + Escape(s.version),
      "content " + Escape(s.contentHash),
      "seed " + std::to_string(s.seed),
      "screen " + std::to_string(s.width) + " " + std::to_string(s.height),
      std::string("overlay ") + (s.overlay ? "1" : "0"),
  };
  for (const auto& [key, value] : s.prefs) lines.push_back(PrefText(key, value));
  return lines;
}

std::string FrameText(const ReplayFrame& frame) {
  std::string text = "frame " + DoubleBits(frame.seconds);
  // Events follow each other with no separator. The reader knows from the event's name how many
  // words belong to it, so a new field must be added on both sides.
  for (const InputEvent& e : frame.events) text += " " + EventText(e);
  return text;
}

std::string EndText(long frames, std::uint64_t checksum) {
  return "end " + std::to_string(frames) + " " + HexOf(checksum);
}

// --- reading ---

/// A sentence about what is wrong, for the line being read.
struct BadLine {
  std::string what;
};

// Takes one line apart word by word. The text passed as "what" is used only in the error sentence,
// and a word that does not fit throws BadLine instead of returning a default.
class Tokens {
 public:
  explicit Tokens(const std::string& line) : in_(line) {}

  std::string Word(const char* what) {
    std::string word;
    if (!(in_ >> word)) throw BadLine{std::string("it ends where ") + what + " should follow"};
    return word;
  }
  bool AtEnd() {
    // Skipping the spaces first makes a line with trailing blanks count as finished.
    in_ >> std::ws;
    return in_.eof();
  }
  std::uint64_t Hex(const char* what, std::size_t digits) {
    const std::string word = Word(what);
    std::uint64_t value = 0;
    for (char c : word) {
      const char* hex = "0123456789abcdef";
      // strchr would also find the terminating zero of the digit list, so a zero byte is ruled out
      // first. Capital letters are refused, as the writer uses lower case.
      const char* at = c ? std::strchr(hex, c) : nullptr;
      if (!at) throw BadLine{std::string(what) + " \"" + word + "\" is not hex digits"};
      value = value * 16 + static_cast<std::uint64_t>(at - hex);
    }
    // Tested after the loop: a word that is too long may have overflowed the value by now, but it
    // is refused before the value is used.
    if (word.size() != digits) throw BadLine{std::string(what) + " \"" + word + "\" is not " + std::to_string(digits) + " hex digits"};
    return value;
  }
  float Float(const char* what) {
    const auto bits = static_cast<std::uint32_t>(Hex(what, 8));
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double Double(const char* what) {
    const std::uint64_t bits = Hex(what, 16);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  long long Integer(const char* what, long long low, long long high) {
    const std::string word = Word(what);
    try {
      std::size_t used = 0;
      const long long value = std::stoll(word, &used);
      // stoll stops at the first character it cannot use, so "12x" gives 12 with two characters
      // used out of three and is refused. Numbers too large for it throw, and end in the same
      // sentence below.
      if (used == word.size() && value >= low && value <= high) return value;
    } catch (const std::exception&) {
    }
    throw BadLine{std::string(what) + " \"" + word + "\" is not a whole number from " + std::to_string(low) +
                  " to " + std::to_string(high)};
  }
  /// Any unsigned 64-bit number, written in decimal digits alone.
  std::uint64_t Unsigned(const char* what) {
    const std::string word = Word(what);
    constexpr std::uint64_t kMost = ~std::uint64_t{0};
    std::uint64_t value = 0;
    bool fits = !word.empty();
    for (char c : word) {
      const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
      // Checks before multiplying, so the value never wraps. With 1844674407370955161 read so far,
      // a 5 still fits and gives the largest 64-bit number; a 6 lowers the limit to
      // 1844674407370955160 and is refused.
      fits = fits && c >= '0' && c <= '9' && value <= (kMost - digit) / 10;
      if (!fits) break;
      value = value * 10 + digit;
    }
    if (!fits) throw BadLine{std::string(what) + " \"" + word + "\" is not a whole number from 0 to " + std::to_string(kMost)};
    return value;
  }
  std::string Text(const char* what) {
    const std::string word = Word(what);
    if (word.empty() || word[0] != ':') throw BadLine{std::string(what) + " does not start with \":\""};
    std::string out;
    for (std::size_t i = 1; i < word.size(); ++i) {
      if (word[i] != '%') {
        out += word[i];
        continue;
      }
      unsigned code = 0;
      // Both digits must lie inside the word: "%4" at its end is refused. In ":a%20b" the code at
      // index 2 gives a space, and the step of 2 below moves past its digits.
      if (i + 2 >= word.size() || std::sscanf(word.c_str() + i + 1, "%2X", &code) != 1) {
        throw BadLine{std::string(what) + " has a broken %XX code"};
      }
      out += static_cast<char>(code);
      i += 2;
    }
    return out;
  }

 private:
  std::istringstream in_;
};

InputEvent ReadEvent(Tokens& t, const std::string& name) {
  for (const EventName& n : kEventNames) {
    if (name != n.name) continue;
    InputEvent e;
    e.type = n.type;
    if (n.type == InputEventType::ScreenResize) {
      e.width = static_cast<int>(t.Integer("a width", 1, 1 << 20));
      e.height = static_cast<int>(t.Integer("a height", 1, 1 << 20));
      return e;
    }
    // The whole range of a 32-bit int, negative ids included, so the cast loses nothing.
    if (n.finger) e.touchId = static_cast<int>(t.Integer("a finger id", -(1ll << 31), (1ll << 31) - 1));
    // Finger first, then x and y, in the order EventText writes them: "tmove 0 3f800000 40000000"
    // is finger 0 at (1, 2).
    if (n.position) {
      e.position.x = t.Float("an x");
      e.position.y = t.Float("a y");
    }
    return e;
  }
  throw BadLine{"\"" + name + "\" is not an input event"};
}

void ReadPref(Tokens& t, PrefTable& prefs) {
  const std::string kind = t.Word("the kind of the value");
  const std::string key = t.Text("the key");
  if (kind == "int") {
    prefs[key] = static_cast<int>(t.Integer("the value", -(1ll << 31), (1ll << 31) - 1));
  } else if (kind == "float") {
    prefs[key] = t.Float("the value");
  } else if (kind == "string") {
    prefs[key] = t.Text("the value");
  } else {
    throw BadLine{"\"" + kind + "\" is not int, float or string"};
  }
}

/// One line of the file into the recording; the closing line is read by the caller.
void ReadLine(const std::string& line, Replay& replay) {
  Tokens t(line);
  const std::string word = t.Word("a word");
  ReplayStart& s = replay.start;
  if (word == "frame") {
    ReplayFrame frame;
    // The seconds come first; the rest of the line is read as events until nothing is left, and a
    // line without events is a valid frame.
    frame.seconds = t.Double("the frame's seconds");
    while (!t.AtEnd()) frame.events.push_back(ReadEvent(t, t.Word("an event")));
    replay.frames.push_back(std::move(frame));
    return;
  }
  if (word == "pref") {
    ReadPref(t, s.prefs);
  } else if (word == "version") {
    s.version = t.Text("the version");
  } else if (word == "content") {
    s.contentHash = t.Text("the content's hash");
  } else if (word == "seed") {
    s.seed = t.Unsigned("the seed");
  } else if (word == "screen") {
    s.width = static_cast<int>(t.Integer("the width", 64, 16384));
    s.height = static_cast<int>(t.Integer("the height", 64, 16384));
  } else if (word == "overlay") {
    s.overlay = t.Integer("the overlay", 0, 1) == 1;
  } else if (word == "fingerprint") {
    replay.fingerprint = t.Text("the fingerprint");
  } else {
    throw BadLine{"\"" + word + "\" starts no line of a recording"};
  }
  // Catches surplus words such as the 6 in "seed 5 6". Frame lines have returned earlier, since
  // they take words to the end.
  if (!t.AtEnd()) throw BadLine{"more follows than a \"" + word + "\" line holds"};
}

}  // namespace

// Continues from the hash passed in, so hashing a text in pieces gives the same result as hashing
// it whole. ReplayWriter::Line depends on this to match the check in ParseReplay. The
// multiplication wraps, which is defined for unsigned numbers.
std::uint64_t HashBytes(const std::string& bytes, std::uint64_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string HexOf(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

std::optional<ReplayWriter> ReplayWriter::Open(const std::string& path, const ReplayStart& start,
                                               std::string& error) {
  // Opening a named pipe to write would wait for a reader forever.
  if (const std::string kind = NonRegularFileKind(path); !kind.empty()) {
    error = "Cannot write the recording " + path + ": it is " + kind + ", not a regular file; choose another file.";
    return std::nullopt;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "Cannot write the recording " + path + ": " + std::strerror(errno) + "; choose a file in a folder you can write.";
    return std::nullopt;
  }
  // The start lines go through Line like the rest, so they are part of the checksum. Write errors
  // are not looked at here: the stream keeps its failed state until Finish tests it.
  ReplayWriter writer(path, std::move(out));
  for (const std::string& line : StartLines(start)) writer.Line(line);
  return writer;
}

void ReplayWriter::Line(const std::string& text) {
  out_ << text << '\n';
  // The line break is hashed too, because the reader hashes the file's bytes as they stand.
  checksum_ = HashBytes(text + "\n", checksum_);
}

void ReplayWriter::AddFrame(const ReplayFrame& frame) {
  Line(FrameText(frame));
  ++frames_;
}

bool ReplayWriter::Finish(const std::string& fingerprint, std::string& error) {
  Line("fingerprint " + Escape(fingerprint));
  // Bypasses Line, since the closing line carries the checksum and cannot be part of it.
  out_ << EndText(frames_, checksum_) << '\n';
  out_.close();
  // Closing flushes what is still buffered, so only now does the stream's state tell whether the
  // whole file was written.
  if (out_) return true;
  error = "The recording " + path_ + " could not be written in full (is the disk full?).";
  return false;
}

// Must give the same bytes as ReplayWriter does for the same run. The hash covers everything up to
// the closing line, as there.
std::string ReplayText(const Replay& replay) {
  std::string text;
  for (const std::string& line : StartLines(replay.start)) text += line + "\n";
  for (const ReplayFrame& frame : replay.frames) text += FrameText(frame) + "\n";
  text += "fingerprint " + Escape(replay.fingerprint) + "\n";
  return text + EndText(static_cast<long>(replay.frames.size()), HashBytes(text)) + "\n";
}

bool SaveReplay(const Replay& replay, const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // If the file did not open, this writes nothing and the failed state lasts to the test below.
  out << ReplayText(replay);
  out.close();
  if (out) return true;
  error = "Cannot write the recording " + path + ".";
  return false;
}

std::optional<Replay> ParseReplay(const std::string& text, const std::string& name, std::string& error) {
  const std::string firstLine = std::string(kMagic) + "\n";
  // A file that is a mere beginning of the first line, even an empty one, is reported as cut short
  // rather than as a foreign file.
  if (text.size() < firstLine.size() && firstLine.compare(0, text.size(), text) == 0) {
    error = name + " is cut short: it ends before its first line (the recorded run died before anything "
                   "reached the disk, or the file was truncated); record the run again.";
    return std::nullopt;
  }
  if (text.rfind(firstLine, 0) != 0) {
    error = name + " is not a recording of magbead: its first line is not \"" + kMagic + "\".";
    return std::nullopt;
  }
  // Searches from the back, then requires that the line found is the last one and ends in a line
  // break. A file cut within its closing line fails here.
  const std::size_t endAt = text.rfind("\nend ");
  if (text.empty() || text.back() != '\n' || endAt == std::string::npos ||
      text.find('\n', endAt + 1) != text.size() - 1) {
    error = name + " is cut short: its closing line is missing (the recorded run did not finish, or the file was "
                   "truncated); record the run again.";
    return std::nullopt;
  }
  // Up to and including the line break before "end": exactly the bytes the writer hashed.
  const std::string body = text.substr(0, endAt + 1);
  Tokens end(text.substr(endAt + 1));
  Replay replay;
  try {
    // Steps over the word itself, which the search above has already found.
    end.Word("end");
    const long long frames = end.Integer("the frame count", 0, INT64_MAX);
    const std::uint64_t checksum = end.Hex("the checksum", 16);
    // Compared before the lines are read, so a damaged file is reported as changed and not as a
    // puzzling error in some line.
    if (checksum != HashBytes(body)) {
      error = name + " has been changed since it was recorded (its checksum does not match); replay only files as "
                     "the game wrote them.";
      return std::nullopt;
    }
    std::istringstream lines(body);
    std::string line;
    std::getline(lines, line);  // the first line, checked above
    // Numbering starts at 2 because the first line is already consumed. The inner catch names the
    // line at fault; the outer one is left with errors from the closing line.
    for (int number = 2; std::getline(lines, line); ++number) {
      try {
        ReadLine(line, replay);
      } catch (const BadLine& bad) {
        error = name + ", line " + std::to_string(number) + ": " + bad.what + ".";
        return std::nullopt;
      }
    }
    // The replay is handed out only after this last test; the earlier returns leave the caller
    // with just the error.
    if (static_cast<long long>(replay.frames.size()) != frames) {
      error = name + " holds " + std::to_string(replay.frames.size()) + " frames where its closing line counts " +
              std::to_string(frames) + "; record the run again.";
      return std::nullopt;
    }
  } catch (const BadLine& bad) {
    error = name + ", closing line: " + bad.what + ".";
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> LoadReplay(const std::string& path, std::string& error) {
  // A named pipe or a device in place of the file would block the replay or read forever.
  const FileReadResult read = ReadRegularFile(path);
  if (read.status != FileReadStatus::Read) {
    error = "Cannot read the recording " + path + ": " + read.reason + ".";
    return std::nullopt;
  }
  // The path serves as the name that opens the error sentences.
  return ParseReplay(read.text, path, error);
}

}  // namespace mb
