// The choices of the new-game dialog: the three ships with the figures a game
// starts with, and the five difficulties with their lives. Row i of Ships is
// ShipType i (list index i - 1); row i of Difficulties is radio button i.
#pragma once

#include <cstdint>

#include "table.h"

namespace tyrdysh {

struct ShipChoice {
  const char* ItemText;
  std::int32_t ShipType;
  std::int32_t PlayerSpeed;
  std::int32_t ReloadFrames;
  std::int32_t ReloadCount;  // equal to ReloadFrames: the first shot leaves at once
  std::int32_t Energy;
  std::int32_t RespawnEnergy;
};

inline constexpr Table1<ShipChoice, 3> Ships{{{
    {"Старый добрый кораблик", 1, 3, 30, 30, 65, 30},
    {"Новый злой кораблик с бластером", 2, 2, 45, 45, 50, 50},
    {"Четырехствольный суперкораблик", 3, 2, 10, 10, 80, 80},
}}};

// Row i is ShipType i, and every ship starts loaded.
constexpr bool ShipRowsConsistent() {
  for (int i = 1; i <= Ships.Count; ++i)
    if (Ships[i].ShipType != i || Ships[i].ReloadCount != Ships[i].ReloadFrames) return false;
  return true;
}
static_assert(ShipRowsConsistent());

struct DifficultyChoice {
  const char* Caption;
  std::int32_t Lives;
};

inline constexpr int DefaultDifficulty = 3;  // checked when the dialog is made

inline constexpr Table1<DifficultyChoice, 5> Difficulties{{{
    {"Совсем легко", 5},
    {"Легко", 4},
    {"Средненько", 3},
    {"Сложно", 2},
    {"Тырдыш MUST DIE!!!", 1},
}}};

}  // namespace tyrdysh
