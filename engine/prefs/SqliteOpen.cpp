// Opening a SqlitePrefStore: checks that the file is one of ours before anything is written
// to it, then loads every row into memory.

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/prefs/SqliteSupport.h"

namespace mb {
namespace {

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
  // Another process (the prefs command, a second game) may hold the lock for a moment.
  sqlite3_busy_timeout(db, 1000);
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
  return !writable || Exec(db, "PRAGMA user_version=1", failure);
}

}  // namespace

PrefFileOpenResult SqlitePrefStore::Open(const std::string& path, Mode mode) {
  PrefFileOpenResult result;
  std::error_code ignored;
  if (mode == Mode::ReadOnly && !std::filesystem::exists(path, ignored)) {
    result.status = PrefFileStatus::Missing;
    result.reason = "the file does not exist";
    return result;
  }
  if (HasForeignHeader(path)) {
    result.status = PrefFileStatus::NotAStore;
    result.reason = "it is not an SQLite file";
    return result;
  }
  const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                           : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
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

}  // namespace mb
