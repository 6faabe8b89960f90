#pragma once
// The PrefStore of the game: one SQLite file, one table (key, type, value). Reads come from a
// copy in memory loaded at open; every write goes to the file at once as its own durable
// transaction (rollback journal, synchronous=FULL), so a crash loses nothing.

#include <memory>
#include <set>
#include <string>

#include "engine/prefs/TablePrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mb {

class SqlitePrefStore;

enum class PrefFileStatus {
  Opened,
  Missing,     ///< read-only open of a file that does not exist
  NotAStore,   ///< not an SQLite file, damaged, or a database without our table
  Locked,      ///< another program holds the file's lock
  CannotOpen,  ///< the file or its folder cannot be read or written (permissions, I/O), or
               ///< something other than a regular file is in its place
};

struct PrefFileOpenResult {
  PrefFileStatus status = PrefFileStatus::CannotOpen;
  std::unique_ptr<SqlitePrefStore> store;  ///< set when status is Opened
  std::string reason;                      ///< what went wrong, in a few words
};

class SqlitePrefStore : public TablePrefStore {
 public:
  enum class Mode {
    ReadWrite,  ///< creates the file when missing and checks that it can be written
    ReadOnly,   ///< never creates or changes the file; writes fail and are logged
    /// Like ReadOnly, without taking or honouring any lock: for reading what another program
    /// holds locked. What it reads is the file as it stands, checked as a whole.
    Snapshot,
  };

  /// Opens the store at `path`. Never changes a file that turns out not to be a store. A
  /// read-write open waits up to a few seconds for another program's lock.
  static PrefFileOpenResult Open(const std::string& path, Mode mode);

  /// Every row of a damaged store that still reads, without changing the file; empty when
  /// the file is not an SQLite file with our table.
  static PrefTable Salvage(const std::string& path);

  /// Writes every value of `values` in one transaction (a store made afresh from a salvaged
  /// one); false when the write failed, the values then last for the session.
  bool SetAll(const PrefTable& values);

  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  const std::string& Path() const { return path_; }

 private:
  SqlitePrefStore(std::string path, sqlite3* db, PrefTable table);
  // A value whose write fails stays in memory for the session (the game goes on with it)
  // and is written again by the next Set of its key.
  void Store(const std::string& key, PrefValue value) override;
  bool WriteRow(const std::string& key, const PrefValue& value);
  sqlite3_stmt* UpsertStatement();

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;  ///< prepared on the first write, kept for the next ones
  std::set<std::string> unsaved_;  ///< keys whose last write failed
};

}  // namespace mb
