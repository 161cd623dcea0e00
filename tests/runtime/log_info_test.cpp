/*
 * Checks how a LogInfo writes lines to a file: each line opens with the player and cycle and the
 * channel's label, and nothing is written for a channel that is off or out of range, a cycle out
 * of range, or a paused log. Text is never read as a format, long texts and labels are cut, a
 * LogData writes lines without the header, and the program's own logs stay closed. Each log lives
 * in an inner block, so the file is read only after the log is destroyed.
 */
#include "runtime/log_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/log.h"
#include "runtime/log_data.h"
#include "tests/support/test_paths.h"

namespace {

class LogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep paths apart between tests and runs, and any old file
    // is removed first.
    path_ = (std::filesystem::path(::testing::TempDir()) /
             ("log_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
    std::filesystem::remove(path_);
  }
  void TearDown() override { std::filesystem::remove(path_); }

  // A log on path_ with channel 3 labelled kick, player 7, cycle 120.
  std::unique_ptr<LogInfo> openLog() {
    auto log = std::make_unique<LogInfo>(Log::kMaxLogCount);
    EXPECT_TRUE(log->AssociateFile(path_.c_str()));
    log->SetLogOn(3);
    log->SetLabel(3, "kick");
    log->SetID(7);
    log->SetTime(120);
    return log;
  }

  std::string path_;
};

TEST_F(LogFile, LineCarriesPlayerCycleAndLabel) {
  {
    auto log = openLog();
    log->LogAction(3, "ball at %.1f", 1.5);
    log->SetLogOn(0);
    log->LogAction("no label");
  }
  EXPECT_EQ(testsupport::ReadFile(path_), "(p7,t120)[kick]ball at 1.5\n(p7,t120)no label\n");
}

TEST_F(LogFile, WritesOnlyWhatMayBeLogged) {
  struct Case {
    int channel;
    bool switch_on;
    int time;
    bool paused;
    const char* what;
  };
  const Case cases[] = {
      {4, false, 120, false, "channel off"},
      {64, true, 120, false, "channel past the last"},
      {-1, true, 120, false, "negative channel"},
      {3, true, 15000, false, "cycle past the valid span"},
      {3, true, -1, false, "cycle before the valid span"},
      {3, true, 120, true, "paused"},
  };
  // Each case starts from a fresh log and expects an empty file, which is then removed for the
  // next case.
  for (const Case& c : cases) {
    {
      auto log = openLog();
      if (c.switch_on) log->SetLogOn(c.channel);
      log->SetTime(c.time);
      log->PauseLog(c.paused);
      log->LogAction(c.channel, "text");
    }
    EXPECT_EQ(testsupport::ReadFile(path_), "") << c.what;
    std::filesystem::remove(path_);
  }
}

TEST_F(LogFile, TextIsNeverAFormat) {
  {
    auto log = openLog();
    // The percent signs reach the file as they stand, whether passed as an argument or given to
    // LogCore as the whole text.
    log->LogAction(3, "%s", "100% %s %n");
    log->LogCore(3, "%d%n");
  }
  EXPECT_EQ(testsupport::ReadFile(path_), "(p7,t120)[kick]100% %s %n\n(p7,t120)[kick]%d%n\n");
}

TEST_F(LogFile, LongTextsAndLabelsAreCut) {
  const std::string huge(3 * LogInfo::kBufferSize, 'z');
  {
    auto log = openLog();
    log->SetLabel(3, "a-label-longer-than-fifteen");
    log->LogCore(3, huge.c_str());
    log->LogAction(3, "%s", huge.c_str());
  }
  const std::string text = testsupport::ReadFile(path_);
  // The label is cut to its first 15 characters.
  const std::string header = "(p7,t120)[a-label-longer-]";
  ASSERT_EQ(text.compare(0, header.size(), header), 0);
  // Two lines from texts three buffers long come to less than two buffers, so each text is cut
  // well short.
  EXPECT_LT(text.size(), 2u * LogInfo::kBufferSize);
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(LogFile, LinesWithoutHeader) {
  {
    LogData log(Log::kMaxLogCount);
    ASSERT_TRUE(log.AssociateFile(path_.c_str()));
    log.SetLogOn(0);
    log.LogAction("plain %d", 1);
  }
  EXPECT_EQ(testsupport::ReadFile(path_), "plain 1\n");
}

TEST(ProgramLogs, NoneCanWrite) {
  for (LogInfo* log : {&Log::rec, &Log::recmsg, &Log::logmat}) {
    for (int channel = 0; channel < LogInfo::kChannels; ++channel) {
      EXPECT_FALSE(log->CanLog(channel));
    }
    EXPECT_EQ(log->fp, nullptr);
  }
}

}  // namespace
