// The committed files are exactly what the generator makes now, and the program
// embeds exactly the committed files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "asset_readers.h"
#include "asset_tables.h"
#include "embedded.h"

namespace {

using namespace tyrdysh;
using namespace assettest;
namespace fs = std::filesystem;

// The committed side of every comparison below. The fonts come from a directory of their own and
// are checked only against the embedded copies, since the generator run is never compared with
// them.
const fs::path kSourceDir = TYRDYSH_SOURCE_DIR;
const fs::path kAssetDir = kSourceDir / "assets" / "files";
const fs::path kDesktopIconDir = kSourceDir / "packaging" / "icons" / "hicolor";
const fs::path kFontDir = TYRDYSH_FONT_DIR;
const fs::path kWindowsIcon = kSourceDir / "packaging" / "windows" / "tyrdysh2.ico";

// Paths are relative to dir and use forward slashes on every platform, so listings of two
// different roots compare equal when their trees match. The set also removes any dependence on the
// order in which the directory is walked.
std::set<std::string> FilesUnder(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), dir).generic_string());
  return names;
}

// Runs the generator once for the whole suite. The tests share its output in out_ and only read
// it, so they can run in any order.
class GeneratorRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The random suffix keeps simultaneous runs apart. create_directory returns false for a
    // directory that already exists, so leftovers from another run can't pass as fresh output.
    out_ = fs::temp_directory_path() / ("tyrdysh-assets-" + std::to_string(std::random_device{}()));
    ASSERT_TRUE(fs::create_directory(out_)) << out_;
    // Not starting with a quote: Windows' cmd /c would take the first and last away.
    const std::string command = std::string("cd . && \"") + TYRDYSH_ASSET_GENERATOR + "\" \"" + (out_ / "files").string() +
                                "\" --desktop-icons \"" + (out_ / "icons").string() + "\" --windows-icon \"" +
                                (out_ / "tyrdysh2.ico").string() + "\"";
    // The generator runs only if the leading cd succeeds, so a zero status covers both commands.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() { fs::remove_all(out_); }
  static fs::path out_;
};

fs::path GeneratorRun::out_;

TEST_F(GeneratorRun, MakesTheCommittedGameFilesByteForByte) {
  const auto generated = FilesUnder(out_ / "files");
  // Comparing the name sets catches a committed file that is no longer generated, which the loop
  // over generated names would not visit.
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
    // 33 bytes are the 8-byte signature and the whole 25-byte IHDR chunk, so the reads below stay
    // in bounds.
    ASSERT_GT(png.size(), 33u) << n;
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    const auto be32 = [&](std::size_t at) {
      return static_cast<int>(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
    };
    // Width and height are big-endian at 16 and 20, after the signature and the chunk's length and
    // type.
    EXPECT_EQ(be32(16), size);
    EXPECT_EQ(be32(20), size);
  }
}

TEST_F(GeneratorRun, MakesTheCommittedWindowsIconByteForByte) {
  EXPECT_TRUE(ReadFile(out_ / "tyrdysh2.ico") == ReadFile(kWindowsIcon));
}

// Each directory entry names its size and points at a 32-bit DIB of that size
// (height doubled for the mask) showing the figure: opaque in the middle, clear
// in the corner, and the mask saying the same.
TEST_F(GeneratorRun, WindowsIconHoldsEachSizeAsA32BitImage) {
  const auto ico = ReadFile(out_ / "tyrdysh2.ico");
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(U16(ico, 0), 0u);
  EXPECT_EQ(U16(ico, 2), 1u);
  ASSERT_EQ(U16(ico, 4), WindowsIconSizes.size());
  for (std::size_t i = 0; i < WindowsIconSizes.size(); ++i) {
    const int size = WindowsIconSizes[i];
    // A 6-byte header comes before 16-byte entries, so entry 1 starts at 22.
    const std::size_t entry = 6 + 16 * i;
    ASSERT_LE(entry + 16, ico.size());
    // One byte can't hold 256, so the format writes it as 0.
    EXPECT_EQ(ico[entry] == 0 ? 256 : ico[entry], size);
    EXPECT_EQ(ico[entry + 1] == 0 ? 256 : ico[entry + 1], size);
    const std::uint32_t bytes = U32(ico, entry + 8), at = U32(ico, entry + 12);
    ASSERT_LE(at + bytes, ico.size()) << size;
    // Mask rows hold one bit per pixel, padded to 4 bytes: 48 pixels take (48 + 31) / 32 * 4 = 8
    // bytes.
    const auto maskStride = static_cast<std::uint32_t>((size + 31) / 32 * 4);
    // Header, colour rows and mask rows: size 16 gives 40 + 16 * (64 + 4) = 1128.
    EXPECT_EQ(bytes, 40 + static_cast<std::uint32_t>(size) * (size * 4 + maskStride)) << size;
    EXPECT_EQ(U32(ico, at), 40u);
    EXPECT_EQ(static_cast<int>(U32(ico, at + 4)), size);
    EXPECT_EQ(static_cast<int>(U32(ico, at + 8)), 2 * size);
    EXPECT_EQ(U16(ico, at + 14), 32u);
    const auto alpha = [&](int x, int y) {  // rows are stored bottom-up
      return ico[at + 40 + static_cast<std::size_t>((size - 1 - y) * size + x) * 4 + 3];
    };
    const auto masked = [&](int x, int y) {
      // The mask follows the colour rows, also bottom-up. The leftmost pixel is the highest bit: x
      // = 10 is bit 5 of byte 1.
      const std::size_t row = at + 40 + static_cast<std::size_t>(size * size * 4) + (size - 1 - y) * maskStride;
      return (ico[row + x / 8] >> (7 - x % 8) & 1) != 0;
    };
    EXPECT_EQ(alpha(size / 2, size / 2), 255) << size;
    EXPECT_FALSE(masked(size / 2, size / 2)) << size;
    EXPECT_EQ(alpha(0, 0), 0) << size;
    EXPECT_TRUE(masked(0, 0)) << size;
  }
}

TEST(EmbeddedFiles, EqualTheCommittedFilesInListOrder) {
  // The fonts skip the order check because Regular is listed before Bold, which is not
  // alphabetical; their order is checked by name at the end.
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
              {FontFiles(), kFontDir, 2, false}};
  for (const auto& set : sets) {
    // Fatal on a mismatch, so the font checks after the loop can index both entries.
    ASSERT_EQ(set.Files.size(), set.Expected);
    for (std::size_t i = 0; i < set.Files.size(); ++i) {
      const EmbeddedFile& f = set.Files[i];
      const auto bytes = Bytes(f);
      EXPECT_TRUE(std::vector<unsigned char>(bytes.begin(), bytes.end()) == ReadFile(set.Dir / f.Name)) << f.Name;
      if (set.NamedInOrder && i > 0) {
        // Strictly rising names also rule out duplicates.
        EXPECT_LT(set.Files[i - 1].Name, f.Name) << "names give the index order";
      }
    }
  }
  EXPECT_EQ(FontFiles()[0].Name, "LiberationSans-Regular.ttf");
  EXPECT_EQ(FontFiles()[1].Name, "LiberationSans-Bold.ttf");
}

}  // namespace
