// Every datagram the server sends is parsed by Sensory::Parse on the
// receiver thread, and what it accepted is then turned into the model by the
// per-cycle update and read by the decision on the control thread: no text
// may crash any of them, hang them, or make them read past the message. The
// input is split at line breaks into messages (no server message holds one)
// and parsed in order, so that sequences such as a repeated body sense and
// the sight after it are reached too; after every body sense the model
// update and the decision of the cycle run, as in the player. Each message
// sits in a buffer of its own exact size, cut to the receive size as the
// receiver cuts it, so a read past its terminating NUL is caught.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/network.h"
#include "runtime/replay.h"
#include "runtime/server_param.h"

namespace {

constexpr int kMaxMessages = 16;

// The agent's initialisation names every weight file it cannot read on the
// standard error stream; here there are none, and the lines would drown the
// fuzzer's own reports.
void initializeQuietly() {
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, STDERR_FILENO);
  Agent::Initialize();
  if (saved >= 0) dup2(saved, STDERR_FILENO);
  if (null >= 0) close(null);
  if (saved >= 0) close(saved);
}

// Every run starts from a player just registered as number 5 of the left
// team, so no run steers the next one.
void startPlayer() {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  RebuildPlayerState();
  ClientParam::Number = 5;
  std::strcpy(Perceptron::MyTeamName, "TeamA");
  Perceptron::MyTeamNameLen = 5;
  char reply[] = "(init l 5 before_kick_off)";
  Perceptron::sensory.Parse_initialize_message(reply);
  initializeQuietly();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  startPlayer();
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
    if (Perceptron::sensory.LastMsgIsSense()) {
      Perceptron::sensory.Update();
      Agent::behave();
    }
    start = end + 1;
  }
  return 0;
}
