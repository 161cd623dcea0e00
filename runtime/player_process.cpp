#include "runtime/player_process.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "decision/variant.h"
#include "protocol/actions.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/cycle_wait.h"
#include "runtime/get_options.h"
#include "runtime/log.h"
#include "runtime/my_error.h"
#include "runtime/network.h"
#include "runtime/printable_text.h"
#include "runtime/process_state.h"
#include "runtime/replay_recorder.h"
#include "runtime/server_param.h"
#include "runtime/world.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// The server's reply is followed by this many messages, read before the
// threads start: server parameters, player parameters and player types.
constexpr int kStartupMessages = 9;

// The watchdog looks every step whether a datagram came since its last look;
// after `steps` silent looks in a row the server is taken as gone. The step
// is at most 2 s, so the default limit of 2 s is one step of 2 s.
WatchdogPlan g_watchdog = PlanWatchdog(2.0f);
int g_silent_steps = 0;
// The referee ended the match: the server's silence that follows is its end,
// and one silent step suffices.
std::atomic<bool> g_time_over_heard{false};
// The server's reply to the init named time_over: there is nothing to play.
bool g_over_at_start = false;

// Signalled, under the model lock, each time the receiver has emptied the
// socket's queue (or stops): the control thread waits on it before deciding
// while datagrams are still queued.
std::condition_variable g_queue_parsed;
// How long a decision waits at most for the receiver to empty the queue: a
// backlog is parsed in one hold of the lock, well within it, and a sender
// that never pauses delays the decision by no more than this.
constexpr std::chrono::milliseconds kQueuedInputWait{20};

// The player's own recording (option -record), written under the model
// lock by whichever thread holds it.
ReplayRecorder g_recording;
void recordSent(const char* text) { g_recording.Sent(text); }

// The stopwatch's stamps as the recording writes them: the arrival of the
// message being parsed, and the last view change.
long long arrivalStamp() { return Stopwatch::FormatTime(World::stopwatch.cachetime).Packed(); }
long long viewChangeStamp() { return World::stopwatch.GetRawData_Event(0).Packed(); }

bool g_infthread_started = false;
bool g_ctrlthread_started = false;

// Why the start failed, in the player's words; the first reason given is the
// one said.
char g_start_failure[256] = "";
// How much of a text from outside (the server's reply, the host name) a
// reason quotes.
constexpr std::size_t kQuoted = 100;

void failStart(const char* format, ...) __attribute__((format(printf, 1, 2)));
void failStart(const char* format, ...) {
  if (g_start_failure[0] != '\0') return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_start_failure, sizeof g_start_failure, format, args);
  va_end(args);
}

// The server's address as the options gave it, for the reasons (the
// server's parameter message restates the port later).
struct ServerName {
  char host[kQuoted + 1];
  int port = ServerParam::port;
  ServerName() { CopyPrintable(host, sizeof host, ServerParam::host, kQuoted); }
};

void failConnection(ConnectError why) {
  const ServerName server;
  switch (why) {
    case ConnectError::kPort:
      failStart("no server port: %d is not a port from 1 to 65535 (option -port)", server.port);
      break;
    case ConnectError::kHost:
      failStart("no server host named '%s' (option -host)", server.host);
      break;
    case ConnectError::kSocket:
    case ConnectError::kNone:
      failStart("the system gave no UDP socket to reach %s:%d", server.host, server.port);
      break;
  }
}

// The server's answer to a reconnect while the ball is in play: it takes the
// player back at the next stoppage.
bool refusedUntilStoppage(const char* reply) {
  return std::strcmp(reply, "(error cannot_reconnect_while_playon)") == 0;
}

// The start-up's reason for a reply that is not an init reply: the server's
// own words when it refused, and how often it was asked when it was asked
// until the wait ran out.
void failInitReply(const char* reply, int tries) {
  char quoted[kQuoted + 1];
  CopyPrintable(quoted, sizeof quoted, reply, kQuoted);
  const char* asked = ServerParam::IP_reconnect != 0 ? "reconnect" : "init";
  if (std::strncmp(reply, "(error", 6) != 0) {
    failStart("the server's reply is no init reply: %s", quoted);
  } else if (tries > 1 && refusedUntilStoppage(reply)) {
    failStart("the server refused the %s %d times in %g s (option -reconnect_wait): %s", asked,
              tries, static_cast<double>(ClientParam::reconnect_wait), quoted);
  } else {
    failStart("the server refused the %s: %s", asked, quoted);
  }
}

