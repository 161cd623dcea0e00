#include "protocol/actions.h"

#include "decision/handleball.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/my_error.h"
#include "runtime/network.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// The sent-command counters restart from the counts of each body sense, which
// come from outside: a count at the top of the range stays there instead of
// overflowing.
void countSent(int& counter) {
  if (counter < std::numeric_limits<int>::max()) ++counter;
}

float clampTo(float v, float low, float high) {
  if (v < low) return low;
  if (v > high) return high;
  return v;
}

bool finite(float v) { return std::isfinite(v); }

// Formats into the command buffer; false when the text would not fit.
bool formatCommand(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool formatCommand(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(StringBuffer::cmdbuf, StringBuffer::kSize, format, args);
  va_end(args);
  if (n < 0 || static_cast<std::size_t>(n) >= StringBuffer::kSize) {
    StringBuffer::cmdbuf[0] = '\0';
    return false;
  }
  return true;
}

// The numbers a command carries must be numbers: "nan" or "inf" in a
// command text is an error at the server.
bool finiteArguments(const Command& c) {
  switch (c.type) {
    case CMD_dash:
    case CMD_tackle:
      return finite(c.power);
    case CMD_turn:
    case CMD_turn_neck:
    case CMD_catch:
      return finite(c.angle);
    case CMD_kick:
    case CMD_move:
    case CMD_pointto:
      return finite(c.power) && finite(c.angle);
    default:
      return true;
  }
}

// The commands that move the body; the server takes one of them a cycle.
bool isBodyCommand(CMDType type) {
  return type == CMD_dash || type == CMD_turn || type == CMD_kick || type == CMD_tackle || type == CMD_catch;
}

// The kick trace of the process and its line buffer.
std::FILE* trace_file = nullptr;
char trace_buffer[512];

// Stamina spent by a dash or kick of this power.
float usedPowerOf(float power) {
  return std::fabs(power) * (power > 0 ? 1.0f : ClientParam::negativepower_factor);
}

}  // namespace

