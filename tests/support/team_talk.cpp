/*
 * Puts the world model, the ball-handling fields and the auditory step back to a known start for
 * team-message tests, and turns bit writers into text. ResetTalk builds on StartScene and EndTalk
 * ends it. TiredMatesRequest runs a whole reset, say and end on its own, so it must not be called
 * inside another talk scene, which it would end. HearTeamMate delivers a heard message through
 * Feed.
 */
#include "tests/support/team_talk.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "tests/support/field_scene.h"
#include "tests/support/model_driver.h"
#include "worldmodel/c_bit_auditory.h"
#include "worldmodel/tactics_type.h"
#include "worldmodel/wm.h"

namespace testsupport {

void ResetTalk(int my_number, Time cycle) {
  StartScene(my_number, cycle);
  Situation& s = wm::situation;
  s.playmode = PM_Play_On;
  s.BallFree = true;
  for (int i = 0; i < wm::kTeamSize; ++i) {
    wm::MyTeam[i].side = Side_My;
    wm::TheirTeam[i].side = Side_Opp;
  }
  MySelf& self = wm::Self;
  self.side = Side_My;
  self.speed = 0;
  // The speed and stamina histories are emptied too, so values from an earlier scene do not leak
  // into this one.
  self.spd = TimedDataArray<float, 8>();
  self.stamina = ServerParam::stamina_max;
  self.stmn = TimedDataArray<float, 8>();
  self.heard_pos = false;
  self.heardpos_info = TimedData<NoiseVector>();
  self.heard_iscontrolball = TimedData<bool>();
  self.hearreceiver = -1;
  self.heardcontroller = -1;
  self.selfRBneed = false;
  Handleball& hb = Agent::handleball;
  hb.pass.passrequest = false;
  hb.pass.desirepos = Vector(0, 0);
  hb.heardnewtactics = false;
  hb.heardtacticsreceiver = 0;
  hb.usetactics = TACTICS_NONE;
  hb.dotactics = false;
  hb.tactics_pass2midangle = 0;
  hb.tactics_pass2midspeed = 0;
  hb.logpass = PassInfo();
  hb.logfddribble = FastDribbleInfo();
  Agent::mediator.PassOut = TimedData<bool>();
  Agent::mediator.FastDrOut = TimedData<bool>();
  // A default-built auditory step drops anything queued to say or heard before.
  Perceptron::auditorysystem = AuditoryProcessV8();
}

void EndTalk() {
  // The auditory step is replaced before EndScene, matching ResetTalk's order in reverse.
  Perceptron::auditorysystem = AuditoryProcessV8();
  EndScene();
}

std::string SaidText(CBitAuditory& writer) {
  // The buffer is zero-filled with one spare byte, so the text ends in a NUL even when the writer
  // fills all kMaxChars.
  char text[CParseBit::kMaxChars + 1] = {};
  writer.msg.TransferToChar(text);
  return text;
}

std::string RawTeamText(const std::vector<std::pair<int, int>>& fields) {
  CParseBit bits;
  // Each value is converted to unsigned before it is added, so a negative value arrives as a large
  // unsigned one.
  for (const auto& [value, width] : fields) bits.AddValue(static_cast<unsigned>(value), width);
  char text[CParseBit::kMaxChars + 1] = {};
  bits.TransferToChar(text);
  return text;
}

std::string TiredMatesRequest(Time cycle) {
  ResetTalk(9, cycle);
  wm::situation.playmode = PM_My_Kick_In;
  // One below the 3000 stamina under which number 9 counts as tired.
  wm::Self.stamina = 2999;
  wm::Self.pos = Vector(-10, 8);
  AuditoryProcessV8& say = Perceptron::auditorysystem;
  say.InitSay();
  say.UseTactics();
  std::string text = SaidText(say);
  EndTalk();
  return text;
}

void HearTeamMate(int number, const std::string& text, Time cycle) {
  // Cleared first, as the say step at the end of the cycle before would have done.
  Perceptron::auditorysystem.Clear();
  Feed("(hear " + std::to_string(cycle) + " -30 our " + std::to_string(number) + " \"" + text + "\")");
}

}  // namespace testsupport
