/*
 * Runs GetOptions over built argument lists and option files. It checks the global ServerParam,
 * ClientParam, FieldParam and Perceptron values left behind, what is written to the error stream,
 * and the first refused value reported by OptionRefusal. The fixture restores the compiled-in
 * defaults and makes a fresh directory for each test, and table-driven cases call SetUp again
 * themselves because every setting is process-wide. Together the tests fix these rules: files are
 * applied before the command line, switches read on/off words, numbers must parse whole and stay
 * in range, text is cut to capacity with a warning, and parsing derives file names without
 * creating any file.
 */
#include "runtime/get_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "protocol/perceptron.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/my_error.h"
#include "runtime/server_param.h"

namespace {

// Every test starts from the compiled-in parameters and writes its option
// files into a directory of its own.
class Options : public ::testing::Test {
 protected:
  // Each case loop calls this again, so every case starts from defaults and an empty directory.
  // The directory name holds the process id and the test name, so runs in parallel do not share
  // files.
  void SetUp() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    FieldParam::RestoreDefaults();
    // The team name lives in Perceptron, so it is cleared here along with the three parameter
    // sets.
    Perceptron::MyTeamName[0] = '\0';
    Perceptron::MyTeamNameLen = 0;
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("options_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  // TearDown calls SetUp to leave defaults in place for the next test; SetUp also recreates the
  // directory, which is why it is removed a second time.
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    SetUp();
    std::filesystem::remove_all(dir_);
  }

  // An earlier file with the same name is overwritten, and most cases reuse the name "opts".
  std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    FILE* fp = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), fp);
    std::fclose(fp);
    return path;
  }

  // A program name goes first, as in a real argv. The argv pointers point into args, which stays
  // alive for the whole GetOptions call.
  static void run(std::vector<std::string> args) {
    args.insert(args.begin(), "player");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    GetOptions(static_cast<int>(argv.size()), argv.data());
  }

  std::filesystem::path dir_;
};

// With UNum 7 and team Alpha, the application name and the log, mat and rec paths are all built
// from the team name and the number.
TEST_F(Options, TeamAndNumberFillDefaultsAndDerivations) {
  run({"-player_7_attackness", "0.55", "-player_7_leftness", "0.3", "-player_7_aggressiveness",
       "0.7", "-player_7_creativeness", "0.8", "-team_name", "Alpha", "-UNum", "7"});

  EXPECT_EQ(ClientParam::Number, 7);
  EXPECT_STREQ(Perceptron::MyTeamName, "Alpha");
  EXPECT_EQ(Perceptron::MyTeamNameLen, 5);
  EXPECT_FALSE(ClientParam::goalie);
  EXPECT_STREQ(ClientParam::appname, "Alpha-No.7");
  EXPECT_STREQ(ClientParam::logfile, "logfiles//Alpha_log_7");
  EXPECT_STREQ(ClientParam::matfile, "logfiles//Alpha_mat_7");
  EXPECT_STREQ(ClientParam::recfile, "logfiles//Alpha_rec_7");
  EXPECT_FLOAT_EQ(ClientParam::attackness, 0.55f);
  EXPECT_FLOAT_EQ(ClientParam::leftness, 0.3f);
  EXPECT_FLOAT_EQ(ClientParam::aggressiveness, 0.7f);
  EXPECT_FLOAT_EQ(ClientParam::creativeness, 0.8f);

  // Derived values follow from the defaults. pitch_diameter matches the diagonal of the 105 by 68
  // pitch whose halves are checked below: sqrt(105² + 68²) ≈ 125.1. ball_decay_ln equals ln 0.94 ≈
  // -0.0619, where 0.94 is the default ball decay checked in a later test.
  EXPECT_EQ(ServerParam::half_time, 3000);
  EXPECT_FLOAT_EQ(ServerParam::kickable_area, 1.085f);
  EXPECT_FLOAT_EQ(ClientParam::control_margin, 1.235f);
  EXPECT_FLOAT_EQ(ClientParam::turnball_radius_threshold, 0.505f);
  EXPECT_NEAR(ClientParam::safecatch_width, 1.476f, 0.001f);
  EXPECT_NEAR(ServerParam::pitch_diameter, 125.1f, 0.01f);
  EXPECT_FLOAT_EQ(ServerParam::semi_pitch_length, 52.5f);
  EXPECT_FLOAT_EQ(ServerParam::semi_pitch_width, 34.0f);
  EXPECT_FLOAT_EQ(ServerParam::midfieldline, 25.2f);
  EXPECT_FLOAT_EQ(ServerParam::backfieldline, -14.9625f);
  EXPECT_NEAR(ServerParam::left_wing, -12.002f, 1e-4f);
  EXPECT_NEAR(ServerParam::right_wing, 12.002f, 1e-4f);
  EXPECT_NEAR(ServerParam::ball_decay_ln, -0.0618754f, 1e-6f);

  // Untouched options keep their compiled-in defaults.
  EXPECT_STREQ(ServerParam::host, "localhost");
  EXPECT_EQ(ServerParam::port, 6000);
  EXPECT_STREQ(ClientParam::TK_tackle_succ_rate, "tracklesuccrateweights");
  EXPECT_STREQ(ClientParam::KickOA_weightfile_A, "");
  EXPECT_EQ(FieldParam::FP_goalie_number, 1);
  EXPECT_FLOAT_EQ(ClientParam::shoot_avoidgoalie, 1.0f);
  EXPECT_FLOAT_EQ(ClientParam::division, 7.5f);
  EXPECT_TRUE(ServerParam::use_offside);
  EXPECT_TRUE(ServerParam::text_logging);
}

