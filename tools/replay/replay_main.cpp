// Runs the player over a recording without a server, through the same
// parser, model update and decision, e.g. to follow a recorded match again
// in a debugger. See README.md beside this file.
//
//   player_replay [<recording>] [player options]
//       Replays <recording>, or without it the recording that the options
//       name (the log directory, the team name, "_mat_" and the number).
//       A recording the player wrote itself (option -record) is replayed
//       with the decisions of the program that wrote it (player or
//       player_alt), which it names.
//   player_replay -commands <recording> [player options]
//       Replays <recording> and prints, for every decision, one line: the
//       cycle, a blank, then the commands the decision sent, as the player
//       would send them. A command sent outside a decision (the view change
//       chosen as a sight is parsed) goes with the decision that follows.
//   player_replay -compare <recording> [player options]
//       Replays a recording that the player wrote itself (option -record)
//       and compares each decision's commands with what the player sent;
//       a decision on one side only counts as different. A replay that
//       stops early is compared as far as it went (exit status 1).
//   player_replay -messages <received messages> <team> [player options]
//       Replays recorded server messages ("<ms> <receiver> <message>" or
//       "msg <ms> <message>" lines), converted on the fly. Each decision is
//       placed right after the body sense, before that cycle's sight: this
//       does not reproduce the player's decisions.
//   player_replay -convert <received messages> <team> <recording>
//       Only writes the converted recording.
//
// Exit status 0 when the whole recording ran, 1 otherwise.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "decision/variant.h"
#include "runtime/client_param.h"
#include "runtime/get_options.h"
#include "runtime/replay.h"
#include "runtime/replay_recorder.h"
#include "runtime/replay_writer.h"
#include "tools/replay/decision_compare.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: player_replay [<recording>] [player options]\n"
               "       player_replay -commands <recording> [player options]\n"
               "       player_replay -compare <recording> [player options]\n"
               "       player_replay -messages <received messages> <team> [player options]\n"
               "       player_replay -convert <received messages> <team> <recording>\n"
               "-commands prints a line per decision: the cycle, a blank and the commands sent\n"
               "(a view change chosen while a sight is parsed goes with the next decision).\n"
               "-compare replays a recording the player wrote (option -record) and says how\n"
               "often the replay sent what the player sent.\n"
               "-messages places each decision right after the body sense, before that\n"
               "cycle's sight: it does not reproduce the decisions the player made.\n");
  return 1;
}

bool writeFile(const char* path, const std::string& text) {
  std::FILE* f = std::fopen(path, "w");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

bool convert(const char* messages, const char* team, std::string& recording) {
  std::string error;
  if (ConvertRecording(messages, team, recording, &error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}

bool useRecording(const char* path) {
  if (std::strlen(path) >= sizeof ClientParam::matfile) {
    std::fprintf(stderr, "recording name too long: %s\n", path);
    return false;
  }
  std::strcpy(ClientParam::matfile, path);
  return true;
}

// Where the summary goes: the standard output, unless it holds the
// decisions' lines.
std::FILE* g_summary = stdout;

int replay() {
  const int result = InitInstance_E();
  destruction_E();
  if (result == 1) {
    std::fprintf(g_summary, "replayed %d lines, %d decisions\n", replay_status.lines,
                 replay_status.channel_lines[kReplayExec]);
    return 0;
  }
  if (replay_status.failed_line > 0) {
    std::fprintf(stderr, "%s: line %d: %s\n", ClientParam::matfile, replay_status.failed_line,
                 replay_status.failure);
  } else {
    std::fprintf(stderr, "%s: cannot be replayed\n", ClientParam::matfile);
  }
  return 1;
}

// Replays as the program that wrote the recording: its variant, when the
// recording names one. False for a name no program has.
bool useProgramOf(const char* path) {
  std::string variant, options;
  if (!RecordedProgram(path, variant, options) || variant.empty()) return true;
  for (const Variant* v : {&kMainVariant, &kAlternateVariant}) {
    if (variant == v->name) {
      InstallVariant(*v);
      return true;
    }
  }
  std::fprintf(stderr, "%s: recorded by a program of the unknown variant '%s'\n", path, variant.c_str());
  return false;
}

std::string decisionLine(int cycle, const char* commands) {
  char text[SentCommands::kSize + 32];
  FormatDecision(text, sizeof text, cycle, commands);
  return text;
}

void printDecision(int cycle, const char* commands) {
  std::printf("%s\n", decisionLine(cycle, commands).c_str());
}

std::vector<std::string> g_replayed;
void keepDecision(int cycle, const char* commands) { g_replayed.push_back(decisionLine(cycle, commands)); }

int compare(const char* path) {
  std::vector<std::string> sent;
  if (!RecordedDecisions(path, sent)) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return 1;
  }
  if (sent.empty()) {
    std::fprintf(stderr, "%s holds no 'sent' line: only the player's own recordings (option -record) "
                 "say what was sent\n", path);
    return 1;
  }
  SetReplayDecisionListener(keepDecision);
  const int status = replay();
  // A replay that stopped early is compared as far as it went: the
  // decisions it never reached count as different.
  const DecisionComparison c = CompareDecisions(sent, g_replayed);
  std::printf("%s", c.Report().c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "-convert") == 0) {
    if (argc != 5) return usage();
    std::string recording;
    if (!convert(argv[2], argv[3], recording)) return 1;
    if (!writeFile(argv[4], recording)) {
      std::fprintf(stderr, "cannot write %s\n", argv[4]);
      return 1;
    }
    return 0;
  }

  if (argc >= 2 && std::strcmp(argv[1], "-messages") == 0) {
    if (argc < 4) return usage();
    std::string recording;
    if (!convert(argv[2], argv[3], recording)) return 1;
    char path[] = "/tmp/player_replay_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
      std::fprintf(stderr, "cannot create a temporary recording\n");
      return 1;
    }
    close(fd);
    GetOptions(argc - 3, argv + 3);
    const bool written = writeFile(path, recording) && useRecording(path);
    const int status = written ? replay() : 1;
    std::remove(path);
    return status;
  }

  const bool commands = argc >= 2 && std::strcmp(argv[1], "-commands") == 0;
  const bool comparing = argc >= 2 && std::strcmp(argv[1], "-compare") == 0;
  if (commands || comparing) {
    if (argc < 3) return usage();
    GetOptions(argc - 2, argv + 2);
    if (!useRecording(argv[2]) || !useProgramOf(argv[2])) return 1;
    if (comparing) return compare(argv[2]);
    g_summary = stderr;
    // A line at a time: the error stream, written between them, never
    // splits one.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SetReplayDecisionListener(printDecision);
    return replay();
  }

  const bool named = argc >= 2 && argv[1][0] != '-';
  GetOptions(named ? argc - 1 : argc, named ? argv + 1 : argv);
  if (named && (!useRecording(argv[1]) || !useProgramOf(argv[1]))) return 1;
  return replay();
}
