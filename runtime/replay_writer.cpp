/*
 * Builds, in a string, a recording the replay driver reads, from a log of server messages.
 * ReplayWriter appends one "[channel]payload" line per call. ConvertRecording writes the team name
 * first. It then passes the first message (the init reply) and the start-up messages to Startup.
 * Every later message goes to Received, which writes its stamp before it and, after a body sense,
 * a model update and a decision.
 */
#include "runtime/replay_writer.h"

#include <cstdlib>
#include <fstream>

#include "runtime/stopwatch.h"

void ReplayWriter::line(const char* channel, const std::string& payload) {
  out_ += '[';
  out_ += channel;
  out_ += ']';
  out_ += payload;
  out_ += '\n';
}

void ReplayWriter::Team(const std::string& name) { line("Init", name); }

void ReplayWriter::Startup(const std::string& message) { line("Init", message); }

void ReplayWriter::Received(long long ms, const std::string& message) {
  line("Watch", std::to_string(Stamp(ms)));
  line("Info", message);
  // Only a message that begins with "(sense_body" ends a cycle; a shorter message compares
  // unequal.
  if (message.compare(0, 11, "(sense_body") == 0) {
    line("Upda", "");
    line("Exec", "");
  }
}

// For 1234 ms this gives sec 1 and usec 234000, which Packed then joins into one number.
long long ReplayWriter::Stamp(long long ms) {
  UniformTime t;
  t.sec = static_cast<std::int32_t>(ms / 1000);
  t.usec = static_cast<std::int32_t>(ms % 1000 * 1000);
  return t.Packed();
}

namespace {

bool failWith(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what;
  return false;
}

// The milliseconds at the start of `text` and the rest after one blank.
bool readMs(const std::string& text, long long& ms, std::string& rest) {
  char* end = nullptr;
  ms = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || ms < 0 || *end != ' ') return false;
  rest = text.substr(static_cast<std::size_t>(end - text.c_str()) + 1);
  return true;
}

}  // namespace

bool ConvertRecording(const std::string& path, const std::string& team, std::string& out,
                      std::string* error) {
  std::ifstream in(path);
  if (!in) return failWith(error, "cannot read " + path);
  ReplayWriter writer(out);
  writer.Team(team);
  int messages = 0;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // Empty lines and lines beginning "truth " take part in neither the count of messages nor the
    // check of form.
    if (text.empty() || text.compare(0, 6, "truth ") == 0) continue;
    long long ms = 0;
    std::string message;
    bool ok = false;
    if (text.compare(0, 4, "msg ") == 0) {
      ok = readMs(text.substr(4), ms, message);
    } else {
      std::string rest;
      const std::size_t blank = std::string::npos;
      ok = readMs(text, ms, rest);
      // A line such as "250 p1 (see ...)" gives the message "(see ...)". A line without a second
      // blank is not a message line.
      const std::size_t after_receiver = ok ? rest.find(' ') : blank;
      ok = ok && after_receiver != blank;
      if (ok) message = rest.substr(after_receiver + 1);
    }
    if (!ok) return failWith(error, path + ":" + std::to_string(number) + ": not a message line");
    // Indexes 0 to 9 go here: the init reply and then the 9 start-up messages.
    if (messages <= ReplayWriter::kStartupMessages) {
      writer.Startup(message);
    } else {
      writer.Received(ms, message);
    }
    ++messages;
  }
  // On failure `out` keeps what was already appended, at least the team line.
  if (messages == 0) return failWith(error, path + ": no message");
  return true;
}
