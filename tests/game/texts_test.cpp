// Every text of the game must be representable in code page 1251, one byte per
// character; and the scroller texts keep the shapes their layout relies on.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cp1251.h"
#include "game.h"
#include "recording_platform.h"
#include "ships.h"

namespace tyrdysh {
namespace {

// Characters, as the game counts them: bytes of code page 1251.
int Length(std::string_view text) {
  const std::optional<std::string> bytes = ToCp1251(text);
  return bytes ? static_cast<int>(bytes->size()) : -1;
}

TEST(Cp1251Encoder, MapsTheCodePageAndRefusesTheRest) {
  struct Case {
    std::string Utf8;
    std::optional<std::string> Bytes;
  };
  const Case cases[] = {
      {"A z9!", "A z9!"},
      {"АЯая", "\xC0\xDF\xE0\xFF"},
      {"Ёё№…€", "\xA8\xB8\xB9\x85\x88"},
      {"«—»", "\xAB\x97\xBB"},
      {"ü", std::nullopt},  // Latin-1, not in the Cyrillic page
      {"ẞ", std::nullopt},
      {"😀", std::nullopt},
      {"\xD0", std::nullopt},          // cut short
      {"\xC0\x80", std::nullopt},      // overlong
      {"\xED\xA0\x80", std::nullopt},  // surrogate
      {"\x98", std::nullopt},          // a bare continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(ToCp1251(c.Utf8), c.Bytes) << c.Utf8;
}

// Plays a little: a level announced, then two deaths to an enemy resting on
// the ship, the second one ending the game. Gives every message and every text
// written on the way, HUD in both forms and message line included.
std::set<std::string> TextsOfAShortGame() {
  RecordingPlatform out;
  Game game(out);
  GameState& s = game.State;
  std::set<std::string> texts{s.MessageText};
  const auto frame = [&] {
    game.DXTimerTimer();
    texts.insert(s.MessageText);
    for (const TextCall& t : out.Last.Texts) texts.insert(t.Text);
  };
  s.GameMode = Playing;
  s.ShipType = 1, s.ReloadFrames = s.ReloadCount = 30;
  frame();  // an empty table: the next level is announced

  s.Enemies = {};
  s.Enemies[1] = EnemyRec{0, 0, 5, 0, 0, -1000000, false, true};  // still, on the respawn point
  s.PlayerX = s.PlayerY = 0, s.PlayerDir = 0;
  s.ShieldTimer = 1, s.Energy = 1, s.Lives = 2;
  out.KeysForFrame = [](int n) { return n % 2 ? std::set<int>{VkD} : std::set<int>{}; };
  for (int n = 0; n < 1000 && s.GameMode == Playing; ++n) frame();
  EXPECT_EQ(s.GameMode, Title) << "the game should have ended";
  return texts;
}

TEST(Texts, EveryTextFitsCodePage1251) {
  std::vector<std::string> texts{BannerText};
  for (int i = 1; i <= CreditLineCount; ++i) texts.emplace_back(CreditLines[i]);
  for (int i = 1; i <= StoryLineCount; ++i) texts.emplace_back(StoryLines[i]);
  for (int i = 1; i <= Ships.Count; ++i) texts.emplace_back(Ships[i].ItemText);
  for (int i = 1; i <= Difficulties.Count; ++i) texts.emplace_back(Difficulties[i].Caption);
  const std::set<std::string> played = TextsOfAShortGame();
  texts.insert(texts.end(), played.begin(), played.end());

  // The play above must have met every kind of message.
  for (const char* start : {"Уровень ", "Кажется, у тебя проблемы...", "Осталось ",
                            "КАПУТ!!!!!!!Очки:", "Сообщение:", "Енергия:", "Точность:"}) {
    bool seen = false;
    for (const std::string& t : played) seen = seen || t.starts_with(start);
    EXPECT_TRUE(seen) << start;
  }
  for (const std::string& t : texts) EXPECT_TRUE(ToCp1251(t).has_value()) << t;
}

int LeadingSpaces(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? static_cast<int>(line.size()) : static_cast<int>(first);
}

TEST(Texts, CreditLinesKeepTheirLayout) {
  struct Shape {
    int Line;
    int LeadingSpaces;
    const char* Start;  // the text after the spaces begins so; "" for a blank line
  };
  const Shape shapes[] = {
      {1, 10, "Тырдыш II v1.0"},
      {2, 17, ""},
      {3, 16, "СОЗДАТЕЛИ"},
      {4, 11, "Программист - "},
      {5, 8, "2й программист - "},
      {6, 37, ""},
      {7, 14, "СОДЕРЖАНИЕ"},
      {8, 11, "Дизайнер - "},
      {9, 12, "Сюжет - "},
      {10, 37, ""},
      {11, 11, "ОСОБОЕ СПАСИБО"},
      {12, 4, ""},
      {13, 18, ""},
      {14, 0, ""},
      {15, 5, ""},
      {16, 15, ""},
      {17, 3, "mailto:"},
      {18, 37, ""},
      {19, 10, ""},
      {20, 38, ""},
  };
  for (const Shape& shape : shapes) {
    const std::string_view line = CreditLines[shape.Line];
    SCOPED_TRACE(testing::Message() << "line " << shape.Line << ": \"" << line << "\"");
    EXPECT_GE(Length(line), 17);
    EXPECT_LE(Length(line), 40);
    EXPECT_EQ(LeadingSpaces(line), shape.LeadingSpaces);
    EXPECT_TRUE(
        line.substr(static_cast<std::size_t>(LeadingSpaces(line))).starts_with(shape.Start));
  }
  const std::set<int> blank{2, 6, 10, 18, 20};
  for (int i = 1; i <= CreditLineCount; ++i)
    EXPECT_EQ(LeadingSpaces(CreditLines[i]) == Length(CreditLines[i]), blank.count(i) > 0) << i;
  EXPECT_EQ(CreditLines[6], CreditLines[10]) << "one and the same blank string";
  EXPECT_EQ(CreditLines[6], CreditLines[18]);

  // The four role lines name the same author, the game's team.
  for (int i : {4, 5, 8, 9})
    EXPECT_TRUE(std::string_view(CreditLines[i]).ends_with(" - Команда Тырдыш")) << i;
  // The first thank-you line gives a web address in parentheses.
  const std::string_view thanks = CreditLines[12];
  EXPECT_TRUE(thanks.ends_with(".example.org)")) << thanks;
}

TEST(Texts, StoryIsOneParagraphOfNineLines) {
  std::string paragraph;
  for (int i = 1; i <= StoryLineCount; ++i) {
    const std::string_view line = StoryLines[i];
    SCOPED_TRACE(line);
    EXPECT_GE(Length(line), 37);
    EXPECT_LE(Length(line), 50);
    EXPECT_EQ(LeadingSpaces(line), 0);
    EXPECT_FALSE(line.ends_with(' '));
    paragraph += std::string(line) + (i < StoryLineCount ? " " : "");
  }
  EXPECT_TRUE(paragraph.ends_with("...")) << paragraph;
  EXPECT_EQ(paragraph.find("..."), paragraph.size() - 3) << "the ellipsis closes the paragraph";
}

// No address outside the game's own: every mail or web address lies under example.org.
TEST(Texts, AddressesAreTheGamesOwn) {
  std::vector<std::string_view> all;
  for (int i = 1; i <= CreditLineCount; ++i) all.push_back(CreditLines[i]);
  for (int i = 1; i <= StoryLineCount; ++i) all.push_back(StoryLines[i]);
  int addresses = 0;
  for (std::string_view text : all) {
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find_first_of(" ()", start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view word = text.substr(start, end - start);
      start = end + 1;
      const bool isAddress =
          word.find('@') != word.npos || word.find("://") != word.npos ||
          (word.find('.') != word.npos && word.find_first_of("0123456789") == word.npos &&
           word.find('.') + 1 < word.size() && word.back() != '.');
      if (!isAddress) continue;
      ++addresses;
      EXPECT_TRUE(word.ends_with("example.org")) << word;
    }
  }
  EXPECT_GE(addresses, 2) << "the web address and the mail link";
}

}  // namespace
}  // namespace tyrdysh
