// Opening the game's store: damaged and foreign files are moved aside untouched, and a
// profile that cannot be written still gives a working store.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <filesystem>
#include <regex>
#include <sstream>

#include "engine/prefs/DamagedFile.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefTestSupport.h"

namespace mb {
namespace {

// Opening a path that does not exist creates the database, so this also makes the file. A failed
// ASSERT leaves only this helper, not the test that called it.
void ExecSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. Unsigned
// arithmetic wraps at 32 bits, and the top byte is used because the low bits of such a generator
// repeat after short periods.
std::string RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  std::uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// A real store of several pages, so that damage can land inside the table.
void WriteStoreWithRows(const std::string& path) {
  // OpenPrefStore takes the folder and picks the file name itself, so the path must end in the
  // name it uses. The store closes when this function returns, before the caller reads the file.
  // 200 values of 100 bytes make 20000 bytes, more than four pages of 4096.
  auto store = OpenPrefStore(std::filesystem::path(path).parent_path().string());
  for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
}

// A named way to put a bad file at the store's path. The lambdas in the table capture nothing, so
// they convert to a plain function pointer.
struct DamageCase {
  const char* name;
  void (*make)(const std::string& path);
};

// GoogleTest finds this by argument lookup and shows the name in failures instead of the raw bytes
// of the struct.
void PrintTo(const DamageCase& testCase, std::ostream* os) { *os << testCase.name; }

const DamageCase kDamageCases[] = {
    {"RandomBytes", [](const std::string& path) { test::WriteFile(path, RandomBytes(8192)); }},
    {"TextFile", [](const std::string& path) { test::WriteFile(path, "level=12\ncoins=30\n"); }},
    {"OneByte", [](const std::string& path) { test::WriteFile(path, "x"); }},
    {"OtherDatabase",
     [](const std::string& path) {
       // A sound SQLite file, but without the store's table: it belongs to something else and must
       // not be written to.
       ExecSql(path, "CREATE TABLE scores (name TEXT, points INTEGER); "
                     "INSERT INTO scores VALUES ('ann', 3)");
     }},
    {"PrefsTableWithOtherColumns",
     [](const std::string& path) {
       // The table name matches and only the columns differ, so looking for the name alone would
       // not be enough to tell.
       ExecSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); "
                     "INSERT INTO prefs VALUES ('level', '3')");
     }},
    {"OverwrittenPages",
     [](const std::string& path) {
       WriteStoreWithRows(path);
       std::string bytes = test::ReadFile(path);
       ASSERT_GT(bytes.size(), 3 * 4096u);
       // Overwrites the second and third page. The first, with the file header, stays intact, so
       // the file still looks like a database when it is opened.
       std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xa5');
       test::WriteFile(path, bytes);
     }},
    {"Truncated",
     [](const std::string& path) {
       WriteStoreWithRows(path);
       const std::string bytes = test::ReadFile(path);
       // The header survives here as well, but the pages in the second half are gone.
       test::WriteFile(path, bytes.substr(0, bytes.size() / 2));
     }},
};

class DamagedPrefFile : public testing::TestWithParam<DamageCase> {
 protected:
  // Must stay declared before path, which is built from it; members are initialised in declaration
  // order.
  test::TempDir dir;
  std::string path = dir / "prefs.sqlite";
};

