/*
 * Writes the running player's recording one entry at a time. Each entry goes through line(), which
 * puts the channel name in brackets before the payload and a line end after it, and then through
 * put(). put() writes through stdio into the recorder's own buffer and sets the failed state at
 * the first short write, after which Recording() is false and nothing more is written. Two fields
 * carry state between calls: in_burst_ pairs each "5 1" with one "5 0", and view_stamp_ keeps out
 * a "4" entry whose stamp did not change. SentCommands gathers the texts sent between two
 * decisions, and Decided writes them out and empties it.
 */
#include "runtime/replay_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/network.h"

namespace {

// Characters that would end a line, or (outside a payload) start a channel.
bool breaksLine(char c) { return c == '\n' || c == '\r'; }
// The replay driver takes any line holding '[' as a channel line, so text written on a "sent",
// "variant" or "options" line must hold none; otherwise the driver would no longer skip that line.
bool breaksFreeText(char c) { return breaksLine(c) || c == '['; }

}  // namespace

// Once the mark is written nothing more is added, so the mark stays at the end. While not cut,
// length_ + 5 < kSize always holds, so the mark fits. For example, with length_ 2040 and a
// 3-character text, 2040 + 3 + 5 = 2048 is not below 2048, so the mark is written instead and the
// text ends at 2045, followed by its terminator.
void SentCommands::Add(const char* text) {
  if (cut_) return;
  const std::size_t n = strnlen(text, kSize);
  const std::size_t mark = sizeof kCutMark - 1;
  if (length_ + n + mark >= kSize) {
    std::memcpy(text_ + length_, kCutMark, mark);
    length_ += mark;
    text_[length_] = '\0';
    cut_ = true;
    return;
  }
  for (std::size_t i = 0; i < n; ++i) text_[length_ + i] = breaksFreeText(text[i]) ? '?' : text[i];
  length_ += n;
  text_[length_] = '\0';
}

void SentCommands::Clear() {
  length_ = 0;
  text_[0] = '\0';
  cut_ = false;
}

// For cycle 12 and "(dash 100)" this gives "12 (dash 100)"; with no commands it gives "12". The
// result is the untruncated length and can be size or more.
int FormatDecision(char* out, std::size_t size, int cycle, const char* commands) {
  return std::snprintf(out, size, commands[0] == '\0' ? "%d%s" : "%d %s", cycle, commands);
}

// Close() comes first, so reopening flushes and closes any earlier file. The path is kept, cut to
// 255 characters, only for the error message.
bool ReplayRecorder::Open(const char* path) {
  Close();
  std::snprintf(path_, sizeof path_, "%s", path);
  file_ = std::fopen(path, "w");
  if (file_ == nullptr) return false;
  // The recorder's own buffer: stdio allocates none.
  std::setvbuf(file_, buffer_, _IOFBF, sizeof buffer_);
  // Each recording starts with no failure, no open burst, no known view stamp and no gathered
  // commands.
  failed_ = false;
  in_burst_ = false;
  view_stamp_ = 0;
  sent_.Clear();
  return true;
}

// fclose writes out what is still buffered, so a late write failure shows up here. It is reported
// only when no earlier failure was.
void ReplayRecorder::Close() {
  if (file_ == nullptr) return;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed && !failed_) fail();
}

// errno is that of the call that just failed, since fail() runs right after it.
void ReplayRecorder::fail() {
  if (failed_) return;
  failed_ = true;
  std::fprintf(stderr, "record: cannot write %s (%s); the recording stops here\n", path_,
               std::strerror(errno));
}

void ReplayRecorder::put(const char* text, std::size_t length) {
  if (!Recording() || length == 0) return;
  if (std::fwrite(text, 1, length, file_) != length) fail();
}

// "[Watch]", the longest channel name, then a whole datagram and the line
// end: a line the replay driver reads in one piece.
static_assert(sizeof "[Watch]" - 1 + ReplayRecorder::kPayloadRoom + 1 < StringBuffer::kLineSize);

// The payload is cut at kPayloadRoom characters. Each '\n' or '\r' is written as a blank, piece by
// piece, so "a\r\nb" becomes "a  b" and the line keeps its length.
void ReplayRecorder::line(const char* channel, const char* payload) {
  if (!Recording()) return;
  char head[16];
  const int n = std::snprintf(head, sizeof head, "[%s]", channel);
  put(head, static_cast<std::size_t>(n));
  // A datagram holds no line end (the server sends none); one that did is
  // written with blanks, so that it cannot split its line.
  const std::size_t length = strnlen(payload, kPayloadRoom);
  std::size_t from = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (!breaksLine(payload[i])) continue;
    put(payload + from, i - from);
    put(" ", 1);
    from = i + 1;
  }
  put(payload + from, length - from);
  put("\n", 1);
}

void ReplayRecorder::number(const char* channel, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld", value);
  line(channel, text);
}

// A "4" entry is written only when the stamp differs from the last one written or the one given to
// KnowViewStamp.
void ReplayRecorder::viewStamp(long long stamp) {
  if (stamp == view_stamp_) return;
  view_stamp_ = stamp;
  char text[40];
  std::snprintf(text, sizeof text, "4 %lld", stamp);
  line("Assi", text);
}

// argv[0] is left out, so "-record x" gives the line "options -record x".
void ReplayRecorder::Program(const char* variant, int argc, const char* const* argv) {
  put("variant ", 8);
  for (const char* c = variant; *c != '\0'; ++c) put(breaksFreeText(*c) ? "?" : c, 1);
  put("\noptions", 8);
  for (int i = 1; i < argc; ++i) {
    put(" ", 1);
    const std::size_t n = std::strlen(argv[i]);
    for (std::size_t k = 0; k < n; ++k) put(breaksFreeText(argv[i][k]) ? "?" : argv[i] + k, 1);
  }
  put("\n", 1);
}

void ReplayRecorder::Start(const char* team, const char* init_reply) {
  line("Init", team);
  line("Init", init_reply);
}

void ReplayRecorder::Startup(long long stamp, const char* message) {
  number("Watch", stamp);
  line("Init", message);
}

// Only the first message after a burst's end opens a new burst with "5 1".
void ReplayRecorder::Received(long long stamp, const char* message) {
  if (!in_burst_) line("Assi", "5 1");
  in_burst_ = true;
  number("Watch", stamp);
  line("Info", message);
}

// The stamp comes before "5 0" so that the replay's clock already reads it when the view is
// chosen.
void ReplayRecorder::EndBurst(long long view_stamp) {
  if (!in_burst_) return;
  in_burst_ = false;
  viewStamp(view_stamp);
  line("Assi", "5 0");
}

void ReplayRecorder::Woke(int cycle) {
  char text[32];
  std::snprintf(text, sizeof text, "3 %d", cycle);
  line("Assi", text);
}

// The extra 32 bytes hold the cycle and its blank. snprintf reports the untruncated length, so the
// write is clamped to what the buffer holds. Clearing afterwards leaves only the texts sent after
// this decision for the next "sent" line.
void ReplayRecorder::Decided(int cycle, long long view_stamp) {
  viewStamp(view_stamp);
  line("Upda", "");
  line("Exec", "");
  char text[SentCommands::kSize + 32];
  const int n = FormatDecision(text, sizeof text, cycle, sent_.Text());
  put("sent ", 5);
  put(text, std::min(static_cast<std::size_t>(n), sizeof text - 1));
  put("\n", 1);
  sent_.Clear();
}

// Nothing is gathered while not recording.
void ReplayRecorder::Sent(const char* text) {
  if (Recording()) sent_.Add(text);
}
