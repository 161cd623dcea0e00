/*
 * Drives the real parser and the per-cycle model update from a reset that mirrors the player's
 * start-up. ResetModel restores the parameters, points the four weight-file options at a probe
 * network, rebuilds the global state, sets the team name, parses an init message and runs the
 * model's and the parser's start-ups. Feed then passes each server message to the parser and
 * UpdateModel runs one update, so ResetModel comes first.
 */
#include "tests/support/model_driver.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "learning/bpn.h"
#include "protocol/perceptron.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/replay.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

namespace testsupport {

namespace {

// One small network written once per process and removed at its end, so
// that the model's start-up finds all four weight files and says nothing.
class ProbeWeightFile {
 public:
  ProbeWeightFile()
      : path_((std::filesystem::temp_directory_path() /
               ("model_driver_probe_" + std::to_string(::getpid()) + ".net"))
                  .string()) {
    BPN net;
    const int units[2] = {2, 1};
    net.Resize(2, units);
    net.SaveNet(path_.c_str());
  }
  // Removed when the static object is destroyed at process exit.
  ~ProbeWeightFile() { std::remove(path_.c_str()); }
  ProbeWeightFile(const ProbeWeightFile&) = delete;
  ProbeWeightFile& operator=(const ProbeWeightFile&) = delete;

  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

const char* probeWeightFile() {
  // Built on the first call, so the file is written just before the first ResetModel needs it.
  static const ProbeWeightFile probe;
  return probe.path();
}

}  // namespace

void ResetModel(char side, int unum, const char* team) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  for (char* option : {ClientParam::FM_defense_weightfile, ClientParam::FM_offense_weightfile,
                       ClientParam::Off_sen_weightfile, ClientParam::DF_Sensitivity_weightfile}) {
    // "%s" copies the path and truncates it to the buffer instead of overrunning it.
    std::snprintf(option, sizeof ClientParam::FM_defense_weightfile, "%s", probeWeightFile());
  }

  RebuildPlayerState();

  std::snprintf(Perceptron::MyTeamName, sizeof Perceptron::MyTeamName, "%s", team);
  // The length is kept in step with the name just written.
  Perceptron::MyTeamNameLen = static_cast<int>(std::strlen(Perceptron::MyTeamName));

  char init[64];
  // Side 'r' and unum 5 give "(init r 5 before_kick_off)", the form of the server's reply.
  std::snprintf(init, sizeof init, "(init %c %d before_kick_off)", side, unum);
  // Parsed before the start-ups, so they run for the side and number it sets.
  Perceptron::sensory.Parse_initialize_message(init);
  wm::InitializeObjs();
  Perceptron::sensory.Initialize();
}

void Feed(const std::string& message) { Perceptron::sensory.Parse(message.c_str()); }

void UpdateModel() { Perceptron::sensory.Update(); }

}  // namespace testsupport
