#include "runtime/replay.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "protocol/actions.h"
#include "protocol/message_text.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/log.h"
#include "runtime/my_error.h"
#include "runtime/network.h"
#include "runtime/replay_recorder.h"
#include "runtime/server_param.h"
#include "runtime/world.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

ReplayStatus replay_status;
std::FILE* fp_mat = nullptr;
pthread_t sigoffclient{};

namespace {

struct ChannelName {
  const char* name;
  std::size_t length;
};

// Matched by their first characters, as a log writes its labels.
constexpr ChannelName kChannelNames[kReplayChannels] = {
    {"Init", 4}, {"Info", 4}, {"Upda", 4}, {"Exec", 4}, {"Assi", 4}, {"Watch", 5},
};

// A line already read by the start-up that the loop has to take first.
int g_pending_channel = kReplayEnd;
char* g_pending_payload = nullptr;

// The replay's clock: the last stamp the recording gave, an arrival or a
// clock reading of the player's. The stopwatch reads it instead of the real
// clock, so that what the model computes from the time (the next view's
// cycle after a view change) is what the player computed.
timeval g_clock{};
timeval replayClock() { return g_clock; }

// What the decisions sent, for the decision listener.
ReplayDecisionListener g_decision_listener = nullptr;
SentCommands g_sent;
void collectSent(const char* text) { g_sent.Add(text); }

bool fail(const char* why) {
  if (replay_status.failed_line == 0) {
    replay_status.failed_line = replay_status.lines;
    replay_status.failure = why;
  }
  return false;
}

// Reads the numbers of a payload one after another. Each must be there in
// full and within its range; nothing but blanks may follow the last one.
class Numbers {
 public:
  explicit Numbers(const char* text) : p_(text) {}

  bool Int(int& value, long min = INT_MIN, long max = INT_MAX) {
    long long v = 0;
    if (!Long(v) || v < min || v > max) return false;
    value = static_cast<int>(v);
    return true;
  }

  bool Long(long long& value) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(p_, &end, 10);
    if (end == p_ || errno == ERANGE) return false;
    p_ = end;
    value = v;
    return true;
  }

  bool Float(float& value) {
    char* end = nullptr;
    const float v = std::strtof(p_, &end);
    if (end == p_ || !std::isfinite(v)) return false;
    p_ = end;
    value = v;
    return true;
  }

  bool AtEnd() const {
    const char* q = p_;
    while (*q == ' ' || *q == '\t') ++q;
    return *q == '\0';
  }

 private:
  const char* p_;
};

bool validStamp(long long packed, UniformTime& stamp) {
  stamp = UniformTime::FromPacked(packed);
  return stamp.sec >= 0 && stamp.usec >= 0 && stamp.usec < 1000000;
}

bool validWidth(int width) { return width >= VW_Narrow && width <= VW_Wide; }
bool validQuality(int quality) { return quality == VQ_High || quality == VQ_Low; }

// Command kinds of a recorded effect.
constexpr int kEffectDash = 1;
constexpr int kEffectTurn = 2;
constexpr int kEffectKick = 3;
constexpr int kEffectNeck = 5;
constexpr int kEffectView = 9;

bool commandEffect(Numbers& in) {
  int kind = 0;
  Time cycle = 0;
  if (!in.Int(kind) || !in.Int(cycle, 0)) return false;
  Actions& action = Skill::action;
  if (kind == kEffectDash || kind == kEffectKick) {
    float x = 0, y = 0, power = 0;
    if (!in.Float(x) || !in.Float(y) || !in.Float(power) || !in.AtEnd()) return false;
    if (kind == kEffectDash) {
      action.SetDashEffect(x, y, power, cycle);
    } else {
      action.SetKickEffect(x, y, power, cycle);
    }
    return true;
  }
  if (kind == kEffectTurn || kind == kEffectNeck) {
    float angle = 0;
    if (!in.Float(angle) || !in.AtEnd()) return false;
    if (kind == kEffectTurn) {
      action.SetTurnEffect(angle, cycle);
    } else {
      action.SetTurnNeckEffect(angle, cycle);
    }
    return true;
  }
  if (kind == kEffectView) {
    int next_cycle = 0, width = 0;
    if (!in.Int(next_cycle, 0) || !in.Int(width) || !validWidth(width) || !in.AtEnd()) return false;
    wm::Self.NextViewCycle = next_cycle;
    Perceptron::sensory.NextViewWidth = static_cast<VIEWWIDTH>(width);
    return true;
  }
  return false;
}

