/*
 * Prints the stored preferences of a profile through a read-only store. The status of the open
 * picks the answer, and an opened store goes to PrintEntries, which writes escaped KEY=VALUE
 * lines. Entries go to out and sentences to err, so redirected output holds entries alone.
 */
#include "app/PrefsCommand.h"

#include <cstdio>
#include <ostream>

#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace mb {
namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed, and bytes from 0x80 up would then be negative and count as below
    // 0x20. As unsigned values they pass through unchanged, so UTF-8 text stays readable.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      // A backslash, an x, two digits and the terminator take five bytes, as in \x1b.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

int PrintEntries(const PrefStore& store, const std::string& key, const std::string& path,
                 std::ostream& out, std::ostream& err) {
  bool found = false;
  for (const auto& [entryKey, value] : store.Entries()) {
    if (!key.empty() && entryKey != key) continue;
    out << Escaped(entryKey) << '=' << Escaped(value) << '\n';
    found = true;
  }
  // An empty store is a valid answer when everything was asked for; only a named key can be
  // missing.
  if (found || key.empty()) return 0;
  err << "There is no preference named \"" << Escaped(key) << "\" in " << path << ".\n";
  return 1;
}

}  // namespace

int RunPrefsCommand(const std::string& profileDir, const std::string& key, std::ostream& out,
                    std::ostream& err) {
  const std::string path = PrefFilePath(profileDir);
  PrefFileOpenResult opened = SqlitePrefStore::Open(path, SqlitePrefStore::Mode::ReadOnly);
  switch (opened.status) {
    case PrefFileStatus::Opened:
      return PrintEntries(*opened.store, key, path, out, err);
    case PrefFileStatus::Missing:
      // No file means no entries, so a full listing succeeds and prints nothing.
      if (key.empty()) return 0;
      err << "There is no preference named \"" << Escaped(key) << "\": the profile "
          << profileDir << " has no stored progress yet.\n";
      return 1;
    case PrefFileStatus::NotAStore:
      err << "The preference file " << path << " is damaged or not a preference store ("
          << opened.reason << "); the game moves it aside when it next opens the profile and "
          << "carries over the values that still read.\n";
      return 1;
    case PrefFileStatus::Locked:
      err << "The preference file " << path << " is locked by another program ("
          << opened.reason << "); try again when that program has finished.\n";
      return 1;
    case PrefFileStatus::CannotOpen:
      break;
  }
  err << "Cannot read the preference file " << path << " (" << opened.reason
      << "); check that it and its folder are readable.\n";
  return 1;
}

}  // namespace mb
