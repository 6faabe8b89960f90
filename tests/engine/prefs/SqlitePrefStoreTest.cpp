// The SQLite store on its own: what survives a reopen, what another reader of the file sees,
// and how write failures behave.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefTestSupport.h"

namespace mb {
namespace {

using Mode = SqlitePrefStore::Mode;

// A failed open is recorded but does not stop the test, and the returned pointer may then be null.
// Callers that keep the store therefore assert on it before use.
std::unique_ptr<SqlitePrefStore> OpenStore(const std::string& path, Mode mode = Mode::ReadWrite) {
  PrefFileOpenResult result = SqlitePrefStore::Open(path, mode);
  EXPECT_EQ(result.status, PrefFileStatus::Opened) << result.reason;
  return std::move(result.store);
}

// Runs a query on its own connection, as another process would, and returns the first
// column of the first row.
std::string QueryText(const std::string& path, const char* sql) {
  // The connection is read-only, so a check can neither create a missing file nor change the one
  // under test.
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  std::string text = "(no row)";
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* column = sqlite3_column_text(statement, 0);
    // SQLite owns the column text and frees it with the statement, so it is copied into `text`
    // before the finalize below.
    text = column ? reinterpret_cast<const char*>(column) : "(null)";
  }
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // one open. Finalizing a null statement, as after a failed prepare, does nothing.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return text;
}

class SqlitePrefStoreTest : public testing::Test {
 protected:
  // `path` is built from `dir`, so `dir` has to stay declared first.
  test::TempDir dir;
  std::string path = dir / "prefs.sqlite";
};

TEST_F(SqlitePrefStoreTest, ValuesSurviveClosingAndReopening) {
  {
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("level", 41);
    // A second write to a key replaces the first, and further down "changed" also switches type
    // from string to int. The inner block ends before the reopen, so the values read later come
    // from the file.
    store->SetInt("level", 42);
    store->SetFloat("volume", 0.7f);
    store->SetString("skins", "classic,neon");
    store->SetString("changed", "text");
    store->SetInt("changed", 5);
    store->SetFloat("unset", std::nanf(""));
  }
  auto reopened = OpenStore(path);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("level"), 42);
  EXPECT_EQ(reopened->GetFloat("volume"), 0.7f);
  EXPECT_EQ(reopened->GetString("skins"), "classic,neon");
  EXPECT_EQ(reopened->GetInt("changed"), 5);
  // The key exists, but as an int; asking for a string gives the caller's default, not "5".
  EXPECT_EQ(reopened->GetString("changed", "none"), "none");
  // NaN is unequal even to itself, so an equality check would fail on a correct value.
  EXPECT_TRUE(std::isnan(reopened->GetFloat("unset")));
  // Seven writes went to five keys, since "level" and "changed" were each written twice; a
  // replaced value must leave no second row.
  EXPECT_EQ(reopened->Entries().size(), 5u);
}

TEST_F(SqlitePrefStoreTest, EachWriteIsInTheFileBeforeSetReturns) {
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 10);
  // The store is still open here, so the other connection sees the value only if the write was
  // already committed, not held back until closing.
  EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'coins'"), "10");
  // Quotes and a semicolon come back unchanged only if the value is passed as data and not pasted
  // into the SQL. The write also turns an int row into a string row.
  store->SetString("coins", "it's \"quoted\"; DROP TABLE prefs");
  EXPECT_EQ(QueryText(path, "SELECT type || ':' || value FROM prefs WHERE key = 'coins'"),
            "string:it's \"quoted\"; DROP TABLE prefs");
}

TEST_F(SqlitePrefStoreTest, UsesARollbackJournalThatReadersNeedNoHelpFor) {
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 1);
  // WAL mode is recorded in the database file, so a fresh connection would report it here. In
  // delete mode the journal file is removed at each commit, which the last check relies on.
  EXPECT_EQ(QueryText(path, "PRAGMA journal_mode"), "delete");
  EXPECT_FALSE(test::FileExists(path + "-wal"));
  EXPECT_FALSE(test::FileExists(path + "-journal"));
}

TEST_F(SqlitePrefStoreTest, ReadOnlyOpenOfAMissingFileCreatesNothing) {
  PrefFileOpenResult result = SqlitePrefStore::Open(path, Mode::ReadOnly);
  EXPECT_EQ(result.status, PrefFileStatus::Missing);
  EXPECT_EQ(result.store, nullptr);
  EXPECT_TRUE(dir.List().empty());
}

TEST_F(SqlitePrefStoreTest, ReadOnlyStoreLogsWritesAndLeavesTheFileAlone) {
  // The temporary store is destroyed at the end of this statement, so the file is closed before
  // its bytes are read for comparison.
  OpenStore(path)->SetInt("coins", 3);
  const std::string before = test::ReadFile(path);
  auto readOnly = OpenStore(path, Mode::ReadOnly);
  ASSERT_NE(readOnly, nullptr);
  test::LogRecorder log;
  readOnly->SetInt("coins", 4);
  EXPECT_TRUE(log.Has(LogLevel::Error, {"coins", path}));
  EXPECT_EQ(test::ReadFile(path), before);
  EXPECT_EQ(OpenStore(path)->GetInt("coins"), 3);
}

TEST_F(SqlitePrefStoreTest, AFileRemovedUnderTheStoreMakesWritesFailWithALogLine) {
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 1);
  // On a Unix system, removing an open file takes away only its name, and the store's connection
  // still holds the contents. The store must notice this itself, or the values would go into a
  // file nobody can open again.
  ASSERT_EQ(std::remove(path.c_str()), 0);

  test::LogRecorder log;
  store->SetInt("coins", 2);
  store->SetString("skin", "neon");
  EXPECT_TRUE(log.Has(LogLevel::Error, {"\"coins\"", path, "moved or deleted"}));
  EXPECT_TRUE(log.Has(LogLevel::Error, {"\"skin\"", path}));
  // The session goes on with the new values.
  EXPECT_EQ(store->GetInt("coins"), 2);
  EXPECT_EQ(store->GetString("skin"), "neon");
  // Storing the same value again retries the write instead of skipping it as unchanged.
  log.lines.clear();
  // The recorded lines were just cleared, so a match below can only come from this repeated write.
  store->SetInt("coins", 2);
  EXPECT_TRUE(log.Has(LogLevel::Error, {"\"coins\""}));
}

TEST_F(SqlitePrefStoreTest, RowsThatDisagreeWithTheirTypeReadAsDefaults) {
  OpenStore(path)->SetInt("ok", 1);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // These rows bypass the store to hold what it would not write itself. 4294967296 is 2 to the
  // 32nd, one bit too wide for an int; cut to 32 bits it would read as 0, which the default of -1
  // tells apart.
  sqlite3_exec(db,
               "INSERT INTO prefs VALUES ('big', 'int', 4294967296);"
               "INSERT INTO prefs VALUES ('word', 'int', 'twelve');"
               "INSERT INTO prefs VALUES ('odd', 'colour', 'red');",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);

  // The recorder starts before the store opens, so warnings are caught whether they are written
  // while loading or on a later read.
  test::LogRecorder log;
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("ok"), 1);
  EXPECT_EQ(store->GetInt("big", -1), -1);
  EXPECT_EQ(store->GetInt("word", -1), -1);
  EXPECT_FALSE(store->HasKey("odd"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, {"\"big\"", path}));
  EXPECT_TRUE(log.Has(LogLevel::Warning, {"\"odd\"", path}));
}

}  // namespace
}  // namespace mb
