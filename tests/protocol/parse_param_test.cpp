/*
 * Feeds the parameter parsers recorded server start-up messages and hand-made variants, and checks
 * what lands in the global ServerParam, ClientParam and world-model player types. The fixture
 * restores every default in SetUp and again in TearDown, because each parse writes shared global
 * state. Messages pass through helpers that strip the message name, since the parser expects only
 * the text after it. The start-up order of server, then player parameters, then player types
 * matters: the player parameters announce how many type ids the later player_type messages may
 * fill. Refused values leave the previous or default value in place while the rest of the message
 * is still read.
 */
#include "protocol/parse_param_v8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "tests/support/test_paths.h"
#include "worldmodel/wm.h"

namespace {

// The recorded messages of one kind, in arrival order, without the
// recording's time and receiver columns.
std::vector<std::string> recorded(const std::string& file, const std::string& head) {
  // DataPath locates the recording among the test data; a missing file just yields no messages,
  // and the callers' at(0) then throws.
  std::ifstream in(testsupport::DataPath("server-messages/" + file));
  std::vector<std::string> messages;
  std::string line;
  while (std::getline(in, line)) {
    // The message begins at the first " (" of the line; a line without one holds no message and is
    // skipped.
    const std::size_t at = line.find(" (");
    if (at == std::string::npos) continue;
    const std::string message = line.substr(at + 1);
    // Prefix match on the message head, so "(player_type" collects every player type message in
    // arrival order.
    if (message.compare(0, head.size(), head) == 0) messages.push_back(message);
  }
  return messages;
}

const std::string kStartup = "v9.45-player-startup.txt";

// The parser receives the text after the message's name, as the dispatch
// hands it over.
class ParamMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    // Each store a type change can write is reset: the type table, every team-mate's and the
    // agent's own PlayerType part, and NULLPLAYER, where changes for unknown numbers end up in
    // these tests.
    for (PlayerType& type : wm::playertypes) type = PlayerType();
    for (Player& player : wm::MyTeam) static_cast<PlayerType&>(player) = PlayerType();
    static_cast<PlayerType&>(wm::Self) = PlayerType();
    static_cast<PlayerType&>(wm::NULLPLAYER) = PlayerType();
    // Uniform number 5 makes "(change_player_type 5 4)" address wm::Self.
    Agent::MyNumber = 5;
  }
  void TearDown() override {
    // Restoring through SetUp keeps one list of resets, so no test's values leak into the next.
    SetUp();
    Agent::MyNumber = -1;
  }

  // Offsets skip the message name: "(server_param" and "(player_param" are 13 characters,
  // "(player_type" 12, and 20 skips "(change_player_type" plus its blank, so the truncated case
  // "(change_player_type " leaves an empty string.
  void serverParams(const std::string& m) { parser_.Parse_ServerParams(m.c_str() + 13); }
  void playerParams(const std::string& m) { parser_.Parse_PlayerParams(m.c_str() + 13); }
  void playerType(const std::string& m) { parser_.Parse_PlayerTypes(m.c_str() + 12); }
  void typeChange(const std::string& m) { parser_.Parse_PlayerTypeChange(m.c_str() + 20); }

  // The start-up messages in the order the server sends them.
  void startUp() {
    // Player parameters come before the types because they raise the count of accepted type ids
    // from 7 to 18.
    serverParams(recorded(kStartup, "(server_param").at(0));
    playerParams(recorded(kStartup, "(player_param").at(0));
    for (const std::string& m : recorded(kStartup, "(player_type")) playerType(m);
  }

  ParseParamV8 parser_;
};

