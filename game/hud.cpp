// The end-of-frame text: accuracy, the HUD text style, the heads-up display in
// its short and detailed forms, and the message line at the bottom.
#include <cstdint>
#include <string>

#include "game.h"

namespace tyrdysh {
namespace {

struct HudLine {
  int Y;
  const char* Label;
  std::string Value;
};

std::string Num(std::int32_t n) { return std::to_string(n); }

inline constexpr int HudX = 1;
inline constexpr int MessageLineRise = 15;  // the message line stands this far above the bottom

}  // namespace

// 100 * hits / (hits + misses), an exact half to the even neighbour; 0 until
// there are both hits and misses.
std::int32_t Game::ComputeAccuracy() const {
  const std::int64_t hits = State.HitCount, misses = State.MissCount;
  if (hits <= 0 || misses <= 0) return 0;
  const std::int64_t numerator = 100 * hits, denominator = hits + misses;
  std::int64_t quotient = numerator / denominator;
  const std::int64_t twiceRemainder = 2 * (numerator % denominator);
  if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
    ++quotient;
  return static_cast<std::int32_t>(quotient);
}

// The font style is left alone: after a scroller frame the HUD is bold.
void Game::SetTextStyle() {
  TextCanvas& canvas = Out.Canvas();
  canvas.FontName = "System";
  canvas.FontSize = 5;
  canvas.FontColor = 0xFFFFFF;
  canvas.Brush = BrushStyle::Clear;
}

void Game::DrawHud(std::int32_t accuracy) {
  const GameState& s = State;
  const std::string accuracyText = Num(accuracy) + "%";
  const auto write = [this](const auto& lines) {
    for (const HudLine& line : lines) Out.WriteText(HudX, line.Y, line.Label + line.Value);
  };
  if (Out.KeyDown(VkD)) {
    const HudLine detailed[] = {
        {1, "Енергия:", Num(s.Energy)},
        {13, "Уровень:", Num(s.Level)},
        {26, "Очки:", Num(s.Score)},
        {39, "Жизни:", Num(s.Lives)},
        {52, "Патроны:", Num(s.ReloadCount) + " из " + Num(s.ReloadFrames)},
        {65, "Промахов:",
         Num(s.MissCount) + ";Попаданий:" + Num(s.HitCount) + ";Точность:" + accuracyText},
        {78, "FPS:", Num(Out.FramesPerSecond())},
    };
    write(detailed);
  } else {
    const HudLine brief[] = {
        {1, "Уровень:", Num(s.Level)},
        {13, "Очки:", Num(s.Score)},
        {26, "Жизни:", Num(s.Lives)},
        {39, "Точность:", accuracyText},
    };
    write(brief);
  }
}

void Game::DrawMessageLine() {
  Out.WriteText(HudX, H() - MessageLineRise, "Сообщение:" + State.MessageText);
}

}  // namespace tyrdysh
