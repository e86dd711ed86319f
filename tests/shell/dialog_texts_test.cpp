// The dialogs' texts are the classic program's: each fits its code page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp1251.h"
#include "new_game_dialog.h"
#include "settings_dialog.h"

namespace tyrdysh {
namespace {

TEST(DialogTexts, EveryTextFitsCodePage1251) {
  std::vector<std::string> texts{NewGameCaption, StartButtonCaption, SettingsCaption, DoneButtonCaption};
  for (int i = 1; i <= BitCounts.Count; ++i) texts.emplace_back(BitCounts[i].Caption);
  for (const std::string& t : texts) EXPECT_TRUE(ToCp1251(t).has_value()) << t;
}

}  // namespace
}  // namespace tyrdysh