const char* waitName(CycleWait::Kind kind) {
  switch (kind) {
    case CycleWait::kSight: return "sight";
    case CycleWait::kTeamMessage: return "team";
    case CycleWait::kNone: break;
  }
  return "none";
}

// Real-time round-robin scheduling; refused without the privilege (as in
// most containers), and then the thread keeps the default policy.
void trySchedule(pthread_t thread, int below_max) {
  sched_param param{};
  param.sched_priority = sched_get_priority_max(SCHED_RR) - below_max;
  if (pthread_setschedparam(thread, SCHED_RR, &param) != 0) my_error("Real-time scheduling refused");
}

// Tells both worker threads to leave. Under the model lock, so the control
// thread cannot clear the wake-up after it was given: it resets its events
// and checks ServerAlive under the same lock.
void requestStop() {
  std::lock_guard<std::mutex> lock(parse_update_mutex);
  ServerAlive = 0;
  SetEvent(newsenseinfo_event);
  g_queue_parsed.notify_all();
}

// The datagrams that queued up while the receiver thread was away (the
// player itself stalled, or a decision held the model lock) are parsed in
// one hold of the lock, at most this many: the control thread then answers
// the newest cycle only. The bound is far more than a stall of seconds
// queues, and keeps a sender that never pauses from starving the decision.
constexpr int kMaxBurst = 1024;

// Parses the datagram in the receive buffer, with the stopwatch's stamp as
// its arrival, and signals its kind to the control thread. Under the model
// lock.
void parseReceived(Sensory& sensory) {
  NoResponseFromServer = 0;
  sensory.Parse(StringBuffer::recvbuf);
  if (sensory.time_over) g_time_over_heard = true;
  const bool sight = sensory.LastMsgIsSight();
  const bool sense = sensory.LastMsgIsSense();
  if (sight) {
    SetEvent(newsightinfo_event);
  } else if (sense) {
    SetEvent(newsenseinfo_event);
  } else if (sensory.LastMsgIsNonemptySound()) {
    SetEvent(newsoundinfo_event);
  }
  if (sensory.LatestTime > sensory.PrevInterruptTime || (wm::situation.ClockStopped && sense)) {
    // A new cycle began: a sight of the old one must not end the wait for
    // the sight of this one.
    if (!sight) ResetEvent(newsightinfo_event);
    World::stopwatch.TimeNow(2, sensory.LatestTime);
  }
}

// Receives and parses every datagram queued on the socket, at most
// kMaxBurst of them, then chooses the view once, for the newest sight. Under
// the model lock. -1 when the socket was shut down or failed.
int parseQueued(Sensory& sensory) {
  int result = 0;
  sensory.DeferViewChoice();
  for (int n = 0; n < kMaxBurst && ServerAlive != 0; ++n) {
    const int queued = Network::receive_queued(StringBuffer::recvbuf, Network::sock);
    if (queued != 1) {
      result = queued;
      break;
    }
    // The first was stamped when it woke the receiver; the ones queued
    // behind it when they are parsed.
    if (n > 0) World::stopwatch.Setcachetime();
    g_recording.Received(arrivalStamp(), StringBuffer::recvbuf);
    parseReceived(sensory);
  }
  sensory.ChooseDeferredView();
  g_recording.EndBurst(viewChangeStamp());
  g_queue_parsed.notify_all();
  return result;
}

// Lets the receiver parse whatever is queued on the socket before the
// decision reads the model: after a stall, the wait for the old cycle's
// sight has long run out, and without this the decision would answer that
// cycle while the newer ones wait on the socket, then answer again once they
// are parsed. Called with the model lock held; returns with it held.
void awaitQueuedInput(std::unique_lock<std::mutex>& lock) {
  const auto until = std::chrono::steady_clock::now() + kQueuedInputWait;
  while (ServerAlive != 0 && Network::has_queued(Network::sock)) {
    if (g_queue_parsed.wait_until(lock, until) == std::cv_status::timeout) break;
  }
}