bool viewChange(Numbers& in) {
  int event = 0, width = 0, quality = 0;
  long long packed = 0;
  UniformTime stamp;
  if (!in.Int(event, 0, Stopwatch::kEvents - 1) || !in.Long(packed) || !validStamp(packed, stamp) ||
      !in.Int(width) || !validWidth(width) || !in.Int(quality) || !validQuality(quality) ||
      !in.AtEnd()) {
    return false;
  }
  World::stopwatch.SetRawData_Event(stamp, event);
  if (!wm::situation.ClockStopped) {
    Sensory& sensory = Perceptron::sensory;
    const Time now = sensory.LatestTime;
    const double ms = static_cast<double>(sensory.SightInterval(static_cast<VIEWWIDTH>(width),
                                                                static_cast<VIEWQUALITY>(quality))) -
                      World::stopwatch.MsFromEvent(0, 0, now);
    // A change stamped far from the body sense names no cycle beyond those a
    // message may name.
    double cycles = ms / ServerParam::simulator_step;
    if (!std::isfinite(cycles)) cycles = 0;
    cycles = std::clamp(cycles, -static_cast<double>(message_text::kMaxCycle),
                        static_cast<double>(message_text::kMaxCycle));
    wm::Self.NextViewCycle = now + static_cast<Time>(cycles);
  }
  return true;
}

// The control thread woke for the body sense of a cycle: its time keeping,
// which learns the server's pace from the body senses' arrivals.
bool cycleWake(Numbers& in) {
  int cycle = 0;
  if (!in.Int(cycle, 0, message_text::kMaxCycle) || !in.AtEnd()) return false;
  World::stopwatch.UpdateCycle(cycle);
  World::stopwatch.Estimate_correction_factor();
  return true;
}

bool clockReading(Numbers& in) {
  long long packed = 0;
  UniformTime stamp;
  if (!in.Long(packed) || !validStamp(packed, stamp) || !in.AtEnd()) return false;
  g_clock = Stopwatch::DeFormatTime(stamp);
  return true;
}

// The receiver parses a burst of queued datagrams with the view choice held
// back, then chooses once, for the newest sight.
bool burst(Numbers& in) {
  int begins = 0;
  if (!in.Int(begins, 0, 1) || !in.AtEnd()) return false;
  if (begins == 1) {
    Perceptron::sensory.DeferViewChoice();
  } else {
    Perceptron::sensory.ChooseDeferredView();
  }
  return true;
}

bool visualInformation(Numbers& in) {
  int flag = 0;
  if (!in.Int(flag)) return false;
  if (flag != 1) {
    if (!in.AtEnd()) return false;
    Perceptron::visualsystem.Vinfo_coming = false;
    return true;
  }
  float angle = 0, width = 0;
  if (!in.Float(angle) || !in.Float(width) || !in.AtEnd()) return false;
  VisualSystem& vision = Perceptron::visualsystem;
  vision.Vinfo_coming = true;
  vision.Vcominginfo_angle = angle;
  vision.Vcominginfo_width = width;
  return true;
}

template <class T>
void rebuild(T& object) {
  object.T::~T();
  new (&object) T();
}

}  // namespace

