// How a picture in design pixels is shown at the window's size.
#include "frame_presenter.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace tyrdysh {
namespace {

TEST(FramePresenterTest, PresentationForEachWindowSize) {
  using P = Presentation;
  for (const auto& [design, shown, expected] : std::vector<std::tuple<std::pair<int, int>, std::pair<int, int>, P>>{
           {{451, 340}, {451, 340}, {P::AsDrawn, 1}},
           {{451, 340}, {902, 680}, {P::Repeated, 2}},
           {{451, 340}, {1353, 1020}, {P::Repeated, 3}},
           {{451, 340}, {676, 510}, {P::SharpBilinear, 2}},     // 150 %
           {{451, 340}, {563, 425}, {P::SharpBilinear, 2}},     // 125 %
           {{451, 340}, {1127, 850}, {P::SharpBilinear, 3}},    // 250 %
           {{452, 340}, {903, 680}, {P::Repeated, 2}},          // a pixel short of 200 %: a column cut
           {{451, 338}, {902, 675}, {P::Repeated, 2}},          // the minimum at 200 %: a row cut
           {{451, 338}, {1352, 1012}, {P::Repeated, 3}},        // two pixels short of 300 %
           {{451, 340}, {902, 681}, {P::SharpBilinear, 3}},     // the two axes apart
           {{640, 480}, {320, 240}, {P::SharpBilinear, 1}},     // smaller: reduced alone
           {{0, 0}, {451, 340}, {P::AsDrawn, 1}}}) {            // no size of its own
    EXPECT_EQ(PresentationFor(design.first, design.second, shown.first, shown.second), expected)
        << design.first << "x" << design.second << " in " << shown.first << "x" << shown.second;
  }
}

}  // namespace
}  // namespace tyrdysh