// Whether the init or reconnect reply names time_over as the play mode.
bool replySaysTimeOver(const char* reply) {
  static constexpr char kEnd[] = " time_over)";
  const std::size_t n = std::strlen(reply);
  return n >= sizeof kEnd - 1 && std::strcmp(reply + n - (sizeof kEnd - 1), kEnd) == 0;
}

// What asking the server's init port told of a server that fell silent to
// this player.
enum class Silence {
  kGone,         // no answer: the server stopped or is stalled still
  kStalled,      // it sent this player a datagram again while it was asked
  kNumberTaken,  // it answers there, and still sends this player nothing
};

// How long the init port has to answer, and how long after its answer the
// player's own socket is still watched: a server resumed after a stall
// sends the cycles it owes at once, and one that runs serves each player
// every cycle (100 ms at the default step).
constexpr int kAnswerWaitMs = 500;
constexpr int kWatchAfterAnswerMs = 1000;

// A datagram the receiver parsed after the watchdog's verdict.
bool servedMeanwhile() { return NoResponseFromServer.load() == 0; }

// Asks the server's init port whether the server still runs (it answers a
// text it does not know with an error reply from there), from a socket of
// its own aimed at the address resolved at the start, while the player's
// own socket stays open and is watched: a server that was only stalled
// (stopped, swapped out) answers as it resumes and then serves the player
// again, so any datagram of the server that reaches the player meanwhile is
// a stall. Called after the watchdog's verdict (ServerAlive 0), before the
// socket is closed: the receiver thread takes nothing more from it.
Silence askInitPort() {
  switch (Network::ask_init_port(Network::sock, "(are_you_there)", kAnswerWaitMs, kWatchAfterAnswerMs,
                                 servedMeanwhile)) {
    case Network::InitPortAnswer::kServed: return Silence::kStalled;
    case Network::InitPortAnswer::kAnswered: return Silence::kNumberTaken;
    case Network::InitPortAnswer::kNone: break;
  }
  return Silence::kGone;
}

}  // namespace

WatchdogPlan PlanWatchdog(float limit_seconds) {
  const double limit_ms = std::round(static_cast<double>(limit_seconds) * 1000.0);
  const int steps = limit_ms > 2000 ? static_cast<int>(std::ceil(limit_ms / 2000.0)) : 1;
  WatchdogPlan plan;
  plan.steps = steps;
  plan.step = std::chrono::milliseconds(static_cast<long long>(std::round(limit_ms / steps)));
  if (plan.step.count() < 1) plan.step = std::chrono::milliseconds(1);
  return plan;
}

