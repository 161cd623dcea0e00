// Runs the player over a recording without a server, through the same
// parser, model update and decision, e.g. to follow a recorded match again
// in a debugger.
//
//   player_replay [<recording>] [player options]
//       Replays <recording>, or without it the recording that the options
//       name (the log directory, the team name, "_mat_" and the number).
//   player_replay -messages <received messages> <team> [player options]
//       Replays recorded server messages ("<ms> <receiver> <message>" or
//       "msg <ms> <message>" lines), converted on the fly.
//   player_replay -convert <received messages> <team> <recording>
//       Only writes the converted recording.
//
// Exit status 0 when the whole recording ran, 1 otherwise.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/client_param.h"
#include "runtime/get_options.h"
#include "runtime/replay.h"
#include "runtime/replay_writer.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: player_replay [<recording>] [player options]\n"
               "       player_replay -messages <received messages> <team> [player options]\n"
               "       player_replay -convert <received messages> <team> <recording>\n");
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

int replay() {
  const int result = InitInstance_E();
  destruction_E();
  if (result == 1) {
    std::printf("replayed %d lines, %d decisions\n", replay_status.lines,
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

  const bool named = argc >= 2 && argv[1][0] != '-';
  GetOptions(named ? argc - 1 : argc, named ? argv + 1 : argv);
  if (named && !useRecording(argv[1])) return 1;
  return replay();
}
