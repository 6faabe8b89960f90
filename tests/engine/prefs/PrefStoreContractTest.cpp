// What every PrefStore promises, run against the memory store and the SQLite store alike.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefTestSupport.h"

namespace mb {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Makes an empty store for one test; a store kept in a file puts it into the given folder.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<PrefStore>(const test::TempDir&)> make;
};

void PrintTo(const StoreKind& testCase, std::ostream* os) { *os << testCase.name; }

class PrefStoreContract : public testing::TestWithParam<StoreKind> {
 protected:
  test::TempDir dir;
  // Built after dir, which it needs. GoogleTest sets the parameter before it constructs the
  // fixture, so GetParam works in an initialiser.
  std::unique_ptr<PrefStore> store = GetParam().make(dir);

  // A fatal failure here skips the test body, so the tests can use store without checking it for
  // null.
  void SetUp() override { ASSERT_NE(store, nullptr); }
};

TEST_P(PrefStoreContract, MissingKeysReadAsTheGivenDefault) {
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetInt("coins"), 0);
  EXPECT_EQ(store->GetInt("coins", 7), 7);
  EXPECT_EQ(store->GetFloat("volume"), 0.0f);
  EXPECT_EQ(store->GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("skin"), "");
  EXPECT_EQ(store->GetString("skin", "classic"), "classic");
  EXPECT_TRUE(store->Entries().empty());
}

TEST_P(PrefStoreContract, EachTypeReadsBackExactly) {
  store->SetInt("min", std::numeric_limits<int>::min());
  store->SetInt("max", std::numeric_limits<int>::max());
  // A third has no short decimal form, so going through rounded text would change it.
  store->SetFloat("third", 1.0f / 3.0f);
  store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  // The explicit length keeps the zero byte; building from the literal alone would stop there.
  store->SetString("text", std::string("a\0b \xe7\x8f\xa0 \n", 8));
  store->SetString("empty", "");

  EXPECT_EQ(store->GetInt("min", 1), std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store->GetString("text"), std::string("a\0b \xe7\x8f\xa0 \n", 8));
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_TRUE(store->HasKey("empty"));
}

// Values are not converted between types: the text "12" is not parsed as a number, and the integer
// 1 does not read as 1.0.
TEST_P(PrefStoreContract, AKeyOfAnotherTypeReadsAsTheDefault) {
  store->SetString("level", "12");
  store->SetInt("volume", 1);
  store->SetFloat("skin", 2.5f);

  EXPECT_EQ(store->GetInt("level", -1), -1);
  EXPECT_EQ(store->GetFloat("volume", 0.25f), 0.25f);
  EXPECT_EQ(store->GetString("skin", "none"), "none");
  EXPECT_EQ(store->GetString("level"), "12");
}

TEST_P(PrefStoreContract, SettingAnotherTypeReplacesTheValue) {
  store->SetString("level", "12");
  store->SetInt("level", 13);
  EXPECT_EQ(store->GetInt("level"), 13);
  EXPECT_EQ(store->GetString("level", "gone"), "gone");
  // A single entry shows that the new type replaced the old row instead of joining it.
  EXPECT_EQ(store->Entries(), (Entries{{"level", "13"}}));
}

TEST_P(PrefStoreContract, EntriesAreSortedByKeyWithValuesAsText) {
  store->SetString("skin", "red tube");
  store->SetInt("Coins", -40);
  store->SetFloat("volume", 0.1f);
  store->SetFloat("big", 1e20f);
  store->SetInt("coins", 250);

  // Keys compare by byte, so the capital in "Coins" sorts before "big". Floats use a short form:
  // 0.1f shows as 0.1, not as 0.100000001.
  EXPECT_EQ(store->Entries(), (Entries{{"Coins", "-40"},
                                       {"big", "1e+20"},
                                       {"coins", "250"},
                                       {"skin", "red tube"},
                                       {"volume", "0.1"}}));
}

TEST_P(PrefStoreContract, NotANumberStaysNotANumber) {
  // SQLite turns a bound NaN into NULL, so a store on top of it has to tell that apart from a
  // missing key. The default of 1 would show if it did not.
  store->SetFloat("odd", std::nanf(""));
  EXPECT_TRUE(std::isnan(store->GetFloat("odd", 1.0f)));
}

// Takes the store out of the result of Open; SetUp then checks that there is one. The temporary
// folder is new for each test, so the file starts empty.
std::unique_ptr<PrefStore> MakeSqliteStore(const test::TempDir& dir) {
  return std::move(SqlitePrefStore::Open(dir / "prefs.sqlite", SqlitePrefStore::Mode::ReadWrite).store);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefStoreContract,
    testing::Values(StoreKind{"Memory", [](const test::TempDir&) -> std::unique_ptr<PrefStore> {
                                return std::make_unique<MemoryPrefStore>();
                              }},
                    StoreKind{"Sqlite", MakeSqliteStore}),
    [](const testing::TestParamInfo<StoreKind>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace mb