TEST_F(ParamMessages, RecordedServerParametersUpdateByName) {
  serverParams(recorded(kStartup, "(server_param").at(0));
  EXPECT_FLOAT_EQ(ServerParam::stamina_max, 8000);
  EXPECT_FLOAT_EQ(ServerParam::min_power, -100);
  EXPECT_FLOAT_EQ(ServerParam::ball_speed_max, 3);
  EXPECT_FLOAT_EQ(ServerParam::catch_area_l, 1.2f);
  EXPECT_FLOAT_EQ(ServerParam::recover_min, 0.5f);
  EXPECT_FLOAT_EQ(ServerParam::offside_area, 2.5f);
  // 12 s at a 100 ms step: 12 * 1000 / 100 = 120 cycles.
  EXPECT_EQ(ServerParam::half_time, 120) << "12 s in cycles of 100 ms";
  EXPECT_EQ(ServerParam::drop_ball_time, 100);
  EXPECT_EQ(ServerParam::hear_max, 1);
  EXPECT_TRUE(ServerParam::forbid_kickoff_offside);
  EXPECT_STREQ(ServerParam::game_log_dir, "./");
  EXPECT_STREQ(ServerParam::log_date_format, "%Y%m%d%H%M%S-");
  // 1.05 in the message, capped at what full dashes reach: 100 * 0.006 / 0.6.
  EXPECT_FLOAT_EQ(ServerParam::player_speed_max, 1.0f);
  // Values derived from the options are not recomputed.
  EXPECT_FLOAT_EQ(ServerParam::kickable_area, 1.085f);
  EXPECT_FLOAT_EQ(ServerParam::semi_pitch_length, 52.5f);
  EXPECT_NEAR(ClientParam::safecatch_width, 1.476f, 0.001f);
  // Not a server parameter at this protocol: it comes with the player
  // parameters.
  EXPECT_EQ(ServerParam::player_types, 7);
}

TEST_F(ParamMessages, UnsafeServerValuesAreRefused) {
  serverParams(
      "(server_param (simulator_step 0)(player_decay 1)(kickable_margin 0)(ball_decay 1.5)"
      "(say_msg_size 99)(player_speed_max nan)(audio_cut_dist 1e999)(inertia_moment -5)"
      "(visible_angle 120))");
  // Each value in the message above is out of range (a zero step, a decay of 1 or more, a zero
  // margin, a size above the default, NaN, 1e999 overflowing to infinity, a negative moment), so
  // the defaults stand.
  EXPECT_EQ(ServerParam::simulator_step, 100);
  EXPECT_FLOAT_EQ(ServerParam::player_decay, 0.4f);
  EXPECT_FLOAT_EQ(ServerParam::kickable_margin, 0.7f);
  EXPECT_FLOAT_EQ(ServerParam::ball_decay, 0.94f);
  EXPECT_EQ(ServerParam::say_msg_size, 10);
  EXPECT_FLOAT_EQ(ServerParam::player_speed_max, 1.0f);
  EXPECT_FLOAT_EQ(ServerParam::audio_cut_dist, 50.0f);
  EXPECT_FLOAT_EQ(ServerParam::inertia_moment, 5.0f);
  EXPECT_FLOAT_EQ(ServerParam::visible_angle, 120.0f) << "a sound value next to them is taken";
}

// The server announces its catch range only to clients of newer protocol
// versions; the recording below was made at version 19.
TEST_F(ParamMessages, CatchRangeComesFromTheMessageOrStaysAtTheServersDefault) {
  const std::string recent = recorded("v19-goalie-server-param.txt", "(server_param").at(0);
  // Replaces the first occurrence of from; the EXPECT_NE reports a recording that no longer holds
  // the text, since the case would otherwise test the unchanged message.
  const auto with = [&recent](const std::string& from, const std::string& to) {
    std::string m = recent;
    const std::size_t at = m.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) m.replace(at, from.size(), to);
    return m;
  };
  struct Case {
    std::string message;
    float min, max;
    const char* what;
  };
  const Case cases[] = {
      {recent, -90, 90, "as recorded"},
      {with("(max_catch_angle 90)", "(max_catch_angle 60)"), -90, 60, "a narrower range is taken"},
      {with("(min_catch_angle -90)", "(min_catch_angle -45.5)"), -45.5f, 90, "a fraction of a degree"},
      {with("(min_catch_angle -90)", "(min_catch_angle -400)"), -90, 90, "no direction: refused"},
      {with("(max_catch_angle 90)", "(max_catch_angle nan)"), -90, 90, "not a number: refused"},
      {recorded(kStartup, "(server_param").at(0), -90, 90, "an older protocol's message gives none"},
  };
  for (const Case& c : cases) {
    // Defaults are restored per case, so a refused angle shows the default and not the previous
    // case's value.
    SetUp();
    serverParams(c.message);
    EXPECT_FLOAT_EQ(ServerParam::min_catch_angle, c.min) << c.what;
    EXPECT_FLOAT_EQ(ServerParam::max_catch_angle, c.max) << c.what;
  }
  // Checked after the loop, so it is the last case, the start-up message, whose other parameters
  // are read.
  EXPECT_FLOAT_EQ(ServerParam::catch_area_l, 1.2f) << "the rest of the message is read as well";
}