TEST_F(Options, SwitchesAndFlags) {
  struct Case {
    std::vector<std::string> args;
    bool goalie;
    bool use_repository;
    const char* what;
  };
  // -goalie takes an optional value: on its own, or followed by another option, it is on, and
  // "off" turns it off. A player whose number equals the goalie number (default 1) is goalie all
  // the same. On the command line only "on" counts as true for use_repository.
  const Case cases[] = {
      {{"-UNum", "5", "-goalie"}, true, false, "goalie as the last argument"},
      {{"-goalie", "-UNum", "5"}, true, false, "goalie followed by another option"},
      {{"-goalie", "off", "-UNum", "5"}, false, false, "goalie off"},
      {{"-goalie", "off", "-UNum", "1"}, true, false, "off, but the number is the goalie's"},
      {{"-UNum", "3", "-goalie_number", "3"}, true, false, "another goalie number"},
      {{"-use_repository", "yes"}, false, false, "only on is true on the command line"},
      {{"-use_repository", "on"}, false, true, "on"},
      {{"-use_repository"}, false, true, "a switch without a value"},
  };
  for (const Case& c : cases) {
    // The parameters are global, so each case resets them before it runs.
    SetUp();
    run(c.args);
    EXPECT_EQ(ClientParam::goalie, c.goalie) << c.what;
    EXPECT_EQ(ClientParam::use_repository, c.use_repository) << c.what;
  }
}

TEST_F(Options, FilesAreReadFirstAndTheCommandLineWins) {
  // The file skips comment lines, empty lines and lines of blanks only. A name and its value may
  // be separated by a colon or by spaces. The file's team name and log dir also feed the log file
  // name, and "yes" counts as on in a file.
  const std::string file = writeFile(
      "opts", "# UNum 2\nUNum : 5\n\n  \nuse_repository yes\nlog_dir : somewhere\nteam_name Beta\n");
  run({"-file", file});
  EXPECT_EQ(ClientParam::Number, 5);
  EXPECT_TRUE(ClientParam::use_repository) << "yes is true in a file";
  EXPECT_STREQ(ClientParam::logfile, "somewhere/Beta_log_5");

  SetUp();
  const std::string again = writeFile("opts", "UNum : 5\n");
  // The command line's UNum 9 beats the file's 5 even though -file comes after it, so files are
  // applied before the command line whatever their position.
  run({"-UNum", "9", "-file", again});
  EXPECT_EQ(ClientParam::Number, 9);

  SetUp();
  // -reconnect 4 sets both IP_reconnect and the uniform number, overriding the earlier UNum 3.
  run({"-UNum", "3", "-reconnect", "4"});
  EXPECT_EQ(ClientParam::Number, 4);
  EXPECT_EQ(ServerParam::IP_reconnect, 4);
}

