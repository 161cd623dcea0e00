#pragma once

#include <string>

// Writes recordings in the format of the offline replay driver
// (runtime/replay.h), e.g. from recorded server messages.
class ReplayWriter {
 public:
  // The player reads this many messages after the init reply before it
  // initialises the agent.
  static constexpr int kStartupMessages = 9;

  explicit ReplayWriter(std::string& out) : out_(out) {}

  // The own team name: the first line.
  void Team(const std::string& name);
  // The init reply, then the start-up messages.
  void Startup(const std::string& message);
  // A message received `ms` milliseconds into the recording: its arrival
  // stamp and the message; after a body sense, the cycle's model update and
  // decision.
  void Received(long long ms, const std::string& message);

  // The packed arrival stamp of a millisecond count.
  static long long Stamp(long long ms);

 private:
  void line(const char* channel, const std::string& payload);

  std::string& out_;
};

// Converts a recording of received messages into the replay format. Lines
// "<ms> <receiver> <message>" and "msg <ms> <message>" are messages, lines
// beginning with "truth" are left out. The first message is written as the
// init reply and the next kStartupMessages as start-up messages. False,
// with `error` set, when the file cannot be read, a line has another form or
// no message is found.
bool ConvertRecording(const std::string& path, const std::string& team, std::string& out,
                      std::string* error = nullptr);