// A range whose least direction lies above its greatest holds no direction:
// the pair is refused whole, the last good pair stays, and the error sink
// says so.
TEST_F(ParamMessages, AnInvertedCatchRangeIsRefused) {
  const std::string recent = recorded("v19-goalie-server-param.txt", "(server_param").at(0);
  const auto with = [&recent](const std::string& min, const std::string& max) {
    std::string m = recent;
    // Both the min and the max entry of the recording are replaced, giving a message with the
    // chosen pair.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"(min_catch_angle -90)", min},
                                   std::pair<std::string, std::string>{"(max_catch_angle 90)", max}}) {
      const std::size_t at = m.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) m.replace(at, from.size(), to);
    }
    return m;
  };
  struct Case {
    std::string first, second;  // parsed in this order
    float min, max;
    const char* said;  // the error line, empty: none
  };
  // The third case parses a good pair and then an inverted one, so the good pair -45 to 45 is what
  // stays and what the error line names; the last case shows that equal bounds are accepted
  // without an error.
  const Case cases[] = {
      {with("(min_catch_angle 100)", "(max_catch_angle 90)"), "", -90, 90,
       "server parameters: min_catch_angle 100 above max_catch_angle 90 refused; the catch range "
       "stays -90 to 90\n"},
      {with("(min_catch_angle -90)", "(max_catch_angle -100)"), "", -90, 90,
       "server parameters: min_catch_angle -90 above max_catch_angle -100 refused; the catch range "
       "stays -90 to 90\n"},
      {with("(min_catch_angle -45)", "(max_catch_angle 45)"),
       with("(min_catch_angle 50)", "(max_catch_angle 40)"), -45, 45,
       "server parameters: min_catch_angle 50 above max_catch_angle 40 refused; the catch range "
       "stays -45 to 45\n"},
      {with("(min_catch_angle 30)", "(max_catch_angle 30)"), "", 30, 30, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    // Errors must be shown for the refusal line to reach the captured stderr.
    ClientParam::show_errors = true;
    ::testing::internal::CaptureStderr();
    serverParams(c.first);
    // An empty second message means only the first is parsed.
    if (!c.second.empty()) serverParams(c.second);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said) << c.said;
    EXPECT_FLOAT_EQ(ServerParam::min_catch_angle, c.min) << c.said;
    EXPECT_FLOAT_EQ(ServerParam::max_catch_angle, c.max) << c.said;
    EXPECT_FLOAT_EQ(ServerParam::catch_area_l, 1.2f) << "the rest of the message is read as well";
  }
}

TEST_F(ParamMessages, PlayerParametersGiveOnlyTheNumberOfTypes) {
  playerParams(recorded(kStartup, "(player_param").at(0));
  // The player parameters raise the number of types from the default 7 to the 18 of the recording.
  EXPECT_EQ(ServerParam::player_types, 18);
  EXPECT_FLOAT_EQ(ServerParam::player_decay_delta_min, 0.0f);
  EXPECT_FLOAT_EQ(ServerParam::kick_rand_delta_factor, 0.5f);
  EXPECT_EQ(ServerParam::subs_max, 3);
}

TEST_F(ParamMessages, RecordedPlayerTypesFillTheAnnouncedIds) {
  startUp();
  // Type 9 as recorded, its speed capped by its own rate, effort and decay.
  const PlayerType& nine = wm::playertypes[9];
  EXPECT_FLOAT_EQ(nine.player_decay, 0.490875f);
  EXPECT_FLOAT_EQ(nine.dash_power_rate, 0.00573518f);
  EXPECT_FLOAT_EQ(nine.effort_max, 0.844642f);
  EXPECT_FLOAT_EQ(nine.extra_stamina, 88.8396f);
  // The speed is capped by dash_power_rate * max_power * effort_max / (1 - player_decay); with the
  // max power of 100 that the default type's cap uses, that is about 0.95, below the message's
  // 1.05.
  EXPECT_FLOAT_EQ(nine.player_speed_max,
                  std::min(1.05f, 0.00573518f * ServerParam::max_power * 0.844642f / (1 - 0.490875f)));
  // The parser leaves id and kickable_area at their PlayerType() defaults.
  EXPECT_EQ(nine.id, 0) << "the id is not written";
  EXPECT_FLOAT_EQ(nine.kickable_area, 1.085f) << "the kickable area is not written";
  EXPECT_FLOAT_EQ(wm::playertypes[17].player_decay, 0.402588f);
  // The default type: 1.05 capped at 100 * 0.006 / 0.6.
  EXPECT_FLOAT_EQ(wm::playertypes[0].player_speed_max, 1.0f);
  EXPECT_FLOAT_EQ(wm::playertypes[0].extra_stamina, 50.0f);
}