// What the options ignore is said on the error stream, one line each; the
// player starts all the same.
TEST_F(Options, WhatIsIgnoredIsSaidOnTheErrorStream) {
  const std::string missing = (dir_ / "nothing_here").string();
  const std::string folder = dir_.string();
  const std::string file = (dir_ / "opts").string();
  struct Case {
    std::vector<std::string> args;
    std::string said;  // the whole error stream
    const char* what;
  };
  const Case cases[] = {
      {{"-file", missing, "-UNum", "6"},
       "options: open " + missing + " fail: No such file or directory (the option file is skipped)\n",
       "missing option file"},
      {{"-file", folder, "-UNum", "6"},
       "options: open " + folder + " fail: it is a folder, not an option file (skipped)\n",
       "a folder as the option file"},
      {{"-UNum", "6", "-no_such_option", "1"},
       "options: unknown option -no_such_option (ignored)\noptions: '1' is no option (ignored)\n",
       "unknown name on the command line, and its value"},
      {{"-file", file, "-UNum", "6"},
       "options: unknown option colour in " + file + " (ignored)\n"
       "options: option goalie in " + file + " takes on or off: 'true' is read as off\n",
       "unknown name and an unknown switch word in a file"},
      {{"-UNum", "6", "-goalie", "banana"},
       "options: option -goalie takes on or off: 'banana' is read as off\n", "unknown switch word"},
      {{"-UNum", "6", "-goalie", "off", "-realtime", "on", "-trace_cycles"}, "", "nothing ignored"},
  };
  // Every case writes the same file, holding an unknown name, an unknown switch word and two known
  // lines. Only the cases that pass -file read it. Every case must still end with Number 6, goalie
  // off and no refusal, so ignored items never stop parsing.
  for (const Case& c : cases) {
    SetUp();
    writeFile("opts", "colour blue\ngoalie true\nuse_repository yes\nrealtime 0\n");
    ::testing::internal::CaptureStderr();
    run(c.args);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said) << c.what;
    EXPECT_EQ(ClientParam::Number, 6) << c.what;
    EXPECT_FALSE(ClientParam::goalie) << c.what;
    EXPECT_STREQ(OptionRefusal(), "") << c.what;
  }
}

// In an option file a switch is on when its word begins with "on", "yes" or
// "1" (so "1", "yes" and "on" hold as they always have); a word other than
// the known six is warned of as what it was read as.
TEST_F(Options, SwitchWordsInFilesAreWarnedOfAsTheyAreRead) {
  struct Case {
    const char* word;
    bool on;
    const char* read_as;  // empty: a known word, no warning
  };
  // A word that begins with on, yes or 1 reads as on, so "only", "10" and "yesterday" are on. Any
  // other word is off, and the match is case-sensitive, so "On" and "true" are off. Only the six
  // exact words pass without a warning.
  const Case cases[] = {
      {"on", true, ""},      {"yes", true, ""},     {"1", true, ""},
      {"off", false, ""},    {"no", false, ""},     {"0", false, ""},
      {"only", true, "on"},  {"10", true, "on"},    {"yesterday", true, "on"},
      {"true", false, "off"}, {"On", false, "off"}, {"-", false, "off"},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::string file = writeFile("opts", std::string("use_repository ") + c.word + "\n");
    ::testing::internal::CaptureStderr();
    run({"-file", file});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ClientParam::use_repository, c.on) << c.word;
    // The expected warning names the option without a dash, gives the file path and says what the
    // word was read as.
    const std::string warning = c.read_as[0] == '\0'
                                    ? ""
                                    : "options: option use_repository in " + file +
                                          " takes on or off: '" + c.word + "' is read as " +
                                          c.read_as + "\n";
    EXPECT_EQ(said, warning) << c.word;
  }
}

