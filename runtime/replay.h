#pragma once

#include <pthread.h>

#include <cstdio>

// The offline replay driver: runs the player without a server over a
// recording of a match, line by line, through the same parser, model update
// and decision, so that a recorded match can be run again. With no socket
// every command the decision sends is dropped (a decision listener sees
// them).
//
// A recording is a text file (ClientParam::matfile). A line that matters
// holds "[", a channel name and one separator character, then the payload;
// what stands before the "[" is ignored, a line without "[" is skipped, and
// the line end ("\n" or "\r\n") is not part of the payload:
//
//   [Init]TeamA                        the own team name (first line)
//   [Init](init l 2 before_kick_off)   the init reply (second line)
//   [Init](server_param ...)           start-up messages, parsed before the
//                                      agent's initialisation
//   [Watch]123456                      arrival stamp of the next message
//   [Info](sense_body 0 ...)           a server message
//   [Upda]                             the per-cycle model update
//   [Exec]                             the decision of one cycle
//   [Assi]1 1 12 0.3 0.1 100           a recorded command effect or event
//
// A stamp is one decimal 64-bit number: seconds in the low 32 bits,
// microseconds in the high 32 bits.
//
// The [Assi] entries, by their first number:
//   0 <flag> [<angle> <width>]     visual information coming (flag 1) or not
//   1 <kind> <cycle> <numbers>     a command effect: 1 dash x y power, 2 turn
//                                  angle, 3 kick x y power, 5 neck angle,
//                                  9 view <next view cycle> <width>
//   2 <event> <stamp> <width> <quality>
//                                  a view change at that stamp
//   3 <cycle>                      the control thread woke for the body
//                                  sense of <cycle>: its time keeping (the
//                                  stopwatch's cycle and correction factor)
//   4 <stamp>                      the clock's reading for what follows
//   5 1, 5 0                       a burst of datagrams begins (the view
//                                  choice is held back) and ends (the view
//                                  is chosen for the newest sight)
//
// The replay reads no real clock: the stopwatch's clock reads the last
// stamp the recording gave ([Watch] or [Assi]4), so that a view change made
// during the replay takes the stamp the player took. The player's own
// recordings (option -record, runtime/replay_recorder.h) hold every entry
// the player's model took, in its order.

enum ReplayChannel {
  kReplayInit = 0,
  kReplayInfo = 1,
  kReplayUpdate = 2,
  kReplayExec = 3,
  kReplayAssist = 4,
  kReplayWatch = 5,
  kReplayChannels = 6,
};

// Readline's results besides a channel.
constexpr int kReplayEnd = -1;      // end of the recording
constexpr int kReplayBadLine = -2;  // a line the driver cannot take

// How far the last replay got.
struct ReplayStatus {
  int lines = 0;  // lines read
  int channel_lines[kReplayChannels] = {};
  int failed_line = 0;       // the line that stopped the replay; 0 when none
  const char* failure = "";  // why, in a few words
};

extern ReplayStatus replay_status;
// The open recording, and the replay thread.
extern std::FILE* fp_mat;
extern pthread_t sigoffclient;

// Replays ClientParam::matfile: 1 after the whole recording ran, 0 when it
// cannot be opened, begins wrongly (no plain team name, no init reply), holds
// a line the driver cannot take (replay_status says which), or the thread
// cannot be created.
int InitInstance_E();

// The steps of InitInstance_E without the thread: StartReplay opens the
// recording and runs the start-up (team name, init reply, the start-up
// messages, Agent::Initialize); 1 on success. OffProc then replays the rest
// in the calling thread; EndReplay closes the recording.
int StartReplay();
void EndReplay();

// The replay loop: every line to its channel until the end or a bad line.
void* OffProc(void* arg);

// The next line's channel and payload (within StringBuffer::matbuf), or
// kReplayEnd, or kReplayBadLine for an unknown channel or a line longer than
// the buffer holds (StringBuffer::kLineSize - 1 characters: room for any
// datagram the player reads after its channel name).
int Readline(char*& payload);

// One [Assi] entry (see above); false, changing nothing, when a number is
// missing or out of its range or the kind is unknown.
bool Assistant(char* payload);
// A recorded arrival stamp for the next message (also the replay's clock);
// false when malformed.
bool SetWatch(char* payload);

// Called after each decision of a replay with its cycle (the parser's
// latest) and the texts sent since the previous decision, one after
// another as they would have gone out (see SentCommands); null: none. Set
// before the replay starts.
using ReplayDecisionListener = void (*)(int cycle, const char* commands);
void SetReplayDecisionListener(ReplayDecisionListener listener);
void ExecuteAI();
void destruction_E();

// Destroys every global object of the model, the parser, view control,
// team communication, the skills, the stopwatch and the decision objects and
// builds it again in place, as at static construction; the parameter
// classes keep their values. A process replays once; tests and benchmarks
// that replay several recordings start each from here. Single thread only.
void RebuildPlayerState();