TEST_F(ParamMessages, TypesBeyondTheAnnouncedCountAreIgnored) {
  // Without the player parameters the server is taken to announce seven.
  serverParams(recorded(kStartup, "(server_param").at(0));
  for (const std::string& m : recorded(kStartup, "(player_type")) playerType(m);
  // Ids 0 to 6 fall within the default count of seven and are filled; ids 9 and 20 keep the
  // default decay 0.4.
  EXPECT_FLOAT_EQ(wm::playertypes[6].player_decay, 0.485931f);
  EXPECT_FLOAT_EQ(wm::playertypes[9].player_decay, 0.4f);
  EXPECT_FLOAT_EQ(wm::playertypes[20].player_decay, 0.4f);
}

TEST_F(ParamMessages, TeammateTakesTheTypeTheServerGives) {
  startUp();
  struct Case {
    const char* message;
    const Player* player;
    int type;  // -1: keeps the default type
    const char* what;
  };
  const Case cases[] = {
      {"(change_player_type 3 1)", &wm::MyTeam[2], 1, "recorded change of team-mate 3"},
      {"(change_player_type 4 9)", &wm::MyTeam[3], 9, "a type past the first seven"},
      {"(change_player_type 5 4)", &wm::Self, 4, "the agent's own number"},
      {"(change_player_type 2)", &wm::MyTeam[1], -1, "an opponent's change, without type"},
      {"(change_player_type 6 18)", &wm::MyTeam[5], -1, "a type the server did not announce"},
      {"(change_player_type 7 -1)", &wm::MyTeam[6], -1, "a negative type"},
      {"(change_player_type 50 2)", &wm::NULLPLAYER, -1, "no such uniform number"},
      {"(change_player_type ", &wm::NULLPLAYER, -1, "truncated"},
  };
  // All changes are applied before any is checked, so a change landing on the wrong player would
  // show up in another case.
  for (const Case& c : cases) typeChange(c.message);
  for (const Case& c : cases) {
    // Refused changes are expected to leave a default PlayerType behind.
    const PlayerType expected = c.type < 0 ? PlayerType() : wm::playertypes[c.type];
    EXPECT_FLOAT_EQ(c.player->player_decay, expected.player_decay) << c.what;
    EXPECT_FLOAT_EQ(c.player->dash_power_rate, expected.dash_power_rate) << c.what;
    EXPECT_FLOAT_EQ(c.player->kickable_margin, expected.kickable_margin) << c.what;
    // The kickable area is expected to be derived from the new type as player_size +
    // kickable_margin + ball_size.
    EXPECT_FLOAT_EQ(c.player->kickable_area, expected.player_size + expected.kickable_margin +
                                                 ServerParam::ball_size)
        << c.what;
    if (c.type >= 0) {
      EXPECT_FLOAT_EQ(c.player->speed_decay, expected.player_decay) << c.what;
      // The base-qualified max_speed of MobileUpdate must follow the type's speed limit.
      EXPECT_FLOAT_EQ(c.player->MobileUpdate::max_speed, c.player->player_speed_max) << c.what;
    }
  }
}

