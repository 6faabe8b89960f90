// Opening a SqlitePrefStore: checks that the file is one of ours before anything is written
// to it, then loads every row into memory.

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/prefs/SqliteSupport.h"

namespace mb {
namespace {

// How long an open waits for another program's lock (the prefs command, a second game): at
// start the game can afford to wait; a write during play should not stall a frame for long.
constexpr int kOpenLockWaitMs = 3000;
constexpr int kWriteLockWaitMs = 1000;

// A failed step of the opening, with what it means for the file.
struct OpenFailure {
  PrefFileStatus status = PrefFileStatus::CannotOpen;
  std::string reason;
};

OpenFailure FailureFor(sqlite3* db, int code) {
  switch (code & 0xff) {
    // Only these say something about the bytes of the file; every other error (locks,
    // permissions, I/O) leaves it alone.
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return {PrefFileStatus::NotAStore, sqlite::ErrorText(db, code)};
    case SQLITE_BUSY:
      return {PrefFileStatus::Locked, sqlite::ErrorText(db, code)};
    default:
      return {PrefFileStatus::CannotOpen, sqlite::ErrorText(db, code)};
  }
}

// Steps through `sql`, calling onRow for each row; returns false and fills `failure` on error.
template <typename OnRow>
bool Query(sqlite3* db, const char* sql, OpenFailure& failure, OnRow onRow) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  sqlite::Statement statement(raw);
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(statement.get());
    if (code == SQLITE_ROW) onRow(statement.get());
    if (code == SQLITE_DONE) return true;
  }
  failure = FailureFor(db, code);
  return false;
}

bool Exec(sqlite3* db, const char* sql, OpenFailure& failure) {
  return Query(db, sql, failure, [](sqlite3_stmt*) {});
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

enum class Schema { Ours, Empty, Foreign };

// A database with no tables at all (a file SQLite has only just created) is a store that
// has not been written yet.
bool ReadSchema(sqlite3* db, Schema& schema, OpenFailure& failure) {
  int tableCount = 0;
  auto count = [&](sqlite3_stmt* s) { tableCount = sqlite3_column_int(s, 0); };
  if (!Query(db, "SELECT count(*) FROM sqlite_master", failure, count)) return false;
  if (tableCount == 0) {
    schema = Schema::Empty;
    return true;
  }
  std::string columns;
  auto addColumn = [&](sqlite3_stmt* s) {
    columns += ColumnText(s, 1) + (sqlite3_column_int(s, 5) ? "*" : "") + " ";
  };
  if (!Query(db, "PRAGMA table_info(prefs)", failure, addColumn)) return false;
  schema = columns == "key* type value " ? Schema::Ours : Schema::Foreign;
  if (schema == Schema::Foreign) {
    failure = {PrefFileStatus::NotAStore,
               columns.empty() ? "it has no prefs table" : "its prefs table has other columns"};
  }
  return schema != Schema::Foreign;
}

bool CheckIntegrity(sqlite3* db, OpenFailure& failure) {
  std::string verdict;
  auto firstLine = [&](sqlite3_stmt* s) {
    if (verdict.empty()) verdict = ColumnText(s, 0);
  };
  if (!Query(db, "PRAGMA quick_check", failure, firstLine)) return false;
  if (verdict == "ok") return true;
  // The verdict may span lines; the notice that quotes it is one sentence.
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');
  failure = {PrefFileStatus::NotAStore, "it is damaged (" + verdict + ")"};
  return false;
}

// The row's value as its type column says, or nothing when the two disagree.
std::optional<PrefValue> RowValue(sqlite3_stmt* s) {
  const std::string type = ColumnText(s, 1);
  const int storage = sqlite3_column_type(s, 2);
  if (type == sqlite::kIntType && storage == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(s, 2);
    if (value >= INT_MIN && value <= INT_MAX) return PrefValue(static_cast<int>(value));
  } else if (type == sqlite::kFloatType && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
    return PrefValue(static_cast<float>(sqlite3_column_double(s, 2)));
  } else if (type == sqlite::kFloatType && storage == SQLITE_NULL) {
    return PrefValue(std::nanf(""));  // SQLite stores a bound NaN as NULL
  } else if (type == sqlite::kStringType && storage == SQLITE_TEXT) {
    return PrefValue(ColumnText(s, 2));
  }
  return std::nullopt;
}

bool LoadRows(sqlite3* db, const std::string& path, PrefTable& table, OpenFailure& failure) {
  auto addRow = [&](sqlite3_stmt* s) {
    const std::string key = ColumnText(s, 0);
    if (std::optional<PrefValue> value = RowValue(s)) {
      table[key] = std::move(*value);
    } else {
      Log::Warning("Preference \"" + key + "\" in " + path + " has an unreadable " +
                   ColumnText(s, 1) + " value; it reads as its default.");
    }
  };
  return Query(db, "SELECT key, type, value FROM prefs", failure, addRow);
}

// SQLite takes a short non-empty file for an empty database and would write a new one over
// it, and clears a journal it finds beside a file it cannot read; so the magic header is
// checked before SQLite sees the file.
bool HasForeignHeader(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0)
    return false;  // SQLite reports what is wrong with these, or makes a new store
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  static const char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char header[sizeof kMagic] = {};
  file.read(header, sizeof header);
  return std::memcmp(header, kMagic, sizeof kMagic) != 0;
}

