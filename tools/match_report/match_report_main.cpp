// match_report: figures and a picture of one match from the server's logs.

#include <cstring>
#include <iostream>
#include <string>

#include "tools/match_report/cpu_file.h"
#include "tools/match_report/kick_trace.h"
#include "tools/match_report/match_analysis.h"
#include "tools/match_report/match_figures.h"
#include "tools/match_report/match_log.h"
#include "tools/match_report/match_svg.h"
#include "tools/match_report/player_errors.h"

namespace {

// Printed to standard output for --help or -h, and to the error stream after every argument error;
// the exit statuses it lists are the ones main returns.
constexpr const char* kUsage =
    "usage: match_report GAME.rcg [GAME.rcl] [--cpu CPU.txt] [--svg OUT.svg] [--kick-trace DIR]\n"
    "                    [--player-errors DIR] [--values]\n"
    "\n"
    "Reads the server's game log (.rcg, text version 6, uncompressed) and text log\n"
    "(.rcl) of one match and prints per team: goals, possession, kicks, passes,\n"
    "shots, offside calls, goalkeeper catches, tackles, fouls; and per player:\n"
    "distance, lowest stamina, accepted commands of each kind, play-on cycles\n"
    "without a body command and cycles with two body commands (the last two need\n"
    "the text log). What is missing from the logs is named under 'Notes'.\n"
    "\n"
    "  --values     print every figure as one 'key value' line instead\n"
    "               (notes then go to the error stream)\n"
    "  --svg FILE   write a picture: mean positions and spread per half, ball path\n"
    "  --cpu FILE   also print the match runner's CPU figures. The file has one\n"
    "               'key value' line per figure, '#' starts a comment line:\n"
    "                 cpu.l.name Alpha\n"
    "                 cpu.l.ms_per_player_cycle 0.31\n"
    "                 cpu.r.name Beta\n"
    "                 cpu.r.ms_per_player_cycle 0.45\n"
    "               Any other cpu.<l|r>.<name> line is printed as well.\n"
    "  --kick-trace DIR\n"
    "               read the players' kick traces (kicks-TEAM-NUMBER.txt, written\n"
    "               with the player option kick_trace) and add per team how far\n"
    "               the ball went from what the kicks aimed at: mean and 90th\n"
    "               percentile of the error of speed and of direction\n"
    "  --player-errors DIR\n"
    "               read our players' error streams (SIDE-NUMBER.err, as the\n"
    "               match runner keeps them; written with the player option\n"
    "               show_errors on) and count the lines naming commands the\n"
    "               server did not count (\"Miss 1 dashes\")\n"
    "\n"
    "Exit status: 0 done; 1 the game log holds no show line or the picture\n"
    "cannot be written; 2 bad arguments.\n";

// Prints the reason and the whole usage to the error stream and returns 2, so each caller can
// return straight from main with it.
int usageError(const std::string& what) {
  std::cerr << "match_report: " << what << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string gameLog, textLog, cpuPath, svgPath, traceDir, errorDir;
  bool values = false;
  // Arguments are read left to right, and an option that takes a value consumes the next argument
  // as is: "--svg --values" writes the picture to a file named "--values".
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Help is shown only when reached before an argument error: in "a b c --help", "c" already
    // ends the run with "too many files".
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--values") {
      values = true;
    } else if (arg == "--cpu" || arg == "--svg") {
      if (i + 1 >= argc) return usageError(arg + " needs a file name");
      (arg == "--cpu" ? cpuPath : svgPath) = argv[++i];
    } else if (arg == "--kick-trace") {
      if (i + 1 >= argc) return usageError(arg + " needs a folder");
      traceDir = argv[++i];
    } else if (arg == "--player-errors") {
      if (i + 1 >= argc) return usageError(arg + " needs a folder");
      errorDir = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return usageError("unknown option " + arg);
    } else if (gameLog.empty()) {
      gameLog = arg;
    } else if (textLog.empty()) {
      textLog = arg;
    } else {
      return usageError("too many files");
    }
  }
  if (gameLog.empty()) return usageError("no game log given");

  match_report::Match match;
  // The game log is read first because the text log needs the team names it holds; when it holds
  // no show line, only its notes are printed and nothing else is read or written.
  if (!match_report::ReadGameLogFile(gameLog, match)) {
    for (const std::string& n : match.notes) std::cerr << "match_report: " << n << '\n';
    return 1;
  }
  // Without a text log the run goes on, and the gap becomes a note rather than an error.
  if (textLog.empty())
    match.notes.push_back("no text log given; the figures from sent commands are left out");
  else
    match_report::ReadTextLogFile(textLog, match);
  if (!traceDir.empty()) match_report::ReadKickTraceDir(traceDir, match);
  if (!errorDir.empty()) match_report::ReadPlayerErrorDir(errorDir, match);
  match_report::CpuFigures cpu;
  // CPU figures are shown only when a path was given and the file reads; the reader is given
  // match.notes, so it can add to them.
  const bool haveCpu = !cpuPath.empty() && match_report::ReadCpuFilePath(cpuPath, cpu, match.notes);

  // Analysis runs after every input has been read into match.
  const match_report::Analysis analysis = match_report::Analyse(match);
  // An empty path counts as written, so leaving out --svg never gives status 1; a failed write is
  // added as a note before any output is written.
  const bool svgWritten = svgPath.empty() || match_report::WriteSvgFile(svgPath, match);
  if (!svgWritten) match.notes.push_back("the picture " + svgPath + " cannot be written");
  // With --values the notes go to the error stream so standard output holds only key-value lines;
  // in text mode main prints no notes itself.
  if (values) {
    match_report::WriteValues(std::cout, match, analysis);
    if (haveCpu) match_report::WriteCpuValues(std::cout, cpu);
    for (const std::string& n : match.notes) std::cerr << "match_report: note: " << n << '\n';
  } else {
    match_report::WriteText(std::cout, match, analysis);
    if (haveCpu) match_report::WriteCpuText(std::cout, cpu);
  }
  // Status 1 here only when a requested picture was not written; a missing text log, trace folder
  // or CPU file still ends with 0.
  return svgWritten ? 0 : 1;
}
