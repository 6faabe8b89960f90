#include "engine/prefs/SqlitePrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqliteSupport.h"

namespace mb {
namespace {

void BindValue(sqlite3_stmt* statement, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_text(statement, 2, sqlite::kIntType, -1, SQLITE_STATIC);
    sqlite3_bind_int(statement, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(statement, 2, sqlite::kFloatType, -1, SQLITE_STATIC);
    sqlite3_bind_double(statement, 3, static_cast<double>(*f));
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(statement, 2, sqlite::kStringType, -1, SQLITE_STATIC);
    sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::string path, sqlite3* db, PrefTable table)
    : TablePrefStore(std::move(table)), path_(std::move(path)), db_(db) {}

SqlitePrefStore::~SqlitePrefStore() {
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
}

void SqlitePrefStore::Store(const std::string& key, PrefValue value) {
  // Games often store the same value again (every level end, every settings close); a
  // durable write costs a disk flush, so an unchanged, already saved value is not rewritten.
  auto it = Table().find(key);
  if (it != Table().end() && it->second == value && unsaved_.count(key) == 0) return;
  if (WriteRow(key, value)) {
    unsaved_.erase(key);
  } else {
    unsaved_.insert(key);
  }
  MutableTable()[key] = std::move(value);
}

bool SqlitePrefStore::WriteRow(const std::string& key, const PrefValue& value) {
  sqlite3_stmt* statement = UpsertStatement();
  int code = statement ? SQLITE_OK : sqlite3_extended_errcode(db_);
  if (statement) {
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    BindValue(statement, value);
    code = sqlite3_step(statement);
  }
  const bool saved = code == SQLITE_DONE;
  if (!saved) {
    Log::Error("Could not save preference \"" + key + "\" to " + path_ + " (" +
               sqlite::ErrorText(db_, code) + "); the new value lasts until the game closes.");
  }
  if (statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  return saved;
}

bool SqlitePrefStore::SetAll(const PrefTable& values) {
  // One durable commit for all of them; without the transaction each row commits alone.
  const bool inTransaction = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  bool saved = true;
  for (const auto& [key, value] : values) {
    saved = WriteRow(key, value) && saved;
    MutableTable()[key] = value;
  }
  if (inTransaction && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    saved = false;
  }
  // Written again by the next Set of each key.
  if (!saved) {
    for (const auto& entry : values) unsaved_.insert(entry.first);
  }
  return saved;
}

sqlite3_stmt* SqlitePrefStore::UpsertStatement() {
  if (!upsert_) {
    // Outside an explicit transaction each statement is its own transaction: one key, one
    // durable commit.
    sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  }
  return upsert_;
}

}  // namespace mb