bool Prepare(sqlite3* db, const std::string& path, SqlitePrefStore::Mode mode, PrefTable& table,
             OpenFailure& failure) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenLockWaitMs);
  const bool writable = mode == SqlitePrefStore::Mode::ReadWrite;
  if (writable && !Exec(db, "PRAGMA journal_mode=DELETE", failure)) return false;
  if (writable && !Exec(db, "PRAGMA synchronous=FULL", failure)) return false;
  Schema schema = Schema::Foreign;
  if (!ReadSchema(db, schema, failure) || !CheckIntegrity(db, failure)) return false;
  if (schema == Schema::Empty) {
    if (writable && !Exec(db, sqlite::kCreateTableSql, failure)) return false;
  } else if (!LoadRows(db, path, table, failure)) {
    return false;
  }
  // A write now, so that a file or folder we cannot write is found at start-up rather than
  // at the player's first progress.
  if (writable && !Exec(db, "PRAGMA user_version=1", failure)) return false;
  sqlite3_busy_timeout(db, kWriteLockWaitMs);
  return true;
}

// "file:/path?immutable=1": SQLite reads the file without locks and without looking for a
// journal, as it stands.
std::string SnapshotUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri + "?immutable=1";
}

int OpenDatabase(const std::string& path, SqlitePrefStore::Mode mode, sqlite3** db) {
  switch (mode) {
    case SqlitePrefStore::Mode::ReadWrite:
      return sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    case SqlitePrefStore::Mode::ReadOnly:
      return sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READONLY, nullptr);
    case SqlitePrefStore::Mode::Snapshot:
      break;
  }
  return sqlite3_open_v2(SnapshotUri(path).c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                         nullptr);
}

// A scan stops at the first damaged page. Scanning the table from both ends, and looking up
// the rows that the key index still lists from both of its ends, reads every row that does
// not itself lie on a damaged page (unless the damage is in the trees' upper pages).
void SalvageRows(sqlite3* db, const std::string& path, PrefTable& table) {
  OpenFailure ignored;
  auto addRow = [&](sqlite3_stmt* s) {
    const std::string key = ColumnText(s, 0);
    if (table.count(key)) return;
    if (std::optional<PrefValue> value = RowValue(s)) table[key] = std::move(*value);
  };
  for (const char* scan : {"SELECT key, type, value FROM prefs NOT INDEXED ORDER BY rowid",
                           "SELECT key, type, value FROM prefs NOT INDEXED ORDER BY rowid DESC"}) {
    Query(db, scan, ignored, addRow);
  }
  std::set<sqlite3_int64> listed;
  auto addRowid = [&](sqlite3_stmt* s) { listed.insert(sqlite3_column_int64(s, 0)); };
  for (const char* scan : {"SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key",
                           "SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key DESC"}) {
    Query(db, scan, ignored, addRowid);
  }
  for (const sqlite3_int64 rowid : listed) {
    const std::string lookUp =
        "SELECT key, type, value FROM prefs WHERE rowid = " + std::to_string(rowid);
    Query(db, lookUp.c_str(), ignored, addRow);
  }
  if (!table.empty()) {
    Log::Info("Preferences: " + std::to_string(table.size()) + " values still read from " + path +
              ".");
  }
}

}  // namespace

PrefFileOpenResult SqlitePrefStore::Open(const std::string& path, Mode mode) {
  PrefFileOpenResult result;
  std::error_code ignored;
  // SQLite would wait in open() forever for a writer to a named pipe.
  if (const std::string kind = NonRegularFileKind(path); !kind.empty()) {
    result.status = PrefFileStatus::CannotOpen;
    result.reason = "it is " + kind + ", not a regular file";
    return result;
  }
  if (mode != Mode::ReadWrite && !std::filesystem::exists(path, ignored)) {
    result.status = PrefFileStatus::Missing;
    result.reason = "the file does not exist";
    return result;
  }
  if (HasForeignHeader(path)) {
    result.status = PrefFileStatus::NotAStore;
    result.reason = "it is not an SQLite file";
    return result;
  }
  sqlite3* raw = nullptr;
  const int code = OpenDatabase(path, mode, &raw);
  sqlite::Database db(raw);
  OpenFailure failure;
  PrefTable table;
  if (code != SQLITE_OK) {
    failure = FailureFor(db.get(), code);
  } else if (Prepare(db.get(), path, mode, table, failure)) {
    result.status = PrefFileStatus::Opened;
    result.store.reset(new SqlitePrefStore(path, db.release(), std::move(table)));
    return result;
  }
  result.status = failure.status;
  result.reason = failure.reason;
  return result;
}

PrefTable SqlitePrefStore::Salvage(const std::string& path) {
  PrefTable table;
  if (!NonRegularFileKind(path).empty() || HasForeignHeader(path)) return table;
  sqlite3* raw = nullptr;
  const int code = OpenDatabase(path, Mode::Snapshot, &raw);
  sqlite::Database db(raw);
  if (code != SQLITE_OK) return table;
  SalvageRows(db.get(), path, table);
  return table;
}

}  // namespace mb
