#include "quit_requests.h"

#include <gtest/gtest.h>

namespace tyrdysh {
namespace {

using Answer = QuitRequests::Answer;

// A signal before the loop watches ends the program at once: nothing would
// see the request. The first after asks the loop, which leaves full screen as
// it ends; a second while it is still ending (hung, say) ends it at once.
TEST(QuitRequestsTest, TheFirstSignalOnceTheLoopWatchesAsksItAndAnyOtherEndsAtOnce) {
  QuitRequests early;
  EXPECT_EQ(early.Requested(), Answer::EndAtOnce);
  EXPECT_FALSE(early.Pending());

  QuitRequests quit;
  quit.LoopWatches();
  EXPECT_FALSE(quit.Pending());
  EXPECT_EQ(quit.Requested(), Answer::AskLoopToQuit);
  EXPECT_TRUE(quit.Pending());
  EXPECT_EQ(quit.Requested(), Answer::EndAtOnce);
  EXPECT_TRUE(quit.Pending());
}

}  // namespace
}  // namespace tyrdysh