int Readline(char*& payload) {
  char* const buf = StringBuffer::matbuf;
  for (;;) {
    if (fp_mat == nullptr ||
        std::fgets(buf, static_cast<int>(StringBuffer::kLineSize), fp_mat) == nullptr) {
      return kReplayEnd;
    }
    ++replay_status.lines;
    std::size_t len = std::strlen(buf);
    // A line longer than the buffer would come back cut in two, and its tail
    // could pass for a line of its own. A line that fills the buffer exactly
    // is whole when its line end comes next.
    if ((len == 0 || buf[len - 1] != '\n') && !std::feof(fp_mat)) {
      int next = std::fgetc(fp_mat);
      if (next == '\r') next = std::fgetc(fp_mat);
      if (next != '\n' && next != EOF) {
        fail("line too long");
        return kReplayBadLine;
      }
    }
    while (len > 0 && (buf[len - 1] == '\n' || buf[len - 1] == '\r')) buf[--len] = '\0';

    char* name = std::strchr(buf, '[');
    if (name == nullptr) continue;
    ++name;
    for (int channel = 0; channel < kReplayChannels; ++channel) {
      const ChannelName& c = kChannelNames[channel];
      if (std::strncmp(name, c.name, c.length) != 0) continue;
      char* rest = name + c.length;
      payload = *rest == '\0' ? rest : rest + 1;  // past the one separator
      ++replay_status.channel_lines[channel];
      return channel;
    }
    fail("unknown channel");
    return kReplayBadLine;
  }
}

bool SetWatch(char* payload) {
  Numbers in(payload);
  long long packed = 0;
  UniformTime stamp;
  if (!in.Long(packed) || !validStamp(packed, stamp) || !in.AtEnd()) return fail("bad stamp");
  World::stopwatch.SetRawData_Cache(stamp);
  g_clock = Stopwatch::DeFormatTime(stamp);
  return true;
}

bool Assistant(char* payload) {
  Numbers in(payload);
  int what = 0;
  if (!in.Int(what)) return fail("bad effect");
  bool ok = false;
  switch (what) {
    case 0:
      ok = visualInformation(in);
      break;
    case 1:
      ok = commandEffect(in);
      break;
    case 2:
      ok = viewChange(in);
      break;
    case 3:
      ok = cycleWake(in);
      break;
    case 4:
      ok = clockReading(in);
      break;
    case 5:
      ok = burst(in);
      break;
    default:
      break;
  }
  return ok || fail("bad effect");
}

void ExecuteAI() { Agent::behave(); }

void destruction_E() {}

void* OffProc(void*) {
  for (;;) {
    char* payload = nullptr;
    int channel = g_pending_channel;
    if (channel != kReplayEnd) {
      payload = g_pending_payload;
      g_pending_channel = kReplayEnd;
    } else {
      channel = Readline(payload);
    }
    switch (channel) {
      case kReplayInit:
      case kReplayInfo:
        Perceptron::sensory.Parse(payload);
        break;
      case kReplayUpdate:
        Perceptron::sensory.Update();
        break;
      case kReplayExec:
        ExecuteAI();
        if (g_decision_listener != nullptr) {
          g_decision_listener(Perceptron::sensory.LatestTime, g_sent.Text());
          g_sent.Clear();
        }
        break;
      case kReplayAssist:
        if (!Assistant(payload)) return nullptr;
        break;
      case kReplayWatch:
        if (!SetWatch(payload)) return nullptr;
        break;
      default:
        return nullptr;  // the end, or a bad line already noted
    }
  }
}

