#pragma once

// The player process: start-up, the receiver and control threads, and the
// watchdog that ends the process when the server falls silent.

// The whole run of one player: options, registration, the two worker
// threads, then the watchdog. 0 when the server fell silent, 1 when the
// start-up failed. Both programs' entry points are this call.
int RunPlayer(int argc, char** argv);

// Registers with the server and starts both worker threads; 1 on success,
// 0 on any failure (the caller then runs `destruction`), with the reason in
// StartFailure().
int InitInstance();

// False, with the reason in StartFailure(), when the options refused a value
// or the team name is not one the server takes.
bool OptionsAllowStart();

// Why the start-up failed, as one line of text. A player that cannot start
// writes it on its error stream after kStartFailurePrefix, always.
const char* StartFailure();
constexpr const char* kStartFailurePrefix = "cannot start: ";

// The receiver thread: every datagram is stamped, parsed under the model
// lock and signalled to the control thread.
void* InfProc(void* arg);

// The control thread: one model update and one decision per body sense.
void* CtrlProc(void* arg);

// The watchdog's step: false when no datagram arrived since the previous
// call (the server is then taken as gone).
bool CheckServer();

// Stops and joins the worker threads that run, closes and frees the socket
// and releases the events. Used after a failed start-up and at the end.
void destruction();

// Command-line flag (not an option of the parameter classes) that makes the
// control thread write one line per cycle to the standard error stream:
// "cycle <n> wait <none|sight|team>", after the cycle's decision.
constexpr const char* kTraceCyclesFlag = "-trace_cycles";