int RunPlayer(int argc, char** argv) {
  // A write into a pipe whose reader ended (a recording into "| head" or a
  // fifo) fails with EPIPE instead of ending the player unsaid: the recorder
  // says so once and stops, and the player plays on.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  GetOptions(argc, argv);
  g_watchdog = PlanWatchdog(ClientParam::silence_limit);
  // As the options name it: the server's parameter message restates the port.
  const ServerName server;
  int status = 0;
  if (!OptionsAllowStart() || !StartRecording(argc, argv) || InitInstance() == 0) {
    status = g_over_at_start ? 0 : 1;
  } else {
    do {
      std::this_thread::sleep_for(g_watchdog.step);
    } while (CheckServer());
    if (!g_time_over_heard) status = kServerFellSilentStatus;
  }
  const Sensory& sensory = Perceptron::sensory;
  Silence silence = Silence::kGone;
  if (status == kServerFellSilentStatus) {
    bool sent_off = false;
    {
      std::lock_guard<std::mutex> lock(parse_update_mutex);
      sent_off = sensory.sent_off;
    }
    // A player sent off hears nothing more from a server that still runs:
    // that silence is no number taken over.
    if (!sent_off) silence = askInitPort();
    if (silence == Silence::kNumberTaken) status = kNumberTakenStatus;
  }
  destruction();
  // Both worker threads have ended: nothing more is recorded.
  Network::SetSendListener(nullptr);
  g_recording.Close();
  if (status == 1) std::fprintf(stderr, "%s%s\n", kStartFailurePrefix, StartFailure());
  if (g_over_at_start) {
    char reply[kQuoted + 1];
    CopyPrintable(reply, sizeof reply, StringBuffer::recvbuf, kQuoted);
    std::fprintf(stderr, "%sthe server at %s:%d answered %s: the match has ended, nothing is left "
                 "to play\n", kMatchOverPrefix, server.host, server.port, reply);
  }
  // Both worker threads have ended: the parser's clock is read alone.
  const int last_cycle = static_cast<int>(sensory.LatestTime);
  const double limit = static_cast<double>(ClientParam::silence_limit);
  if (status == kServerFellSilentStatus) {
    std::fprintf(stderr, "%sthe server at %s:%d sent nothing for %.1f s (option -silence_limit) "
                 "before time_over; last cycle heard %d%s\n", kServerFellSilentPrefix, server.host,
                 server.port, limit, last_cycle,
                 silence == Silence::kStalled ? "; it sent again as the player ended: a stall" : "");
  }
  if (status == kNumberTakenStatus) {
    std::fprintf(stderr, "%sthe server at %s:%d still answers, but sent this player (%s %d) "
                 "nothing for %.1f s (option -silence_limit) after cycle %d, nor while it was "
                 "asked: most likely another client took the number over with a reconnect (a "
                 "player that a monitor removed without a card ends with this line too)\n",
                 kNumberTakenPrefix, server.host, server.port, Perceptron::MyTeamName,
                 ClientParam::Number, limit, last_cycle);
  }
  // Both worker threads have ended: the tally is read alone.
  char errors[ServerErrorTally::kSummarySize];
  if (sensory.server_errors.Summary(errors, sizeof errors)) {
    std::fprintf(stderr, "%s\n", errors);
  }
  return status;
}

bool OptionsAllowStart() {
  if (OptionRefusal()[0] != '\0') {
    failStart("%s", OptionRefusal());
    return false;
  }
  // The server takes team names of at most this many characters and refuses
  // the init of a longer one.
  constexpr int kServerTeamNameLength = 15;
  static_assert(kServerTeamNameLength < Perceptron::kTeamNameSize);
  if (!Actions::IsTeamName(Perceptron::MyTeamName, kServerTeamNameLength + 1)) {
    char name[Perceptron::kTeamNameSize];
    CopyPrintable(name, sizeof name, Perceptron::MyTeamName, sizeof name - 1);
    failStart("%s%s%s: give -team_name with 1 to %d letters, digits, '-' or '_'",
              name[0] == '\0' ? "no team name" : "bad team name '", name,
              name[0] == '\0' ? "" : "'", kServerTeamNameLength);
    return false;
  }
  return true;
}

bool StartRecording(int argc, const char* const* argv) {
  const char* path = ClientParam::recordfile;
  if (path[0] == '\0') return true;
  if (!g_recording.Open(path)) {
    char quoted[kQuoted + 1];
    CopyPrintable(quoted, sizeof quoted, path, kQuoted);
    failStart("cannot write the recording '%s' (option -record): %s", quoted, std::strerror(errno));
    return false;
  }
  g_recording.Program(CurrentVariant().name, argc, argv);
  return true;
}

const char* StartFailure() {
  return g_start_failure[0] != '\0' ? g_start_failure : "the start-up failed";
}

