// Files a player or designer hands us are read only when they are regular files: a named
// pipe in their place would block the game in open() forever.
#include "engine/core/FileText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/FileSizeLimit.h"

namespace mb {
namespace {

class FileTextTest : public ::testing::Test {
 protected:
  FileTextTest() {
    std::string pattern = "/tmp/magbead-filetext-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer; afterwards
    // `pattern` holds the name of the new folder.
    if (mkdtemp(pattern.data())) dir = pattern;
  }
  ~FileTextTest() override { std::filesystem::remove_all(dir); }
  std::string dir;
};

TEST_F(FileTextTest, ReadsEveryByteOfARegularFile) {
  std::string bytes(200000, 'x');
  // A zero byte near the start would cut the text short if it were handled as a C string anywhere
  // on the way.
  bytes[7] = '\0';
  // The temporary stream closes at the end of this statement, so all bytes are in the file before
  // it is read.
  std::ofstream(dir + "/f", std::ios::binary) << bytes;
  const FileReadResult read = ReadRegularFile(dir + "/f");
  EXPECT_EQ(read.status, FileReadStatus::Read);
  EXPECT_EQ(read.text, bytes);
}

// Gives the text of a file or, if it can't be read, the reason in parentheses, so that a failed
// comparison shows why.
std::string Contents(const std::string& path) {
  const FileReadResult read = ReadRegularFile(path);
  return read.status == FileReadStatus::Read ? read.text : "(" + read.reason + ")";
}

TEST_F(FileTextTest, AWholeFileReplacesTheOldOneOrLeavesItAlone) {
  const std::string path = dir + "/settings.json";
  std::ofstream(path) << "old";
  const std::string text(500, 'n');
  std::string reason;
  {
    // Lets only 100 of the 500 bytes be written. The enclosing block ends the limit, which the
    // same write further down needs in order to succeed.
    const test::FileSizeLimit fullDisk(100);
    EXPECT_FALSE(WriteWholeFile(path, text, reason));
  }
  EXPECT_NE(reason, "");
  EXPECT_EQ(Contents(path), "old") << "a write that did not fit leaves the old file";
  // The failed attempt must not leave a partly written file beside the old one either.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  EXPECT_TRUE(WriteWholeFile(path, text, reason)) << reason;
  EXPECT_EQ(Contents(path), text);
  // Folders that don't exist are not created on the way; the write fails with the system's own
  // message.
  EXPECT_FALSE(WriteWholeFile(dir + "/no/such/folder/f", text, reason));
  EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
}

TEST_F(FileTextTest, SaysWhatIsInPlaceOfAFile) {
  // Nothing ever opens the other end of this pipe, so an ordinary blocking open for reading would
  // hang the test here instead of failing it.
  ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(dir + "/folder");
  struct Case {
    const char* name;
    FileReadStatus status;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", FileReadStatus::Missing, "No such file or directory"},
      {"pipe", FileReadStatus::NotRegular, "it is a named pipe, not a regular file"},
      {"folder", FileReadStatus::NotRegular, "it is a folder, not a regular file"},
  };
  for (const Case& c : cases) {
    const FileReadResult read = ReadRegularFile(dir + "/" + c.name);  // must not block
    EXPECT_EQ(read.status, c.status) << c.name;
    EXPECT_EQ(read.reason, c.reason) << c.name;
    EXPECT_TRUE(read.text.empty()) << c.name;
  }
  EXPECT_EQ(NonRegularFileKind(dir + "/pipe"), "a named pipe");
  EXPECT_EQ(NonRegularFileKind(dir + "/missing"), "");
}

TEST_F(FileTextTest, TheLogIsNotWrittenIntoANamedPipe) {
  ASSERT_EQ(mkfifo((dir + "/magbead.log").c_str(), 0600), 0);
  // Opening a pipe for writing waits for a reader just as reading waits for a writer, so the log
  // needs the same check before it opens its file.
  EXPECT_FALSE(Log::SetFile(dir + "/magbead.log"));  // must not block
  Log::SetFile("");
}

}  // namespace
}  // namespace mb
