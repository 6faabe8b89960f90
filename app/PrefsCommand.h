#pragma once
// `magbead prefs [--profile DIR] [KEY]`: prints the stored progress as KEY=VALUE lines.

#include <iosfwd>
#include <string>

namespace mb {

/// Prints every entry of the profile's store, sorted by key, or only `key` when it is not
/// empty. Backslashes and control characters in keys and values are written as C escapes
/// (\n, \t, \\, \x01), so each entry stays on one line. The store is opened read-only and
/// a profile without a store file is left uncreated: it has no entries (status 0), and any
/// single key asked of it is missing. Returns 1, with one sentence on `err`, when the key is
/// missing or the file cannot be read.
int RunPrefsCommand(const std::string& profileDir, const std::string& key, std::ostream& out,
                    std::ostream& err);

}  // namespace mb
