// The committed files are exactly what the generator makes now, and the program
// embeds exactly the committed files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include <unistd.h>

#include "asset_readers.h"
#include "asset_tables.h"
#include "embedded.h"

namespace {

using namespace tyrdysh;
using namespace assettest;
namespace fs = std::filesystem;

const fs::path kSourceDir = TYRDYSH_SOURCE_DIR;
const fs::path kAssetDir = kSourceDir / "assets" / "files";
const fs::path kDesktopIconDir = kSourceDir / "packaging" / "icons" / "hicolor";

std::set<std::string> FilesUnder(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), dir).generic_string());
  return names;
}

class GeneratorRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "tyrdysh-assets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    out_ = pattern;
    const std::string command = std::string("\"") + TYRDYSH_ASSET_GENERATOR + "\" \"" + (out_ / "files").string() +
                                "\" --desktop-icons \"" + (out_ / "icons").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() { fs::remove_all(out_); }
  static fs::path out_;
};

fs::path GeneratorRun::out_;

TEST_F(GeneratorRun, MakesTheCommittedGameFilesByteForByte) {
  const auto generated = FilesUnder(out_ / "files");
  EXPECT_EQ(generated, FilesUnder(kAssetDir));
  for (const std::string& name : generated)
    EXPECT_TRUE(ReadFile(out_ / "files" / name) == ReadFile(kAssetDir / name)) << name << " differs";
}

TEST_F(GeneratorRun, MakesTheCommittedDesktopIconsByteForByte) {
  const auto generated = FilesUnder(out_ / "icons");
  EXPECT_EQ(generated, FilesUnder(kDesktopIconDir));
  for (const std::string& name : generated)
    EXPECT_TRUE(ReadFile(out_ / "icons" / name) == ReadFile(kDesktopIconDir / name)) << name << " differs";
}

TEST_F(GeneratorRun, DesktopIconsArePngsOfTheirFolderSize) {
  for (int size : DesktopIconSizes) {
    const std::string n = std::to_string(size);
    const auto png = ReadFile(out_ / "icons" / (n + "x" + n) / "apps" / "tyrdysh2.png");
    ASSERT_GT(png.size(), 33u) << n;
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    const auto be32 = [&](std::size_t at) {
      return static_cast<int>(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
    };
    EXPECT_EQ(be32(16), size);
    EXPECT_EQ(be32(20), size);
  }
}

TEST(EmbeddedFiles, EqualTheCommittedFilesInListOrder) {
  const struct {
    std::span<const EmbeddedFile> Files;
    fs::path Dir;
    std::size_t Expected;
    bool NamedInOrder;
  } sets[] = {{ImageFiles(), kAssetDir, ImageListTable.size(), true},
              {SpriteFiles(), kAssetDir, SpriteListTable.size(), true},
              {WaveFiles(), kAssetDir, WaveListTable.size(), true},
              {ToolIconFiles(), kAssetDir, ToolIconTable.size(), true},
              {WindowIconFiles(), kAssetDir, WindowIconTable.size(), true},
              {FontFiles(), kSourceDir / "assets" / "fonts", 2, false}};
  for (const auto& set : sets) {
    ASSERT_EQ(set.Files.size(), set.Expected);
    for (std::size_t i = 0; i < set.Files.size(); ++i) {
      const EmbeddedFile& f = set.Files[i];
      const auto bytes = Bytes(f);
      EXPECT_TRUE(std::vector<unsigned char>(bytes.begin(), bytes.end()) == ReadFile(set.Dir / f.Name)) << f.Name;
      if (set.NamedInOrder && i > 0) {
        EXPECT_LT(set.Files[i - 1].Name, f.Name) << "names give the index order";
      }
    }
  }
  EXPECT_EQ(FontFiles()[0].Name, "LiberationSans-Regular.ttf");
  EXPECT_EQ(FontFiles()[1].Name, "LiberationSans-Bold.ttf");
}

}  // namespace