bool Actions::IsTeamName(const char* name, int capacity) {
  if (name == nullptr || capacity <= 1) return false;
  int len = 0;
  for (; len < capacity && name[len] != '\0'; ++len) {
    const char c = name[len];
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return len > 0 && len < capacity;
}

// ---- Sending ---------------------------------------------------------------

Command& Actions::fresh() {
  // The slot still holds the command sent 50 commands ago; a builder that
  // declines to fill it (a catch before kick-off, a refused say) must not
  // leave that one to be sent again.
  commands[latest].Reset();
  return commands[latest];
}

void Actions::dash(float power) {
  // Near the opponents' goal or the ball the stamina reserve is not kept, nor
  // by the taker on its way to the ball of an own restart: a tired taker kept
  // to a crawl leaves the ball to the referee's drop. Only this cycle's
  // taker: the flag of an earlier walk says nothing about who dashes now.
  const bool takerGoing = IsOwnRestart(wm::situation.playmode) && Agent::setplay.newsetplay.TakerGoesNow();
  if (wm::Self.pos.x > 30 || wm::ball.distance < 4 || takerGoing) {
    power = clampTo(power, -100.0f, 100.0f);
  } else {
    power = clampTo(power, effort_min_power, effort_max_power);
  }
  fresh().dash(power);
  send_action();
}

void Actions::turn(float moment) {
  fresh().turn(clampTo(moment, ServerParam::min_moment, ServerParam::max_moment));
  send_action();
}

void Actions::kick(float power, float angle) {
  fresh().kick(clampTo(power, 0.0f, ServerParam::max_power), NormalizeAngle(angle));
  send_action();
}

void Actions::seize(float dir) {
  fresh().seize(NormalizeAngle(dir));
  send_action();
}

void Actions::turn_neck(float angle) {
  fresh().turn_neck(angle);
  send_action();
}

void Actions::move(float x, float y) {
  fresh().move(x, y);
  send_action();
}

void Actions::move(const Vector& position) { move(position.x, position.y); }

void Actions::say(const char* text) {
  fresh().say(text);
  send_action();
}

void Actions::Tackle(float power) {
  fresh().Tackle(power);
  send_action();
}

void Actions::Attentionto(int number) {
  fresh().Attentionto(number);
  send_action();
}

void Actions::disconnect() {
  fresh().disconnect();
  send_action();
}

void Actions::PointTo(float dist, float dir) {
  fresh().PointTo(dist, dir);
  send_action();
}

std::mutex& Actions::ViewChangeLock() {
  static std::mutex lock;
  return lock;
}

bool Actions::change_view(VIEWWIDTH width, VIEWQUALITY quality) {
  std::lock_guard<std::mutex> lock(ViewChangeLock());
  return sendViewChange(width, quality);
}

bool Actions::sendViewChange(VIEWWIDTH width, VIEWQUALITY quality) {
  const char* w = viewWidthWord(width);
  const char* q = viewQualityWord(quality);
  if (w == nullptr || q == nullptr) {
    my_error("change_view: unknown view mode %d %d", static_cast<int>(width), static_cast<int>(quality));
    return false;
  }
  std::snprintf(width_string, sizeof(width_string), "%s", w);
  std::snprintf(qual_string, sizeof(qual_string), "%s", q);
  char text[40];
  std::snprintf(text, sizeof(text), "(change_view %s %s)", width_string, qual_string);
  return Network::send_message(text, Network::sock) == 0;
}

void Actions::execute(Command& command) {
  switch (command.type) {
    case CMD_dash: dash(command.power); break;
    case CMD_turn: turn(command.angle); break;
    case CMD_kick: kick(command.power, command.angle); break;
    case CMD_turn_neck: turn_neck(command.angle); break;
    case CMD_catch: seize(command.angle); break;
    case CMD_bye: disconnect(); break;
    case CMD_tackle: Tackle(command.power); break;
    default: break;
  }
}

bool Actions::formatAttention(const Command& c) const {
  if (c.No >= 1 && c.No <= 11) {
    if (!IsTeamName(Perceptron::MyTeamName, Perceptron::kTeamNameSize)) return false;
    return formatCommand("(attentionto %s %d)", Perceptron::MyTeamName, c.No);
  }
  if (c.No >= 12 && c.No <= 22) {
    // The opponents' name was learnt from a sight: it is said back only when
    // it is a plain team name.
    if (!IsTeamName(Perceptron::TheirTeamName, Perceptron::kTeamNameSize)) return false;
    return formatCommand("(attentionto %s %d)", Perceptron::TheirTeamName, c.No - 11);
  }
  return formatCommand("(attentionto off)");
}

bool Actions::formatCommandText(const Command& c) const {
  switch (c.type) {
    case CMD_dash:
      // The server takes no negative dash power any more (its least dash
      // power is 0): a backward dash is a dash toward 180 degrees.
      if (c.power < 0) return formatCommand("(dash %.2f 180)", -c.power);
      return formatCommand("(dash %.2f)", c.power);
    case CMD_turn: return formatCommand("(turn %.2f)", c.angle);
    case CMD_kick: return formatCommand("(kick %.2f %.2f)", c.power, c.angle);
    case CMD_turn_neck: return formatCommand("(turn_neck %.2f)", c.angle);
    case CMD_catch: return formatCommand("(catch %.2f)", c.angle);
    case CMD_move: return formatCommand("(move %.2f %.2f)", c.power, c.angle);
    case CMD_tackle: return formatCommand("(tackle %.2f)", c.power);
    case CMD_say:
      // Command::say formatted the text already.
      return StringBuffer::cmdbuf[0] != '\0';
    case CMD_change_view: return formatCommand("(change_view %s %s)", width_string, qual_string);
    case CMD_attentionto: return formatAttention(c);
    case CMD_pointto:
      if (c.power < 0) return formatCommand("(pointto off)");
      return formatCommand("(pointto %.2f %.2f)", c.power, c.angle);
    case CMD_bye: return formatCommand("(bye)");
    default: return false;
  }
}

void Actions::send_action() {
  Command& c = commands[latest];
  const Time t = wm::situation.CurrentTime;
  if (!c.valid(t)) {
    my_error("Is this command valid? CMD_type : %d", static_cast<int>(c.type));
    return;
  }
  switch (c.type) {
    case CMD_none:
    case CMD_sense_body:
    case CMD_donothing:
    case CMD_stay:
      return;
    default:
      break;
  }
  if (isBodyCommand(c.type) && BodyHeld()) {
    // The server would drop it unseen: sent and booked, it would only come
    // back as a missed command after its effect had been counted on.
    return;
  }
  if (!finiteArguments(c) || !formatCommandText(c)) {
    my_error("Command refused, CMD_type : %d", static_cast<int>(c.type));
    return;
  }

  switch (c.type) {
    case CMD_dash:
      countSent(dashes);
      // A dash toward 180 degrees pushes at the server's back-dash rate.
      dasheffects.Setdata(Polar2Vector(Dashrate() * c.power * (c.power < 0 ? ServerParam::back_dash_rate : 1.0f),
                                       wm::Self.bodyfacing),
                          t);
      usedpower.Setdata(usedPowerOf(c.power), t);
      break;
    case CMD_turn:
      countSent(turns);
      turneffects.Setdata(Turnrate() * c.angle, t);
      break;
    case CMD_kick: {
      countSent(kicks);
      Vector effect;
      if (Agent::mediator.FastDrOut.data && Agent::mediator.FastDrOut.time == t) {
        // A fast-dribble kick: the plan says where the ball goes.
        const FastDribbleInfo& plan = Agent::handleball.logfddribble;
        effect = Polar2Vector(plan.fd_speed, plan.fd_angle);
      } else {
        effect = Polar2Vector(Kickrate() * c.power, NormalizeAngle(c.angle + wm::Self.bodyfacing));
        if (wm::ball.speed_valid()) effect += wm::ball.global_vel;
      }
      kickeffects.Setdata(effect, t);
      usedpower.Setdata(usedPowerOf(c.power), t);
      if (ClientParam::kick_trace) traceKick(c, t);
      break;
    }
    case CMD_turn_neck:
      countSent(turn_necks);
      turn_neckeffects.Setdata(c.angle, t);
      break;
    case CMD_catch:
      lastcatchtime = t;
      break;
    default:
      break;
  }

  Network::send_message(StringBuffer::cmdbuf, Network::sock);
  latest = (latest + 1) % kRing;
}

bool Actions::send_init_message() {
  if (!IsTeamName(Perceptron::MyTeamName, Perceptron::kTeamNameSize)) {
    my_error("Team name refused: letters, digits, '-' and '_' only");
    return false;
  }
  if (ClientParam::kick_trace) openKickTrace();
  bool ok;
  if (ServerParam::IP_reconnect != 0) {
    ok = formatCommand("(reconnect %s %d)", Perceptron::MyTeamName, ServerParam::IP_reconnect);
  } else if (ClientParam::goalie) {
    ok = formatCommand("(init %s (version %.2f) (goalie))", Perceptron::MyTeamName, ServerParam::version);
  } else {
    ok = formatCommand("(init %s (version %.2f))", Perceptron::MyTeamName, ServerParam::version);
  }
  return ok && Network::send_message(StringBuffer::cmdbuf, Network::sock) == 0;
}

void Actions::openKickTrace() {
  if (trace_file != nullptr) return;
  const char* dir = ClientParam::kick_trace_dir;
  const std::size_t n = std::strlen(dir);
  const char* separator = (n == 0 || dir[n - 1] == '/') ? "" : "/";
  char path[sizeof ClientParam::kick_trace_dir + Perceptron::kTeamNameSize + 32];
  std::snprintf(path, sizeof path, "%s%skicks-%s-%d.txt", dir, separator, Perceptron::MyTeamName,
                ClientParam::Number);
  trace_file = std::fopen(path, "w");
  if (trace_file == nullptr) {
    my_error("kick trace %s cannot be written", path);
    return;
  }
  // Line by line, so that a player that is stopped loses no kick.
  std::setvbuf(trace_file, trace_buffer, _IOLBF, sizeof trace_buffer);
}

void Actions::CloseKickTrace() {
  if (trace_file == nullptr) return;
  std::fclose(trace_file);
  trace_file = nullptr;
}

void Actions::traceKick(const Command& c, Time t) {
  KickWish wish;
  if (trace_file == nullptr || !Skill::kick.FindWish(t, c.power, c.angle, wish)) return;
  // The kicks sent come from the mediation: what it executed this cycle
  // says what the kick was for.
  const PrioredCommand& executed = Agent::mediator.submitaction;
  const int type = executed.type == CMD_kick && executed.time == t ? executed.actiontype : Action_none;
  std::fprintf(trace_file, "%d %d %d %.3f %.2f\n", t, Agent::MyNumber, type, wish.speed, wish.direction);
}

bool Actions::init_clang() {
  return formatCommand("(clang (ver %d %d))", ClientParam::clang_min_version, ClientParam::clang_max_version) &&
         Network::send_message(StringBuffer::cmdbuf, Network::sock) == 0;
}

void Actions::seteffort_max_power(float power) { effort_max_power = power; }

// ---- Rates and limits ------------------------------------------------------

float Actions::Dashrate() const { return wm::Self.dash_power_rate * wm::Self.effort; }

float Actions::Turnrate() const { return Turnrate(wm::Self.speed); }

float Actions::Turnrate(float speed) const {
  // The inertia comes from the server's player types: a value that would
  // make the divisor vanish or turn negative is not a physical body.
  const float divisor = wm::Self.inertia_moment * speed + 1.0f;
  if (!(divisor > 1e-6f)) return 1.0f;
  return 1.0f / divisor;
}

float Actions::Kickrate() const {
  return CalcKickRate(NormalizeAngle(wm::ball.global_angle - wm::Self.bodyfacing), wm::ball.distance);
}

float Actions::CalcKickRate(float angle, float distance) const {
  const float margin = wm::Self.kickable_margin;
  if (!(margin > 0)) return 0.0f;  // no kickable area
  const float d = std::fabs(NormalizeAngle(angle));
  return ServerParam::kick_power_rate * wm::Self.effort *
         (1.0f - 0.25f * d / 180.0f -
          0.25f * (distance - wm::Self.player_size - ServerParam::ball_size) / margin);
}

float Actions::Max_DashEffect() const { return Dashrate() * max_power; }

float Actions::Max_KickEffect() const { return wm::ball.kickable() ? Kickrate() * max_power : 0.0f; }

float Actions::Max_TurnAng() const { return Turnrate() * ServerParam::max_moment; }

float Actions::Min_TurnAng() const { return Turnrate() * ServerParam::min_moment; }

bool Actions::BodyHeld() const {
  const Time t = wm::situation.CurrentTime;
  return Perceptron::sensory.SensedInfKnown(t) && Perceptron::sensory.GetSenseBodyInfo(t).TackleExpire > 0;
}

bool Actions::cancatch(Time t) const {
  return t - lastcatchtime > ServerParam::catch_ban_cycle && wm::situation.playmode != PM_My_Goal_Kick;
}

// ---- Bookkeeping -----------------------------------------------------------

bool Actions::Valid(CMDType type) const {
  switch (type) {
    case CMD_turn: return turn_valid;
    case CMD_dash: return dash_valid;
    case CMD_kick: return kick_valid;
    case CMD_turn_neck: return turn_neck_valid;
    case CMD_say: return say_valid;
    default: return false;
  }
}

bool Actions::Commanded(CMDType type, Time t) const { return Sent(type, t) != nullptr; }

const Command* Actions::Sent(CMDType type, Time t) const {
  for (int back = 1; back <= 5; ++back) {
    const Command& c = commands[(latest - back + kRing) % kRing];
    if (c.type == type && c.time == t) return &c;
  }
  return nullptr;
}

Vector Actions::KickEffect(Time t) const { return kickeffects.ChkData(t); }

Vector Actions::DashEffect(Time t) const { return dasheffects.ChkData(t); }

float Actions::TurnEffect(Time t) const { return turneffects.ChkData(t); }

float Actions::TurnNeckEffect(Time t) const { return turn_neckeffects.ChkData(t); }

float Actions::UsedPower(Time t) const { return usedpower.ChkData(t); }

bool Actions::IsKickEffectKnown(Time t) const { return kickeffects.IsDataKnown(t); }

float Actions::Kickrate(Time t) const { return kickrates.Data(t); }

float Actions::Dashrate(Time t) const { return dashrates.Data(t); }

float Actions::Turnrate(Time t) const { return turnrates.Data(t); }

AngleDeg Actions::SummarizeTurneffect(Time prev, Time last) const {
  float sum = 0;
  for (Time t = prev; t < last; ++t) sum += TurnEffect(t);
  return NormalizeAngle(sum);
}

AngleDeg Actions::SummarizeTurnneckeffect(Time prev, Time last) const {
  float sum = 0;
  for (Time t = prev; t < last; ++t) sum += TurnNeckEffect(t);
  return NormalizeAngle(sum);
}

namespace {

// Runs `vel` through cycles [prev, last): each cycle adds that cycle's booked
// effect, is cut to `speed_max` and decays. Returns the displacement, the sum
// of the cut velocities.
Vector followEffects(const TimedDataArray<Vector, Actions::kRing>& effects, Vector& vel, Time prev, Time last,
                     float decay, float speed_max) {
  Vector moved;
  for (Time t = prev; t < last; ++t) {
    vel += effects.ChkData(t);
    const float len = vel.mod();
    if (len > speed_max && len > 0) vel *= speed_max / len;
    moved += vel;
    vel *= decay;
  }
  return moved;
}

}  // namespace

Vector Actions::SummarizeDasheffectVel(Vector vel, Time prev, Time last, float decay,
                                       float speed_max) const {
  followEffects(dasheffects, vel, prev, last, decay, speed_max);
  return vel;
}

Vector Actions::SummarizeKickeffectVel(Vector vel, Time prev, Time last, float decay,
                                       float speed_max) const {
  followEffects(kickeffects, vel, prev, last, decay, speed_max);
  return vel;
}

Vector Actions::SummarizeDasheffectPos(Vector vel, Time prev, Time last, float decay,
                                       float speed_max) const {
  return followEffects(dasheffects, vel, prev, last, decay, speed_max);
}

Vector Actions::SummarizeKickeffectPos(Time prev, Time last, float decay) const {
  Vector moved;
  for (Time t = prev; t < last; ++t) {
    const Vector k = KickEffect(t);
    if (k.x == 0 && k.y == 0) continue;
    // The distance a velocity covers in n cycles under this decay; without
    // decay the sum of the geometric series is n itself.
    const int n = last - t;
    const float travel = decay == 1.0f ? static_cast<float>(n)
                                       : (1.0f - std::pow(decay, static_cast<float>(n))) / (1.0f - decay);
    moved += k * travel;
  }
  return moved;
}

void Actions::SetKickEffect(float x, float y, float power, Time t) {
  kickeffects.Setdata(Vector(x, y), t);
  usedpower.Setdata(power, t);
}

void Actions::SetDashEffect(float x, float y, float, Time t) { dasheffects.Setdata(Vector(x, y), t); }

void Actions::SetTurnEffect(float angle, Time t) { turneffects.Setdata(angle, t); }

void Actions::SetTurnNeckEffect(float angle, Time t) { turn_neckeffects.Setdata(angle, t); }

void Actions::ResetKickEffect(Time t) { kickeffects.Setdata(Vector(0, 0), t); }

void Actions::ResetDashEffect(Time t) { dasheffects.Setdata(Vector(0, 0), t); }

void Actions::ResetTurnEffect(Time t) { turneffects.Setdata(0.0f, t); }

void Actions::ResetTurnneckEffect(Time t) { turn_neckeffects.Setdata(0.0f, t); }

// ---- Per-cycle steps -------------------------------------------------------

void Actions::ActionsInvalidation() {
  const Time now = wm::situation.CurrentTime;
  const Time last = wm::situation.LastCycle();
  MarkCommandedLast(last);
  if (Perceptron::sensory.SensedInfKnown(now)) CheckSensedCounters(Perceptron::sensory.GetSenseBodyInfo(now), last);
}

void Actions::MarkCommandedLast(Time last) {
  turn_valid = Commanded(CMD_turn, last);
  dash_valid = Commanded(CMD_dash, last);
  turn_neck_valid = Commanded(CMD_turn_neck, last);
  kick_valid = Commanded(CMD_kick, last);
  say_valid = Commanded(CMD_say, last);
}

void Actions::CheckSensedCounters(const SenseBodyInfo& sb, Time last) {
  // The counters come from the server: differences are taken wide so that
  // no value can overflow them.
  const bool running = !wm::situation.ClockStopped;
  if (sb.turns < turns) {
    if (running) my_error("Miss %lld turns", static_cast<long long>(turns) - sb.turns);
    turneffects.Data(last) = 0;
    turn_valid = false;
  }
  if (sb.dashes < dashes) {
    if (running) my_error("Miss %lld dashes", static_cast<long long>(dashes) - sb.dashes);
    dasheffects.Data(last) = Vector(0, 0);
    usedpower.Data(last) = 0;
    dash_valid = false;
  }
  if (sb.kicks < kicks) {
    if (running) my_error("Miss %lld kicks", static_cast<long long>(kicks) - sb.kicks);
    kickeffects.Data(last) = Vector(0, 0);
    usedpower.Data(last) = 0;
    kick_valid = false;
  }
  if (sb.turn_necks < turn_necks) {
    if (running) my_error("Miss %lld turn_necks", static_cast<long long>(turn_necks) - sb.turn_necks);
    turn_neckeffects.Data(last) = 0;
    turn_neck_valid = false;
  }
  if (sb.says < says) {
    my_error("Miss %lld says", static_cast<long long>(says) - sb.says);
    say_valid = false;
  }
  kicks = sb.kicks;
  dashes = sb.dashes;
  turns = sb.turns;
  turn_necks = sb.turn_necks;
  says = sb.says;
}

void Actions::PreProcess() {
  const Time t = wm::situation.CurrentTime;
  kickrates.Setdata(Kickrate(), t);
  turnrates.Setdata(Turnrate(), t);
  dashrates.Setdata(Dashrate(), t);
  kickeffects.Setdata(Vector(0, 0), t);
  dasheffects.Setdata(Vector(0, 0), t);
  turneffects.Setdata(0.0f, t);
  turn_neckeffects.Setdata(0.0f, t);
  SetPowerLimits(wm::Self.stamina);
}

void Actions::SetPowerLimits(float stamina) {
  // Dashing below the effort threshold costs effort for the rest of the
  // half: keep a reserve above it.
  const float threshold = ServerParam::effort_dec_thr * ServerParam::stamina_max;
  effort_max_power = Max(0.0f, Min(max_power, stamina - threshold - 1));
  effort_min_power = -Max(0.0f, Min(std::fabs(min_power), (stamina - threshold - 2) / 2));
  max_power = Min(ServerParam::max_power, stamina);
  min_power = -Min(std::fabs(ServerParam::min_power), stamina / 2);
}
