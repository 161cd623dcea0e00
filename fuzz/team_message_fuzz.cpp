// Team messages are outside input: any text heard from anyone must leave the
// model consistent, and what the reader decodes the writer must say back
// the same way.
//
// Input: byte 0 picks the speaker (-1 .. 12), byte 1 the play mode (bit 0:
// play on), the server's say_msg_size (bits 1-4) and, with bit 7, the
// coach's player-type announcement in place of a team message; the rest is
// the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "worldmodel/c_bit_auditory.h"
#include "worldmodel/tactics_type.h"
#include "worldmodel/wm.h"

namespace {

constexpr int kMe = 5;
constexpr Time kCycle = 200;

void check(bool ok) {
  if (!ok) std::abort();
}

bool anyHeard() {
  for (int i = 0; i < wm::kTeamSize; ++i) {
    if (wm::MyTeam[i].heard_pos || wm::TheirTeam[i].heard_pos) return true;
  }
  return wm::ball.heard_pos || wm::ball.heard_vel;
}

void forgetHeard() {
  for (int i = 0; i < wm::kTeamSize; ++i) {
    wm::MyTeam[i].heard_pos = false;
    wm::TheirTeam[i].heard_pos = false;
  }
  wm::ball.heard_pos = false;
  wm::ball.heard_vel = false;
  wm::Self.heard_pos = false;
  wm::Self.hearreceiver = -1;
  wm::Self.heardcontroller = -1;
  Agent::handleball.heardnewtactics = false;
  Agent::handleball.pass.passrequest = false;
}

// The writer says a decoded block back as the same codes.
void checkRoundTrip(const TeamMsgBlock& b) {
  CBitAuditory writer;
  if (!writer.AddBlock(b)) return;  // numbers outside their ranges are never said
  char text[CParseBit::kMaxChars + 1] = {};
  writer.msg.TransferToChar(text);
  check(std::strlen(text) <= static_cast<std::size_t>(CParseBit::kMaxChars));
  TeamMsgBlock again[CBitAuditory::kMaxBlocks];
  check(writer.DecodeMsg(text, again, CBitAuditory::kMaxBlocks) == 1);
  const TeamMsgBlock& a = again[0];
  check(a.type == b.type && a.sub == b.sub && a.number == b.number && a.flag == b.flag &&
        a.age == b.age && a.tactics == b.tactics);
  check(a.pos == b.pos && a.offside == b.offside);
  check(std::fabs(a.vel.mod() - b.vel.mod()) < 0.011f);
  if (b.vel.mod() > 0.2f) check(AngleDif(a.vel.Angle(), b.vel.Angle()) < 1.01f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int speaker = data[0] % 14 - 1;
  ServerParam::say_msg_size = (data[1] >> 1) & 0x0f;
  Agent::MyNumber = kMe;
  wm::situation.CurrentTime = kCycle;
  wm::situation.playmode = (data[1] & 1) != 0 ? PM_Play_On : PM_My_Kick_In;
  char text[96];
  const std::size_t n = size - 2 < sizeof(text) - 1 ? size - 2 : sizeof(text) - 1;
  std::memcpy(text, data + 2, n);
  text[n] = '\0';

  if ((data[1] & 0x80) != 0) {
    Perceptron::auditorysystem.ParseCoachProcess(text);
    return 0;
  }

  CBitAuditory& reader = Perceptron::auditorysystem;
  TeamMsgBlock blocks[CBitAuditory::kMaxBlocks];
  const int count = reader.DecodeMsg(text, blocks, CBitAuditory::kMaxBlocks);
  check(count >= 0 && count <= CBitAuditory::kMaxBlocks);
  for (int i = 0; i < count; ++i) {
    const TeamMsgBlock& b = blocks[i];
    check(b.type >= 1 && b.type <= 3);
    check(std::isfinite(b.pos.x) && std::isfinite(b.pos.y));
    check(std::fabs(b.pos.x) <= 52.51f && std::fabs(b.pos.y) <= 32.01f);
    check(b.vel.mod() <= 2.70f);
    checkRoundTrip(b);
  }

  forgetHeard();
  reader.ProcessMsg(text, speaker, kCycle + 1);
  const bool teammate = speaker >= 1 && speaker <= 11 && speaker != kMe;
  if (!teammate) check(!anyHeard());
  check(!wm::Self.heard_pos);
  check(!wm::NULLPLAYER.heard_pos);
  check(wm::Self.hearreceiver == -1 || (wm::Self.hearreceiver >= 1 && wm::Self.hearreceiver <= 11));
  check(wm::Self.heardcontroller >= -1 && wm::Self.heardcontroller <= 22);
  check(Agent::handleball.usetactics >= TACTICS_NONE && Agent::handleball.usetactics < TACTICS_MAX);
  const int asker = Agent::handleball.heardtacticsreceiver;
  check(asker >= 0 && asker <= 11);
  return 0;
}
