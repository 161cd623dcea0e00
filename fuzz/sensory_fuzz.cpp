// Every datagram the server sends is parsed by Sensory::Parse on the
// receiver thread: no text may crash it, hang it, or make it read past the
// message. The input is split at line breaks into messages (no server
// message holds one), parsed in order, so that sequences such as a repeated
// body sense and the sight after it are reached too. Each message sits in a
// buffer of its own exact size, cut to the receive size as the receiver
// cuts it, so a read past its terminating NUL is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/network.h"
#include "worldmodel/wm.h"

namespace {

constexpr int kMaxMessages = 16;

void setName(char* dst, int* len, const char* name) {
  std::memset(dst, 0, Perceptron::kTeamNameSize);
  std::strncpy(dst, name, Perceptron::kTeamNameSize - 1);
  *len = static_cast<int>(std::strlen(dst));
}

// What a run may leave behind that would steer the next one: the parser's
// own state, the game situation, the agent's number and place, the team
// names and the objects the sight writes.
void resetWorld() {
  static bool pitch_built = false;
  if (!pitch_built) {
    wm::PitchInfo.Initialize(false);
    pitch_built = true;
  }
  Perceptron::sensory.RestoreInitialState();
  wm::situation = Situation();
  wm::situation.MySide = 'l';
  wm::situation.TheirSide = 'r';
  Agent::MyNumber = 5;
  wm::Self.pos = Vector(0, 0);
  wm::ball = Ball();
  for (Player& p : wm::MyTeam) p = Player();
  for (Player& p : wm::TheirTeam) p = Player();
  wm::FieldInfo.mygoalie = -1;
  wm::FieldInfo.theirgoalie = -1;
  wm::cheer = false;
  setName(Perceptron::MyTeamName, &Perceptron::MyTeamNameLen, "TeamA");
  setName(Perceptron::TheirTeamName, &Perceptron::TheirTeamNameLen, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  resetWorld();
  std::size_t start = 0;
  for (int m = 0; m < kMaxMessages && start <= size; ++m) {
    std::size_t end = start;
    while (end < size && data[end] != '\n') ++end;
    std::size_t n = end - start;
    if (n > StringBuffer::kSize - 1) n = StringBuffer::kSize - 1;
    std::unique_ptr<char[]> message(new char[n + 1]);
    std::memcpy(message.get(), data + start, n);
    message[n] = '\0';
    // Start-up hands the first message to the init reply parser; every
    // message goes through the dispatch.
    if (m == 0) Perceptron::sensory.Parse_initialize_message(message.get());
    Perceptron::sensory.Parse(message.get());
    start = end + 1;
  }
  return 0;
}