int InitInstance() {
  Log::InitLog();
  ConnectError why = ConnectError::kNone;
  Network::sock = Network::init_connection(ServerParam::host, ServerParam::port, &why);
  if (Network::sock == nullptr) {
    my_error("Wrong Host %s!", ServerParam::host);
    failConnection(why);
    return 0;
  }
  const ServerName server;
  Network::sock->reconnecting = ServerParam::IP_reconnect != 0;
  // A team name the effector refuses sends nothing: no reply can come.
  if (!Skill::action.send_init_message()) {
    failStart("the init message did not go out to %s:%d", server.host, server.port);
    return 0;
  }
  Sensory& sensory = Perceptron::sensory;
  // A player that comes back during play on is refused until the next
  // stoppage: it asks again once a second, for as long as the option allows.
  int tries = 1;
  std::chrono::steady_clock::time_point first_refusal;
  for (;; ++tries) {
    if (Network::wait_message(StringBuffer::recvbuf, Network::sock) != 1) {
      my_error("No response form server!");
      const int ignored = Network::sock->ignored_before_reply.load();
      if (ignored > 0) {
        failStart("no reply to the init from the server at %s:%d within 1 s (%d other message%s "
                  "ignored)", server.host, server.port, ignored, ignored == 1 ? "" : "s");
      } else {
        failStart("no reply from the server at %s:%d within 1 s (is it running?)", server.host,
                  server.port);
      }
      return 0;
    }
    // Every refusal is an error reply of its own, asked again or not.
    sensory.server_errors.Count(StringBuffer::recvbuf);
    if (!Network::sock->reconnecting || !refusedUntilStoppage(StringBuffer::recvbuf)) break;
    const auto now = std::chrono::steady_clock::now();
    if (tries == 1) first_refusal = now;
    // Asked again once a second, and last when the wait ends, never later.
    const std::chrono::duration<double> left =
        std::chrono::duration<double>(ClientParam::reconnect_wait) - (now - first_refusal);
    if (left.count() <= 0) break;
    if (tries == 1) {
      std::fprintf(stderr, "reconnect: the server takes no player back during play on; asking again "
                   "once a second for up to %g s (option -reconnect_wait)\n",
                   static_cast<double>(ClientParam::reconnect_wait));
    }
    std::this_thread::sleep_for(std::min<std::chrono::duration<double>>(std::chrono::seconds(1), left));
    if (!Skill::action.send_init_message()) {
      failStart("the reconnect message did not go out to %s:%d", server.host, server.port);
      return 0;
    }
  }
  World::stopwatch.Setcachetime();
  if (sensory.Parse_initialize_message(StringBuffer::recvbuf) == 0) {
    my_error("Didn't get an init message: '%s')", StringBuffer::recvbuf);
    failInitReply(StringBuffer::recvbuf, tries);
    ServerAlive = 0;
    return 0;
  }
  if (tries > 1) std::fprintf(stderr, "reconnect: taken at try %d\n", tries);
  if (replySaysTimeOver(StringBuffer::recvbuf)) {
    g_over_at_start = true;
    return 0;
  }
  g_recording.Start(Perceptron::MyTeamName, StringBuffer::recvbuf);
  ServerAlive = 1;
  for (int i = 0; i < kStartupMessages; ++i) {
    if (Network::wait_message(StringBuffer::recvbuf, Network::sock) != 1) {
      failStart("the server at %s:%d went silent after %d of the %d start-up messages", server.host,
                server.port, i, kStartupMessages);
      return 0;
    }
    World::stopwatch.Setcachetime();
    g_recording.Startup(arrivalStamp(), StringBuffer::recvbuf);
    sensory.Parse(StringBuffer::recvbuf);
  }
  Skill::action.init_clang();
  Agent::Initialize();

  newsenseinfo_event.init();
  newsightinfo_event.init();
  newsoundinfo_event.init();
  // Stamped before the threads run, so the control thread never reads it
  // while it is written.
  World::stopwatch.TimeEvent(0);
  // From here on every text sent is recorded with the decision it goes with.
  g_recording.KnowViewStamp(viewChangeStamp());
  if (g_recording.Recording()) Network::SetSendListener(recordSent);

  // Created with the default scheduling, which every process may use; the
  // real-time policy is asked for afterwards and may be refused.
  if (pthread_create(&siginf, nullptr, InfProc, nullptr) != 0) {
    my_error("create thread error");
    failStart("the system gave no thread to receive on");
    return 0;
  }
  g_infthread_started = true;
  if (pthread_create(&sigctrl, nullptr, CtrlProc, nullptr) != 0) {
    my_error("create thread error");
    failStart("the system gave no thread to decide on");
    return 0;
  }
  g_ctrlthread_started = true;
  // Without it, both keep the default scheduling that every process has.
  if (ClientParam::realtime) {
    trySchedule(siginf, 1);
    trySchedule(sigctrl, 2);
  }
  return 1;
}