// The cycle trace is an option like any other switch: on the command line
// alone or with a word, and in option files.
TEST_F(Options, TheCycleTraceIsASwitch) {
  struct Case {
    std::vector<std::string> args;
    std::string file;  // the option file's text, empty: none
    bool on;
  };
  // The last case shows the command line's off beating the file's on.
  const Case cases[] = {
      {{"-trace_cycles"}, "", true},
      {{"-trace_cycles", "on"}, "", true},
      {{"-trace_cycles", "off"}, "", false},
      {{}, "", false},
      {{}, "trace_cycles on\n", true},
      {{"-trace_cycles", "off"}, "trace_cycles on\n", false},
  };
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::string> args = c.args;
    // The -file option is appended after the case's arguments; the order does not change which
    // source wins.
    if (!c.file.empty()) {
      args.push_back("-file");
      args.push_back(writeFile("opts", c.file));
    }
    ::testing::internal::CaptureStderr();
    run(args);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ClientParam::trace_cycles, c.on) << ::testing::PrintToString(args);
  }
}

TEST_F(Options, LongLinesAreReadWhole) {
  // Each line puts an item right where a reader of 99-character pieces would
  // start a new piece; read whole, the tails set nothing.
  std::string comment(1, '#');
  // "#" followed by 98 x's is 99 characters, so a reader of 99-character pieces would start a
  // fresh piece at "UNum 5". Read whole, that text stays part of the comment.
  comment.append(98, 'x').append("UNum 5\n");
  // "pas_file " plus 90 p's is also 99 characters. Read whole, the value is the word running up to
  // the next blank, 90 p's followed by "UNum", and the trailing 8 sets nothing.
  const std::string value = "pas_file " + std::string(90, 'p') + "UNum 8\n";
  run({"-file", writeFile("opts", comment + value)});
  // Neither tail is read as a UNum option, so the number stays at its default of 0.
  EXPECT_EQ(ClientParam::Number, 0);
  EXPECT_EQ(std::string(ClientParam::pasfile), std::string(90, 'p') + "UNum");
}

TEST_F(Options, StringsAreCutToTheirCapacity) {
  run({"-team_name", std::string(40, 'T'), "-host", std::string(30, 'h'), "-log_dir",
       std::string(150, 'd')});
  // Each text keeps one character fewer than its capacity, 29, 19 and 99. logfile, built from the
  // 99-character dir plus the team name and number, is also cut to 99.
  EXPECT_EQ(std::string(Perceptron::MyTeamName), std::string(29, 'T'));
  EXPECT_EQ(std::string(ServerParam::host), std::string(19, 'h'));
  EXPECT_EQ(std::string(ClientParam::logdir), std::string(99, 'd'));
  EXPECT_EQ(std::strlen(ClientParam::logfile), 99u);
}

