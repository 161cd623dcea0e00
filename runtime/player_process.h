#pragma once

#include <chrono>

// The player process: start-up, the receiver and control threads, and the
// watchdog that ends the process when the server falls silent.

// The whole run of one player: options, registration, the two worker
// threads, then the watchdog. 0 when the match is over (the server fell
// silent after the referee's time_over, or its reply to the init already
// named time_over as the play mode), 1 when the start-up failed,
// kServerFellSilentStatus when the server fell silent before time_over, and
// kNumberTakenStatus when the server still answers but has stopped serving
// this player. Both programs' entry points are this call.
int RunPlayer(int argc, char** argv);

// A player whose server fell silent before time_over says so in one line on
// its error stream, after this prefix, always, and ends with this status.
constexpr int kServerFellSilentStatus = 3;
constexpr const char* kServerFellSilentPrefix = "server fell silent: ";

// The server sent this player nothing for the silence limit, yet still
// answers on its init port, and sends the player nothing while it is asked
// (a server that was only stalled serves the player again as it answers:
// that stays kServerFellSilentStatus). Most likely another client took the
// uniform number over with a reconnect (which the server accepts at any
// stoppage, and then serves only the new client); a player that a monitor
// removed without a card ends the same way. Said in one line after this
// prefix, always.
constexpr int kNumberTakenStatus = 4;
constexpr const char* kNumberTakenPrefix = "number taken: ";

// The server's reply to the init or reconnect named time_over as the play
// mode: the match has ended, and the player ends at once (status 0), saying
// so in one line after this prefix.
constexpr const char* kMatchOverPrefix = "match over: ";

// How the watchdog spends the silence limit (option -silence_limit, in
// seconds): `steps` looks in a row that find no datagram, `step` apart, end
// the player, so it ends between the limit and the limit plus one step after
// the last datagram. The step is at most 2 s. After time_over one silent look
// ends it.
struct WatchdogPlan {
  int steps = 1;
  std::chrono::milliseconds step{2000};
};
WatchdogPlan PlanWatchdog(float limit_seconds);

// Registers with the server and starts both worker threads; 1 on success,
// 0 on any failure (the caller then runs `destruction`), with the reason in
// StartFailure(). A reconnect that the server refuses during play on is
// asked again once a second, and once more at the end of the wait, for up to
// `reconnect_wait` seconds.
int InitInstance();

// False, with the reason in StartFailure(), when the options refused a value
// or the team name is not one the server takes.
bool OptionsAllowStart();

// Opens the player's own recording when the option -record names one, and
// writes the program (its variant and command line) into it; false, with the reason in
// StartFailure(), when the file cannot be written.
bool StartRecording(int argc, const char* const* argv);

// Why the start-up failed, as one line of text. A player that cannot start
// writes it on its error stream after kStartFailurePrefix, always.
const char* StartFailure();
constexpr const char* kStartFailurePrefix = "cannot start: ";

// The receiver thread: it waits until a datagram is queued, then takes the
// model lock and receives and parses every datagram queued, signalling each
// kind to the control thread; nothing leaves the socket outside the lock, so
// a backlog is answered once.
void* InfProc(void* arg);

// The control thread: one model update and one decision per body sense. The
// decision waits, under the lock, until nothing is left queued on the socket
// (for a few milliseconds at most), so it answers the newest cycle queued,
// not one that a backlog has already overtaken.
void* CtrlProc(void* arg);

// The watchdog's step: false when the server is taken as gone (no datagram
// in the last looks that the silence limit allows, or in the last look after
// time_over).
bool CheckServer();

// Stops and joins the worker threads that run, closes and frees the socket
// and releases the events. Used after a failed start-up and at the end.
void destruction();