TEST_P(DamagedPrefFile, IsMovedAsideIntactAndTheGameStartsEmpty) {
  GetParam().make(path);
  // Read before the store is opened, since opening moves the file away.
  const std::string original = test::ReadFile(path);
  ASSERT_FALSE(original.empty());

  test::LogRecorder log;
  std::ostringstream notices;
  auto store = OpenPrefStore(dir.Path(), notices);

  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->Entries().empty());
  const std::vector<std::string> names = dir.List();
  ASSERT_EQ(names.size(), 2u);
  // The plain name is a prefix of the moved one and so sorts first; the checks rely on List giving
  // names in that order.
  EXPECT_EQ(names[0], "prefs.sqlite");
  const std::string moved = dir / names[1];
  // The suffix is eight digits, a dash and six digits, with no counter, because no earlier damaged
  // file exists in this folder.
  EXPECT_TRUE(std::regex_match(names[1], std::regex(R"(prefs\.sqlite\.damaged-\d{8}-\d{6})")))
      << names[1];
  EXPECT_EQ(test::ReadFile(moved), original);

  const std::string sentence = notices.str();
  // Exactly one newline means the player gets one notice, and it must name both the old and the
  // new path.
  EXPECT_EQ(std::count(sentence.begin(), sentence.end(), '\n'), 1) << sentence;
  EXPECT_NE(sentence.find(path), std::string::npos) << sentence;
  EXPECT_NE(sentence.find(moved), std::string::npos) << sentence;
  EXPECT_TRUE(log.Has(LogLevel::Warning, {path, moved}));

  // The new file is a working store.
  store->SetInt("level", 2);
  // Closes the file, so that the value read next comes from disk.
  store.reset();
  EXPECT_EQ(OpenPrefStore(dir.Path(), notices)->GetInt("level"), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedPrefFile, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

// A store that is damaged but still partly readable: the progress written, then the damage.
struct DamagedStoreCase {
  const char* name;
  void (*write)(PrefStore& store);
  void (*damage)(std::string& bytes);
};

void PrintTo(const DamagedStoreCase& testCase, std::ostream* os) { *os << testCase.name; }

const DamagedStoreCase kDamagedStoreCases[] = {
    {"ALeafOfTheTableOverwritten",
     [](PrefStore& store) {
       for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
     },
     [](std::string& bytes) {
       // Pages after the first start with their b-tree type; 13 is a leaf of a table.
       std::vector<std::size_t> leaves;
       // Page 0 is skipped because it begins with the file header instead of a page type. The
       // condition admits whole pages only: 12288 bytes give pages 1 and 2.
       for (std::size_t page = 1; (page + 1) * 4096 <= bytes.size(); ++page) {
         if (bytes[page * 4096] == 13) leaves.push_back(page);
       }
       // With three or more leaves, losing one still leaves rows to recover. For three, the middle
       // index is 3 / 2 = 1, which has a leaf on either side.
       ASSERT_GE(leaves.size(), 3u);
       const std::size_t middle = leaves[leaves.size() / 2];
       std::fill(bytes.begin() + middle * 4096, bytes.begin() + (middle + 1) * 4096, '\xa5');
     }},
    {"TruncatedByAFewBytes",
     [](PrefStore& store) {
       store.SetInt("level", 12);
       store.SetFloat("volume", 0.5f);
       store.SetString("skin", "neon");
     },
     [](std::string& bytes) {
       ASSERT_EQ(bytes.size(), 12288u);  // the schema, the table and its key index
       // Cuts 2288 bytes off the third page. The first two pages end at 8192 and stay whole, so
       // the three values can still be read and must all be carried over.
       bytes.resize(10000);
     }},
};

// Gives lookup by key, and lets two stores be compared with a single ==.
std::map<std::string, std::string> EntryMap(const PrefStore& store) {
  std::map<std::string, std::string> rows;
  for (const auto& [key, value] : store.Entries()) rows[key] = value;
  return rows;
}

class DamagedStore : public testing::TestWithParam<DamagedStoreCase> {
 protected:
  test::TempDir dir;
  std::string path = dir / "prefs.sqlite";
};

TEST_P(DamagedStore, IsMovedAsideIntactAndWhatStillReadsIsCarriedOver) {
  std::map<std::string, std::string> before;
  {
    // The inner scope closes the store before its bytes are read and damaged.
    auto store = OpenPrefStore(dir.Path());
    GetParam().write(*store);
    before = EntryMap(*store);
  }
  std::string bytes = test::ReadFile(path);
  // A failed ASSERT inside damage returns from that lambda alone; this wrapper ends the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(GetParam().damage(bytes));
  test::WriteFile(path, bytes);

  test::LogRecorder log;
  std::ostringstream notices;
  auto store = OpenPrefStore(dir.Path(), notices);

  const std::vector<std::string> names = dir.List();
  ASSERT_EQ(names.size(), 2u);
  // Reading the rows out must leave the damaged file byte for byte as it was.
  EXPECT_EQ(test::ReadFile(dir / names[1]), bytes);
  const std::map<std::string, std::string> carried = EntryMap(*store);
  ASSERT_FALSE(carried.empty()) << "some rows lie on undamaged pages";
  // Rows may be missing, but a row that is carried over must be one that was written, with its
  // value unchanged.
  for (const auto& [key, value] : carried) {
    ASSERT_TRUE(before.count(key)) << key;
    EXPECT_EQ(value, before.at(key)) << key;
  }
  // The case with three values must lose none. The one with 200 must keep at least 200 * 3 / 4 =
  // 150.
  if (before.size() < 10) {
    EXPECT_EQ(carried, before);
  } else {
    EXPECT_GE(carried.size(), before.size() * 3 / 4) << "only the rows on the damaged page are lost";
  }
  const std::string sentence = notices.str();
  EXPECT_EQ(std::count(sentence.begin(), sentence.end(), '\n'), 1) << sentence;
  EXPECT_NE(sentence.find(dir / names[1]), std::string::npos) << sentence;
  EXPECT_NE(sentence.find("the " + std::to_string(carried.size()) +
                          " values that could still be read from it were carried over"),
            std::string::npos)
      << sentence;
  EXPECT_TRUE(log.Has(LogLevel::Warning, {path, "carried over"}));

  // They are in the new file, not only in memory.
  store.reset();
  // A fresh stream, so the empty check proves that the second open found nothing to report.
  std::ostringstream again;
  EXPECT_EQ(EntryMap(*OpenPrefStore(dir.Path(), again)), carried);
  EXPECT_EQ(again.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStore, testing::ValuesIn(kDamagedStoreCases),
                         [](const testing::TestParamInfo<DamagedStoreCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

class OpenPrefStoreTest : public testing::Test {
 protected:
  test::TempDir dir;
  std::string path = dir / "prefs.sqlite";
  std::ostringstream notices;
};

// Neither "deep" nor "profile" exists yet. Each temporary store is destroyed at the end of its
// statement, so the second open reads what the first one saved.
TEST_F(OpenPrefStoreTest, MakesTheProfileFolderAndKeepsAHealthyStoreInPlace) {
  const std::string profile = dir / "deep/profile";
  OpenPrefStore(profile, notices)->SetString("skin", "neon");
  EXPECT_EQ(OpenPrefStore(profile, notices)->GetString("skin"), "neon");
  EXPECT_EQ(notices.str(), "");
  EXPECT_TRUE(test::FileExists(profile + "/prefs.sqlite"));
}

// SQLite treats a file of zero bytes as an empty database. It must be used in place, with no
// second file and no notice.
TEST_F(OpenPrefStoreTest, AnEmptyFileIsANewStoreNotADamagedOne) {
  test::WriteFile(path, "");
  OpenPrefStore(dir.Path(), notices)->SetInt("level", 1);
  EXPECT_EQ(dir.List(), std::vector<std::string>{"prefs.sqlite"});
  EXPECT_EQ(notices.str(), "");
}

// SQLite finds a rollback journal by the database's name plus "-journal". Left behind, it would be
// taken for the journal of the new file; moved under the matching name, it stays with its own
// database.
TEST_F(OpenPrefStoreTest, AJournalBesideADamagedFileMovesWithIt) {
  test::WriteFile(path, RandomBytes(4096));
  test::WriteFile(path + "-journal", "journal bytes");
  OpenPrefStore(dir.Path(), notices);
  const std::vector<std::string> names = dir.List();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "prefs.sqlite");
  EXPECT_EQ(names[2], names[1] + "-journal");
  EXPECT_EQ(test::ReadFile(dir / names[2]), "journal bytes");
}

TEST_F(OpenPrefStoreTest, DamagedNamesGetACounterWhenTaken) {
  // A fixed time makes the base name the same for each call, so only the files that exist decide
  // the counter. It starts at 2, since the plain name counts as the first.
  const std::time_t when = 1700000000;
  const std::string first = DamagedFileName(path, when);
  test::WriteFile(first, "1");
  EXPECT_EQ(DamagedFileName(path, when), first + "-2");
  test::WriteFile(first + "-2", "2");
  EXPECT_EQ(DamagedFileName(path, when), first + "-3");
}

// Make puts an obstacle into the temporary folder, and profile is the folder the store is then
// asked to use.
struct UnwritableCase {
  const char* name;
  void (*make)(const test::TempDir& dir);
  const char* profile;  // inside the temp dir
};

void PrintTo(const UnwritableCase& testCase, std::ostream* os) { *os << testCase.name; }

const UnwritableCase kUnwritableCases[] = {
    {"ProfileUnderAFile", [](const test::TempDir& d) { test::WriteFile(d / "file", "x"); },
     "file/profile"},
    {"StoreIsAFolder",
     [](const test::TempDir& d) { std::filesystem::create_directories(d / "p/prefs.sqlite/x"); },
     "p"},
    {"StoreIsANamedPipe",
     [](const test::TempDir& d) {
       std::filesystem::create_directories(d / "p");
       // Opening a pipe for reading normally waits for a writer, and there is none here, so this
       // case also shows that opening the store comes back.
       ASSERT_EQ(mkfifo((d / "p/prefs.sqlite").c_str(), 0600), 0);
     },
     "p"},
};

class UnwritableProfile : public testing::TestWithParam<UnwritableCase> {
 protected:
  test::TempDir dir;
};

TEST_P(UnwritableProfile, GivesAMemoryStoreAndSaysProgressIsNotSaved) {
  GetParam().make(dir);
  const std::vector<std::string> before = dir.List();
  test::LogRecorder log;
  std::ostringstream notices;
  auto store = OpenPrefStore(dir / GetParam().profile, notices);

  ASSERT_NE(store, nullptr);
  store->SetInt("level", 3);
  EXPECT_EQ(store->GetInt("level"), 3);
  // Nothing was created or moved aside: an obstacle is not treated as a damaged store.
  EXPECT_EQ(dir.List(), before);
  const std::string sentence = notices.str();
  EXPECT_EQ(std::count(sentence.begin(), sentence.end(), '\n'), 1) << sentence;
  EXPECT_NE(sentence.find("will not be saved"), std::string::npos) << sentence;
  EXPECT_NE(sentence.find(dir / GetParam().profile), std::string::npos) << sentence;
  EXPECT_TRUE(log.Has(LogLevel::Warning, {"will not be saved"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnwritableProfile, testing::ValuesIn(kUnwritableCases),
                         [](const testing::TestParamInfo<UnwritableCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

TEST_F(OpenPrefStoreTest, AReadOnlyFileKeepsItsProgressForTheSession) {
  // Root may write despite the permission bits, so the file would not be read-only for it.
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  OpenPrefStore(dir.Path(), notices)->SetInt("level", 9);
  // Replaces the whole mode, leaving the owner read access alone. The folder itself stays
  // writable.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  const std::string before = test::ReadFile(path);

  auto store = OpenPrefStore(dir.Path(), notices);
  EXPECT_EQ(store->GetInt("level"), 9);
  store->SetInt("level", 10);
  EXPECT_EQ(store->GetInt("level"), 10);
  // The change lives in memory only; the file keeps level 9.
  EXPECT_EQ(test::ReadFile(path), before);
  EXPECT_NE(notices.str().find("will not be saved"), std::string::npos) << notices.str();
}

TEST_F(OpenPrefStoreTest, AStoreLockedByAnotherProgramIsPlayedFromWhatItHolds) {
  OpenPrefStore(dir.Path(), notices)->SetInt("level", 9);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // The exclusive transaction keeps other connections from reading through SQLite, and its update
  // to 10 is not committed. The store must therefore show 9, the last committed value.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 10 WHERE key = 'level'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // A plain file read, which does not go through SQLite's locking.
  const std::string before = test::ReadFile(path);

  test::LogRecorder log;
  auto store = OpenPrefStore(dir.Path(), notices);
  EXPECT_EQ(store->GetInt("level"), 9);
  store->SetInt("level", 11);
  EXPECT_EQ(store->GetInt("level"), 11);
  // Undoes the other program's update, so the comparison below would reveal a write made by the
  // store.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(test::ReadFile(path), before);
  const std::string sentence = notices.str();
  EXPECT_EQ(std::count(sentence.begin(), sentence.end(), '\n'), 1) << sentence;
  for (const char* part : {"is locked by another program", "plays on with the progress stored there",
                           "changes will not be saved this session"}) {
    EXPECT_NE(sentence.find(part), std::string::npos) << part << " in " << sentence;
  }
  EXPECT_TRUE(log.Has(LogLevel::Warning, {path, "locked"}));
}

// The engine knows no game: the folder is named by the application.
TEST(ProfileDir, FollowsXdgThenHome) {
  EXPECT_EQ(ProfileDirFromEnvironment("/data", "/home/ann", "pond"), "/data/pond");
  EXPECT_EQ(ProfileDirFromEnvironment(nullptr, "/home/ann", "pond"), "/home/ann/.local/share/pond");
  // An empty variable counts as unset, and so does the relative path in the next check; both fall
  // back to the home folder.
  EXPECT_EQ(ProfileDirFromEnvironment("", "/home/ann", "pond"), "/home/ann/.local/share/pond");
  EXPECT_EQ(ProfileDirFromEnvironment("relative", "/home/ann", "pond"), "/home/ann/.local/share/pond");
  // With neither variable there is no base folder, so the result is a name relative to the working
  // directory.
  EXPECT_EQ(ProfileDirFromEnvironment(nullptr, nullptr, "pond"), "pond-profile");
}

}  // namespace
}  // namespace mb
