#include "window_scale.h"

#include <algorithm>
#include <cmath>

namespace tyrdysh {

namespace {
// Whole numbers that a factor like 1.5 or 1.25 gives exactly must not fall a
// pixel short by the last bit of a double.
constexpr double Slack = 1e-9;
}  // namespace

double WindowScale::FromDesktop(double factor) {
  if (!(factor > 1)) return 1;  // also a factor that is not a number
  return std::min(std::round(factor * 4) / 4, 8.0);
}

int WindowScale::ToWindow(int design) const { return int(std::floor(design * factor_ + Slack)); }

int WindowScale::ToDesign(int window) const { return int(std::ceil(window / factor_ - Slack)); }

WindowBounds WindowScale::ToWindow(const WindowBounds& d) const {
  return {int(std::lround(d.Left * factor_)), int(std::lround(d.Top * factor_)), ToWindow(d.Width),
          ToWindow(d.Height)};
}

WindowBounds WindowScale::ToDesign(const WindowBounds& w) const {
  return {int(std::lround(w.Left / factor_)), int(std::lround(w.Top / factor_)), ToDesign(w.Width),
          ToDesign(w.Height)};
}

namespace {
// The pixel of a picture `to` pixels wide on which the middle of pixel `at` of
// the same picture `from` pixels wide falls.
int MapPoint(int at, int from, int to) {
  if (from <= 0 || to <= 0 || from == to) return at;
  return int(std::floor((at + 0.5) * to / from));
}
}  // namespace

// Where the picture is shown with its pixels repeated (the last row or column
// perhaps cut), a window pixel shows the design pixel its block belongs to.
int ClientArea::Repeats() const {
  const Presentation shown = PresentationFor(DesignWidth, DesignHeight, WindowWidth, WindowHeight);
  return shown.How == Presentation::Repeated ? shown.Factor : 0;
}

std::pair<int, int> ClientArea::ToDesign(int x, int y) const {
  if (const int k = Repeats()) return {int(std::floor(double(x) / k)), int(std::floor(double(y) / k))};
  return {MapPoint(x, WindowWidth, DesignWidth), MapPoint(y, WindowHeight, DesignHeight)};
}

std::pair<int, int> ClientArea::ToWindow(int x, int y) const {
  if (const int k = Repeats()) return {x * k + k / 2, y * k + k / 2};
  return {MapPoint(x, DesignWidth, WindowWidth), MapPoint(y, DesignHeight, WindowHeight)};
}

}  // namespace tyrdysh