void* InfProc(void*) {
  infthread_exit = false;
  Sensory& sensory = Perceptron::sensory;
  while (ServerAlive != 0 && Network::wait_readable(Network::sock)) {
    // Stamped before the lock: a datagram that arrives during a decision is
    // timed when it woke the receiver, not when it could be parsed.
    World::stopwatch.Setcachetime();
    std::lock_guard<std::mutex> lock(parse_update_mutex);
    if (parseQueued(sensory) < 0) break;
  }
  requestStop();
  infthread_exit = true;
  return nullptr;
}

void* CtrlProc(void*) {
  ctrlthread_exit = false;
  CP_est_max_AIcost *= static_cast<float>(ServerParam::slow_down_factor);
  Sensory& sensory = Perceptron::sensory;
  Stopwatch& watch = World::stopwatch;
  for (;;) {
    newsenseinfo_event.WaitEvent(nullptr);
    if (ServerAlive == 0) break;

    // The receiver thread writes the parser's clock and the stopwatch under
    // the model lock; they are read under it too.
    CycleWait wait;
    Time cycle;
    {
      std::lock_guard<std::mutex> lock(parse_update_mutex);
      cycle = sensory.LatestTime;
      watch.UpdateCycle(cycle);
      watch.TimeNow(3);
      watch.Estimate_correction_factor();
      g_recording.Woke(cycle);
      Situation& situation = wm::situation;
      if (!situation.ClockStopped && cycle - 1 > situation.LastInterruptTime) {
        my_error("Miss %d cycles?", cycle - situation.LastInterruptTime - 1);
      }
      situation.LastInterruptTime = cycle;
      CycleClock clock;
      clock.latest = cycle;
      clock.last_sight = sensory.LastSightTime;
      clock.clock_stopped = situation.ClockStopped;
      clock.sight_interval_ms = sensory.MySightInterval();
      clock.simulator_step = ServerParam::simulator_step;
      clock.decision_cost_ms = CP_est_max_AIcost;
      clock.version = ServerParam::version;
      wait = CycleWait::Plan(watch, clock);
    }

    // No lock is held while waiting: the receiver thread parses meanwhile.
    if (wait.kind == CycleWait::kSight) {
      newsightinfo_event.WaitEvent(&wait.deadline);
    } else if (wait.kind == CycleWait::kTeamMessage) {
      newsoundinfo_event.WaitEvent(&wait.deadline);
    }

    {
      // Held through the model update and the whole decision, which sends
      // the cycle's commands.
      std::unique_lock<std::mutex> lock(parse_update_mutex);
      awaitQueuedInput(lock);
      // The cycle answered: newer than planned when a backlog was parsed.
      cycle = sensory.LatestTime;
      watch.TimeNow(5);
      ResetEvent(newsenseinfo_event);
      ResetEvent(newsoundinfo_event);
      if (ServerAlive == 0) break;
      watch.TimeNow(1);
      sensory.Update();
      watch.TimeNow(7);
      Agent::behave();
      watch.TimeNow(8);
      g_recording.Decided(cycle, viewChangeStamp());
    }
    if (ClientParam::trace_cycles) std::fprintf(stderr, "cycle %d wait %s\n", cycle, waitName(wait.kind));
  }
  ctrlthread_exit = true;
  return nullptr;
}

bool CheckServer() {
  // One atomic step: a datagram that arrives between a test and a set is
  // never lost.
  if (NoResponseFromServer.exchange(1) == 0) {
    g_silent_steps = 0;
    return true;
  }
  ++g_silent_steps;
  if (g_silent_steps < g_watchdog.steps && !g_time_over_heard) return true;
  ServerAlive = 0;
  return false;
}

void destruction() {
  ServerAlive = 0;
  if (g_infthread_started || g_ctrlthread_started) requestStop();
  // Wakes the receiver thread out of its blocking receive.
  Network::shutdown_connection(Network::sock);
  if (g_infthread_started) {
    pthread_join(siginf, nullptr);
    g_infthread_started = false;
  }
  if (g_ctrlthread_started) {
    pthread_join(sigctrl, nullptr);
    g_ctrlthread_started = false;
  }
  Network::close_connection(Network::sock);
  delete Network::sock;
  Network::sock = nullptr;
  newsenseinfo_event.destroy();
  newsightinfo_event.destroy();
  newsoundinfo_event.destroy();
}
