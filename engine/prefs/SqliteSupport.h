#pragma once
// Small helpers around the SQLite C API shared by the store's files (not for game code).

#include <sqlite3.h>

#include <memory>
#include <string>

namespace mb::sqlite {

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

/// SQLite's message for the last error on `db`, in a form fit for a sentence, with a plainer
/// wording for the failures a player may meet.
std::string ErrorText(sqlite3* db, int code);

/// The schema of the one table; also what Open accepts as "our table".
inline constexpr const char* kCreateTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

/// Names stored in the type column.
inline constexpr const char* kIntType = "int";
inline constexpr const char* kFloatType = "float";
inline constexpr const char* kStringType = "string";

}  // namespace mb::sqlite