int StartReplay() {
  replay_status = ReplayStatus();
  g_pending_channel = kReplayEnd;
  Log::InitLog();
  Network::sock = nullptr;
  g_clock = timeval{};
  Stopwatch::Environment clock;
  clock.now = replayClock;
  World::stopwatch.SetEnvironment(clock);
  g_sent.Clear();
  Network::SetSendListener(g_decision_listener != nullptr ? collectSent : nullptr);

  fp_mat = std::fopen(ClientParam::matfile, "r");
  if (fp_mat == nullptr) {
    my_error("open %s fail", ClientParam::matfile);
    return 0;
  }
  char* payload = nullptr;
  if (Readline(payload) != kReplayInit) {
    fail("no team name");
    return 0;
  }
  // The name goes into commands and into the hearing's test of who speaks:
  // only a plain team name that fits its buffer is taken.
  if (!Actions::IsTeamName(payload, Perceptron::kTeamNameSize)) {
    fail("bad team name");
    return 0;
  }
  std::strcpy(Perceptron::MyTeamName, payload);
  Perceptron::MyTeamNameLen = static_cast<int>(std::strlen(payload));

  if (Readline(payload) != kReplayInit ||
      Perceptron::sensory.Parse_initialize_message(payload) == 0) {
    fail("no init reply");
    return 0;
  }
  my_error("Connected!");

  // The player reads its start-up messages before it initialises the agent;
  // the recording's start-up lines are taken the same way.
  for (;;) {
    const int channel = Readline(payload);
    if (channel == kReplayInit) {
      Perceptron::sensory.Parse(payload);
    } else if (channel == kReplayWatch) {
      if (!SetWatch(payload)) return 0;
    } else if (channel == kReplayBadLine) {
      return 0;
    } else {
      g_pending_channel = channel;
      g_pending_payload = payload;
      break;
    }
  }
  Agent::Initialize();
  return 1;
}

void EndReplay() {
  if (fp_mat != nullptr) std::fclose(fp_mat);
  fp_mat = nullptr;
  g_pending_channel = kReplayEnd;
  Network::SetSendListener(nullptr);
  World::stopwatch.SetEnvironment(Stopwatch::Environment{});
}

void SetReplayDecisionListener(ReplayDecisionListener listener) { g_decision_listener = listener; }

int InitInstance_E() {
  if (StartReplay() == 0) {
    EndReplay();
    return 0;
  }
  if (pthread_create(&sigoffclient, nullptr, OffProc, nullptr) != 0) {
    my_error("create thread error");
    EndReplay();
    return 0;
  }
  pthread_join(sigoffclient, nullptr);
  EndReplay();
  return replay_status.failed_line == 0 ? 1 : 0;
}

void RebuildPlayerState() {
  rebuild(World::stopwatch);
  rebuild(Perceptron::sensory);
  rebuild(Perceptron::visualsystem);
  rebuild(Perceptron::auditorysystem);
  Perceptron::TheirTeamid = 0;
  Perceptron::Identified = false;
  Perceptron::TheirTeamName[0] = '\0';
  Perceptron::TheirTeamNameLen = 0;

  rebuild(Skill::kick);
  rebuild(Skill::interception);
  rebuild(Skill::interception2);
  rebuild(Skill::action);
  rebuild(Skill::clearball);

  rebuild(wm::situation);
  rebuild(wm::formation);
  rebuild(wm::FieldInfo);
  rebuild(wm::PitchInfo);
  for (PlayerType& t : wm::playertypes) rebuild(t);
  rebuild(wm::ball);
  for (Player& p : wm::MyTeam) rebuild(p);
  for (Player& p : wm::TheirTeam) rebuild(p);
  rebuild(wm::Self);
  rebuild(wm::UnknownTheirPlayerList);
  rebuild(wm::UnknownMyPlayerList);
  rebuild(wm::TeamlessPlayerList);
  rebuild(wm::NULLPLAYER);
  wm::change_attackness = false;
  wm::Self_attackness = 0;
  wm::cheer = false;
  wm::cheer_flag = false;
  wm::cheer_d = 0;
  wm::cheer_move_time = 0;

  Agent::MyNumber = -1;
  rebuild(Agent::motion);
  rebuild(Agent::handleball);
  rebuild(Agent::goalie);
  rebuild(Agent::DF_position);
  rebuild(Agent::positioning);
  rebuild(Agent::fm);
  rebuild(Agent::pass);
  rebuild(Agent::mediator);
  rebuild(Agent::setplay);
  rebuild(Agent::memory);
}
