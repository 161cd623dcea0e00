#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "skills/action_type.h"
#include "skills/kick.h"
#include "tactics/set_play.h"

// The own set plays. Every agent judges for itself, from its own model, who
// takes the restart.
class Newsetplay : public Set_Play {
 public:
  static constexpr int kNumbers = 12;  // indexed by uniform number 1..11

  // Countdown before the taker's kick.
  Time WaitTime = 1;
  int deadtime = 0;
  // Per team-mate: how clearly he heads for the ball (0 to 1), and where he
  // stood at the last check; (pitch_length, pitch_width) marks a missing
  // position.
  float HeadingToBall[kNumbers] = {};
  Vector Trackmark[kNumbers] = {};
  bool canpass = false;
  // The taker has started to go to or play the ball.
  bool executorgo = false;
  // The cycle in which the taker's walk last set executorgo.
  Time executorgoTime = -1;

  // The taker's walk to the ball: true when it enrolled a step toward the
  // ball; false when it stands ready to kick (perhaps after enrolling a
  // turn). executorgo says the same.
  bool ExecutorGo();
  // The direction in which the taker wants to face at the ball: the
  // opponents' goal from the middle, the far post a quarter of the pitch
  // out, across the pitch at the touchline.
  AngleDeg GetFaceAngle() const;
  // Whether the agent is, in this very cycle, the taker on its way to the
  // ball: executorgo set by this cycle's walk, not left over from an
  // earlier one.
  bool TakerGoesNow() const;
  // One cycle of the taker at the ball: wait for a team-mate's pass request,
  // then kick.
  void Execute();
  // In play on, right after the restart's kick: while the ball is still at
  // the taker's feet and he has not dashed, the kick of the restart goes on
  // (the referee takes kicks without a dash between them for one). True
  // when it enrolled the kick.
  bool KickOn();
  // Whether to kick now; a pass good enough is copied into
  // Agent::handleball.logpass and canpass is set.
  bool CanExecute();
  // Support of the taker by a team-mate; nothing in the decision calls them.
  bool ShouldAssist();
  void AssistGo();

  // The uniform number (1 to 11) of the team-mate who takes the current own
  // set play. May refresh HeadingToBall and Trackmark; changes nothing else.
  // Asked many times a cycle: the heading check, which measures the
  // movement since its previous run and so would answer differently the
  // second time, is settled at the first search of the cycle, so every
  // caller in the cycle gets the same taker. A taker named by the rules who
  // is not on the ball once the early phase is over gives way to the
  // team-mate on the ball, else to the search.
  UNum JudgeExecutor();
  // Refreshes HeadingToBall and Trackmark of team-mates 2 to 11.
  void CheckHeadingAndStamina();
  int going();

  // Whether the ball of the restart that began at the latest change of play
  // mode has been seen played. At the own goal kick the referee keeps the
  // restart until the ball has left the penalty area, so a team-mate learns
  // of the goalkeeper's kick only from what he saw of the ball, and once it
  // lies still again it shows nothing of the kick.
  void NoteBallPlayed();
  bool BallPlayed() const;

 private:
  // The taker that the rules name by where the ball lies, the kind of
  // restart and the roles; 0 when no rule names one.
  UNum namedTaker() const;
  // The first quarter of the referee's wait: the search goes by the
  // formation first, and a named taker still has time to reach the ball.
  static bool earlyPhase();
  // The named taker is not on the ball after the early phase of an own
  // restart.
  static bool takerOverdue(UNum named);
  // Among team-mates 2..11 heading for the ball, the one nearest to it.
  UNum searchCandidate();

  // One kick of the taker, enrolled with the mediator and kept for KickOn.
  void kickToward(float speed, AngleDeg direction, KK_Mode mode, ActionType type, float priority);

  // The cycle whose search settled whether the heading check runs.
  Time checkedCycle = -1;
  // The change of play mode (its cycle) whose restart's ball was seen
  // played, valid while ballPlayed is set.
  bool ballPlayed = false;
  Time ballPlayedMode = -1;
  // The taker's last kick at a restart: speed, global direction, kick
  // mode, action type, priority and the cycle it was enrolled in.
  struct KickWish {
    float speed = 0;
    AngleDeg direction = 0;
    KK_Mode mode = KK_slow;
    ActionType type = Action_none;
    float priority = 0;
    Time cycle = -1;
  };
  KickWish lastKick;
};
