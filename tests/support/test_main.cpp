// The main of every test program: each test starts from a fresh model, so
// that a test passes or fails by the code it names and not by the order the
// tests ran in (the programs are run whole, shuffled and repeated).

#include "tests/support/fresh_model.h"

#include <gtest/gtest.h>

namespace {

class FreshModelPerTest : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { testsupport::FreshModel(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshModelPerTest);
  return RUN_ALL_TESTS();
}