TEST_F(ParamMessages, MalformedPlayerTypesChangeNothingUnsafe) {
  // Eighteen types are announced, so id 3 lies within the count and any refusal comes from the
  // message itself.
  playerParams("(player_param (player_types 18))");
  const PlayerType before = wm::playertypes[3];
  // Without the closing parenthesis the whole message is ignored.
  playerType("(player_type (id 3)(player_speed_max 1.1)(stamina_inc_max 40)");
  EXPECT_FLOAT_EQ(wm::playertypes[3].stamina_inc_max, before.stamina_inc_max) << "truncated";
  playerType("(player_type (id -1)(player_speed_max 1)(stamina_inc_max 40)(player_decay 0.5)"
             "(inertia_moment 5)(dash_power_rate 0.006)(player_size 0.3)(kickable_margin 0.7)"
             "(kick_rand 0.1)(extra_stamina 50)(effort_max 1)(effort_min 0.6))");
  // A negative id writes no slot; type 0 keeps the default decay 0.4.
  EXPECT_FLOAT_EQ(wm::playertypes[0].player_decay, 0.4f) << "negative id";
  playerType("(player_type (id 3)(player_speed_max 0)(stamina_inc_max 40)(player_decay 1)"
             "(inertia_moment -2)(dash_power_rate 0.006)(player_size 0.3)(kickable_margin 0)"
             "(kick_rand 0.1)(extra_stamina 50)(effort_max 1)(effort_min 0.6))");
  // Decay 1, margin 0, negative inertia and a zero speed limit are each refused, while
  // stamina_inc_max 40 in the same message is taken.
  const PlayerType& three = wm::playertypes[3];
  EXPECT_FLOAT_EQ(three.player_decay, before.player_decay);
  EXPECT_FLOAT_EQ(three.kickable_margin, before.kickable_margin);
  EXPECT_FLOAT_EQ(three.inertia_moment, before.inertia_moment);
  EXPECT_GT(three.player_speed_max, 0);
  EXPECT_FLOAT_EQ(three.stamina_inc_max, 40) << "the sound values of the message are taken";
}

// The server gives the half time in seconds; the player holds cycles from
// its options on, and every reading of the server's message keeps that unit.
TEST_F(ParamMessages, HalfTimeIsCountedInCyclesOfTheMessagesStep) {
  const std::string message = recorded(kStartup, "(server_param").at(0);
  const std::string step = "(simulator_step 100)";
  // The replacements below need the exact text; without these asserts find would return npos and
  // replace would throw.
  ASSERT_NE(message.find("(half_time 12)"), std::string::npos);
  ASSERT_NE(message.find(step), std::string::npos);
  std::string slower = message;
  slower.replace(slower.find(step), step.size(), "(simulator_step 50)");
  std::string no_step = message;
  no_step.replace(no_step.find(step), step.size(), "(simulator_step 0)");
  struct Case { std::string message; int cycles; const char* what; };
  // Worked cases: 12 s at 50 ms gives 240 cycles; step 0 is refused, so 100 ms gives 120; 300 s at
  // the default 100 ms gives 3000; without half_time the 3000 set below stays.
  const Case cases[] = {
      {message, 120, "recorded: 12 s at 100 ms"},
      {slower, 240, "the step named after the half time counts"},
      {no_step, 120, "a refused step leaves the one in force"},
      {"(server_param (half_time 300))", 3000, "the default match"},
      {"(server_param (simulator_step 100))", 3000, "no half time: the cycles stay"},
  };
  for (const Case& c : cases) {
    ServerParam::RestoreDefaults();
    ServerParam::half_time = 3000;  // as the options leave it
    serverParams(c.message);
    EXPECT_EQ(ServerParam::half_time, c.cycles) << c.what;
  }

  // The positional form of version 7: half time and step are its 70th and
  // 71st numbers.
  std::string positional;
  // Sixty-nine values of 1 fill the parameters ahead of half time, so 300 and 50 are the 70th and
  // 71st numbers: 300 s at 50 ms is 6000 cycles.
  for (int i = 0; i < 69; ++i) positional += " 1";
  ServerParam::RestoreDefaults();
  ParseParamV7().Parse_ServerParams((positional + " 300 50)").c_str());
  EXPECT_EQ(ServerParam::half_time, 6000);
}

TEST_F(ParamMessages, PositionalFormOfVersion7) {
  ParseParamV7 old;
  // goal_width, inertia_moment, player_size, player_decay (refused), then the
  // text ends: everything after keeps its value.
  old.Parse_ServerParams(" 15 6 0.4 1)");
  EXPECT_FLOAT_EQ(ServerParam::goal_width, 15);
  EXPECT_FLOAT_EQ(ServerParam::inertia_moment, 6);
  EXPECT_FLOAT_EQ(ServerParam::player_size, 0.4f);
  EXPECT_FLOAT_EQ(ServerParam::player_decay, 0.4f);
  EXPECT_FLOAT_EQ(ServerParam::player_rand, 0.1f);
}

}  // namespace