// Role values and the goalkeeper-failure weight mean 0 to 1: a value far
// outside (or just outside) is refused, on the command line and in files,
// as the other numeric options refuse theirs; the role keeps its value.
TEST_F(Options, RoleValuesOutsideZeroToOneAreRefused) {
  const std::string file = (dir_ / "opts").string();
  struct Case {
    std::vector<std::string> args;
    const char* file_text;
    std::string refusal;  // empty: taken
  };
  // The bounds are inclusive: the last case takes exactly 1 and 0. A value refused in a file names
  // both the option, without a dash, and the file.
  const Case cases[] = {
      {{"-player_2_attackness", "1e30"}, "", "option -player_2_attackness refuses the value '1e30'"},
      {{"-player_2_leftness", "-0.1"}, "", "option -player_2_leftness refuses the value '-0.1'"},
      {{"-player_2_aggressiveness", "1.5"}, "",
       "option -player_2_aggressiveness refuses the value '1.5'"},
      {{"-player_2_creativeness", "-1e30"}, "",
       "option -player_2_creativeness refuses the value '-1e30'"},
      {{"-shoot_avoidgoalie", "1e30"}, "", "option -shoot_avoidgoalie refuses the value '1e30'"},
      {{"-file", file}, "player_2_attackness 1e30\n",
       "option player_2_attackness in " + file + " refuses the value '1e30'"},
      {{"-player_2_attackness", "1", "-player_2_leftness", "0"}, "", ""},
  };
  for (const Case& c : cases) {
    SetUp();
    writeFile("opts", c.file_text);
    std::vector<std::string> args = c.args;
    // UNum 2 is appended so that the options named for player 2 are the ones this player takes.
    args.insert(args.end(), {"-UNum", "2"});
    run(args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(OptionRefusal(), c.refusal);
    const bool taken = c.refusal.empty();
    // Only attackness is ever given a valid value, in the last case. The other roles stay at their
    // default of 0 and shoot_avoidgoalie stays at 1, including after a refusal.
    EXPECT_FLOAT_EQ(ClientParam::attackness, taken ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(ClientParam::leftness, 0.0f);
    EXPECT_FLOAT_EQ(ClientParam::aggressiveness, 0.0f);
    EXPECT_FLOAT_EQ(ClientParam::creativeness, 0.0f);
    EXPECT_FLOAT_EQ(ClientParam::shoot_avoidgoalie, 1.0f);
  }
}

// A text value longer than its option holds is still cut to it, and the
// cut is warned of with the length given, so that a host or file name that
// fails later is not taken for the one given.
TEST_F(Options, TextValuesCutToTheirOptionAreWarnedOf) {
  const std::string file = (dir_ / "opts").string();
  struct Case {
    std::vector<std::string> args;
    std::string file_text;
    std::string warning;  // empty: none
  };
  // The warning shows at most 40 characters of the given value followed by "...", while a
  // 30-character value is shown whole. A quoted file value is counted without its quotes, 150
  // characters. Values exactly at capacity, 19 and 29, bring no warning.
  const Case cases[] = {
      {{"-host", std::string(300, 'h')}, "",
       "options: option -host keeps the first 19 of the 300 characters given ('" +
           std::string(40, 'h') + "...')\n"},
      {{"-file", file}, "log_dir \"" + std::string(150, 'd') + "\"\n",
       "options: option log_dir in " + file + " keeps the first 99 of the 150 characters given ('" +
           std::string(40, 'd') + "...')\n"},
      {{"-team_name", std::string(30, 'T')}, "",
       "options: option -team_name keeps the first 29 of the 30 characters given ('" +
           std::string(30, 'T') + "')\n"},
      {{"-host", std::string(19, 'h'), "-team_name", std::string(29, 'T')}, "", ""},
  };
  for (const Case& c : cases) {
    SetUp();
    writeFile("opts", c.file_text);
    ::testing::internal::CaptureStderr();
    run(c.args);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.warning);
    EXPECT_STREQ(OptionRefusal(), "");
  }
}

TEST_F(Options, RefusedValuesKeepThePreviousOne) {
  struct Case {
    std::vector<std::string> args;
    const char* what;
  };
  // Each case offers one bad value. All the defaults are then checked, so a refused value must
  // leave every parameter unchanged, not only its own.
  const Case cases[] = {
      {{"-simulator_step", "0"}, "no cycle length"},
      {{"-simulator_step", "-100"}, "negative cycle length"},
      {{"-player_decay", "1"}, "players that never slow down"},
      {{"-player_decay", "0"}, "players that stop at once: the ball's error divides by it"},
      {{"-send_step", "2000000000"}, "a wide view's doubled sight interval past the int range"},
      {{"-send_step", "0"}, "no sight interval"},
      {{"-ball_decay", "1"}, "a ball that never slows down"},
      {{"-kickable_margin", "0"}, "no kickable margin"},
      {{"-player_speed_max", "0"}, "players that cannot run"},
      {{"-say_msg_size", "20"}, "more than the say buffer holds"},
      {{"-player_types", "40"}, "more types than the model holds"},
      {{"-UNum", "12"}, "no such uniform number"},
      {{"-UNum", "-1"}, "negative uniform number"},
      {{"-reconnect", "12"}, "reconnect to no such number"},
      {{"-goalie_number", "0"}, "goalie without a number"},
      {{"-UNum", "99999999999"}, "a number past the int range"},
  };
  for (const Case& c : cases) {
    SetUp();
    run(c.args);
    EXPECT_EQ(ServerParam::half_time, 3000) << c.what;
    EXPECT_FLOAT_EQ(ServerParam::player_decay, 0.4f) << c.what;
    EXPECT_EQ(ServerParam::send_step, 150) << c.what;
    EXPECT_FLOAT_EQ(ServerParam::ball_decay, 0.94f) << c.what;
    EXPECT_FLOAT_EQ(ServerParam::kickable_margin, 0.7f) << c.what;
    EXPECT_FLOAT_EQ(ServerParam::player_speed_max, 1.0f) << c.what;
    EXPECT_EQ(ServerParam::say_msg_size, 10) << c.what;
    EXPECT_EQ(ServerParam::player_types, 7) << c.what;
    EXPECT_EQ(ClientParam::Number, 0) << c.what;
    EXPECT_EQ(FieldParam::FP_goalie_number, 1) << c.what;
  }
}

// A value the options refuse keeps the player from starting; the first one
// is named, with where it came from.
TEST_F(Options, TheFirstRefusedValueIsNamed) {
  const std::string file = (dir_ / "opts").string();
  struct Case {
    std::vector<std::string> args;
    std::string refusal;  // empty: every value taken
    const char* what;
  };
  const Case cases[] = {
      {{"-UNum", "12", "-port", "70000"}, "option -UNum refuses the value '12'", "out of range"},
      {{"-UNum", "99999999999"}, "option -UNum refuses the value '99999999999'", "past int"},
      {{"-team_name", "A", "-port"}, "option -port needs a value", "value missing at the end"},
      {{"-simulator_step", "0"}, "option -simulator_step refuses the value '0'", "would divide"},
      {{"-file", file}, "option goalie_number in " + file + " refuses the value '0'", "in a file"},
      {{"-UNum", std::string(60, '9')},
       "option -UNum refuses the value '" + std::string(40, '9') + "'", "shown cut"},
      {{"-UNum", "99\x01\n"}, "option -UNum refuses the value '99?" "?'", "shown on one line"},
      {{"-UNum", "abc", "-half_time", "120x"}, "option -UNum refuses the value 'abc'",
       "no number"},
      {{"-silence_limit", "0"}, "option -silence_limit refuses the value '0'", "no silence at all"},
      {{"-no_such_option", "1", "-realtime", "off"}, "", "unknown names are skipped"},
  };
  for (const Case& c : cases) {
    SetUp();
    // The file is written for every case, but only the -file case reads it.
    writeFile("opts", "UNum 5\ngoalie_number 0\nport x\n");
    run(c.args);
    EXPECT_EQ(OptionRefusal(), c.refusal) << c.what;
  }
}

TEST_F(Options, RealTimeSchedulingIsOnUnlessSwitchedOff) {
  struct Case { std::vector<std::string> args; bool realtime; const char* what; };
  const std::string file = (dir_ / "opts").string();
  // Real-time is on by default. The file's off takes effect unless the command line switches it
  // back on.
  const Case cases[] = {
      {{}, true, "default"},
      {{"-realtime", "off"}, false, "off on the command line"},
      {{"-realtime"}, true, "the switch alone"},
      {{"-file", file}, false, "off in a file"},
      {{"-file", file, "-realtime", "on"}, true, "the command line wins"},
  };
  for (const Case& c : cases) {
    SetUp();
    writeFile("opts", "realtime off\n");
    run(c.args);
    EXPECT_EQ(ClientParam::realtime, c.realtime) << c.what;
  }
}

TEST_F(Options, KickTraceIsOffUnlessAsked) {
  // run is called twice without SetUp in between, so the second call starts from what the first
  // one left.
  run({});
  EXPECT_FALSE(ClientParam::kick_trace);
  EXPECT_STREQ(ClientParam::kick_trace_dir, "");
  run({"-kick_trace", "on", "-kick_trace_dir", "out/match"});
  EXPECT_TRUE(ClientParam::kick_trace);
  EXPECT_STREQ(ClientParam::kick_trace_dir, "out/match");
}

// A value that is not a number as a whole is refused where a number is
// needed, on the command line and in files; the target keeps its value.
TEST_F(Options, ValuesThatAreNoWholeNumberAreRefused) {
  const std::string file = (dir_ / "opts").string();
  struct Case {
    std::vector<std::string> args;
    const char* file_text;
    std::string refusal;
  };
  // A number must use the whole token: "1e10" is refused for the integer port, and "120x" and
  // "0.1.2" have text left over. Each case checks that port, Number, half_time and ball_size all
  // keep their defaults.
  const Case cases[] = {
      {{"-port", "1e10"}, "", "option -port refuses the value '1e10'"},
      {{"-UNum", "abc"}, "", "option -UNum refuses the value 'abc'"},
      {{"-half_time", "120x"}, "", "option -half_time refuses the value '120x'"},
      {{"-ball_size", "0.1.2"}, "", "option -ball_size refuses the value '0.1.2'"},
      {{"-file", file}, "port 6001x\n", "option port in " + file + " refuses the value '6001x'"},
  };
  for (const Case& c : cases) {
    SetUp();
    writeFile("opts", c.file_text);
    run(c.args);
    EXPECT_EQ(OptionRefusal(), c.refusal);
    EXPECT_EQ(ServerParam::port, 6000) << c.refusal;
    EXPECT_EQ(ClientParam::Number, 0) << c.refusal;
    EXPECT_EQ(ServerParam::half_time, 3000) << c.refusal;
    EXPECT_FLOAT_EQ(ServerParam::ball_size, 0.085f) << c.refusal;
  }
  // Numbers as they stand, and a note after a number in a file, are read.
  SetUp();
  // After the refusal cases, a note after "#" that follows a number in a file is skipped, "1e-1"
  // is accepted for a float, and silence_limit takes 10.
  writeFile("opts", "port 6001 # the test server\n");
  run({"-file", file, "-UNum", "7", "-ball_size", "1e-1", "-silence_limit", "10"});
  EXPECT_STREQ(OptionRefusal(), "");
  EXPECT_EQ(ServerParam::port, 6001);
  EXPECT_EQ(ClientParam::Number, 7);
  EXPECT_FLOAT_EQ(ServerParam::ball_size, 0.1f);
  EXPECT_FLOAT_EQ(ClientParam::silence_limit, 10.0f);
}

TEST_F(Options, TeamNameNeverBecomesAPathSeparator) {
  // Both "/" and "\" in the team name become "_" in the log file name, while MyTeamName keeps the
  // text as it was given.
  run({"-team_name", "../up/and\\away", "-UNum", "2", "-log_dir", "logs"});
  EXPECT_STREQ(ClientParam::logfile, "logs/.._up_and_away_log_2");
  EXPECT_STREQ(Perceptron::MyTeamName, "../up/and\\away") << "the name itself stays";
}

TEST_F(Options, ParsingWritesNoFile) {
  const std::string logs = (dir_ / "logs").string();
  // Parsing only computes the file names; it creates neither the log dir nor any file in the test
  // directory.
  run({"-log_dir", logs, "-team_name", "Alpha", "-UNum", "7"});
  EXPECT_FALSE(std::filesystem::exists(logs));
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(Options, ErrorSinkIsSilentUnlessAsked) {
  ::testing::internal::CaptureStderr();
  // Before -show_errors, my_error prints nothing. After it, the formatted message is printed
  // followed by a newline.
  my_error("Wrong Host %s!", "nowhere");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  run({"-show_errors"});
  ::testing::internal::CaptureStderr();
  my_error("Wrong Host %s!", "nowhere");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Wrong Host nowhere!\n");
}

}  // namespace
