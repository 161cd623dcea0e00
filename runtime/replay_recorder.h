#pragma once

#include "runtime/network.h"

#include <cstddef>
#include <cstdio>

// The texts sent between two decisions, one after another as they went out,
// in a fixed buffer. A text that no longer fits is left out and the end is
// marked "(...)". A '[' or a line end, which no command holds, is kept out
// as '?': the texts are written as a line that the replay driver skips.
class SentCommands {
 public:
  static constexpr std::size_t kSize = 2048;

  void Add(const char* text);
  void Clear();
  const char* Text() const { return text_; }

 private:
  static constexpr char kCutMark[] = "(...)";
  char text_[kSize] = {};
  std::size_t length_ = 0;
  bool cut_ = false;
};

// One decision as a line of text: the cycle, then, after a blank, the
// commands sent (the cycle alone when none was sent), into `out` of `size`
// bytes; the length that snprintf gives. Both the recording ("sent " and
// this) and the replay's output (player_replay -commands) write it so.
int FormatDecision(char* out, std::size_t size, int cycle, const char* commands);

// Writes the running player's own recording in the format of the offline
// replay driver (runtime/replay.h): every message in the order the model
// took it, with its arrival stamp, and the model update and the decision
// where the control thread ran them, so that a replay decides what the
// player decided. The player calls it under its model lock (at start-up and
// at the end from its one thread), so the lines keep the model's order.
//
// Lines after the team name and the init reply:
//
//   [Watch]<stamp> [Init]<message>   a start-up message
//   [Assi]5 1                        the receiver began a burst: the view
//                                    choice waits for the burst's end
//   [Watch]<stamp> [Info]<message>   a datagram as parsed
//   [Assi]4 <stamp>                  the clock as a view change read it,
//                                    before the step that changed the view
//   [Assi]5 0                        the burst ended: the view chosen
//   [Assi]3 <cycle>                  the control thread woke for this
//                                    body sense (its time keeping)
//   [Upda] [Exec]                    the model update and the decision
//   sent <cycle> <commands>          what was sent since the last decision
//                                    (the receiver's view changes
//                                    included), after each decision
//
// and, first of all, "variant <name>", the program's tuned values
// (decision/variant.h), and "options <arguments>", its command line.
// Writing is buffered in the recorder's own buffer and allocates nothing
// after Open. The first failed write is said once on the error stream, and
// the recording stops there; the player plays on.
class ReplayRecorder {
 public:
  ReplayRecorder() = default;
  ~ReplayRecorder() { Close(); }
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Creates or empties `path`; false, with errno set, when it cannot.
  bool Open(const char* path);
  // Open, and no write has failed.
  bool Recording() const { return file_ != nullptr && !failed_; }
  // Writes out what is buffered and closes the file.
  void Close();

  // The program: its variant's name and its arguments.
  void Program(const char* variant, int argc, const char* const* argv);
  // The team name and the init reply: the recording's first lines.
  void Start(const char* team, const char* init_reply);
  void Startup(long long stamp, const char* message);
  void Received(long long stamp, const char* message);
  // The end of the receiver's burst; `view_stamp` is the stamp of the last
  // view change sent (stopwatch event 0).
  void EndBurst(long long view_stamp);
  void Woke(int cycle);
  void Decided(int cycle, long long view_stamp);
  void Sent(const char* text);
  // The view change stamp as it stands before anything is recorded: only a
  // later one is written.
  void KnowViewStamp(long long stamp) { view_stamp_ = stamp; }

  // How much of a message a line holds: as much as the receiver reads of a
  // datagram, which the replay driver's lines (StringBuffer::kLineSize)
  // take after any channel name.
  static constexpr std::size_t kPayloadRoom = StringBuffer::kSize - 1;

 private:
  void line(const char* channel, const char* payload);
  void number(const char* channel, long long value);
  void viewStamp(long long stamp);
  void put(const char* text, std::size_t length);
  void fail();

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  bool in_burst_ = false;
  long long view_stamp_ = 0;
  char path_[256] = {};
  SentCommands sent_;
  char buffer_[1 << 16];
};
