#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "worldmodel/last_ball_ctrl_info.h"
#include "worldmodel/play_mode.h"

// The game situation: play mode, time, score, ball control, game state and
// the opponent team list.
class Situation {
 public:
  static constexpr int kHearModes = 5;
  static constexpr int kMaxTeams = 32;
  static constexpr int kTeamNameSize = 30;

  int num_hearmodes = 0;
  PlayMode heardmode[kHearModes] = {};
  bool IT_continue = false;
  Time CurrentTime = -1;
  Time LastPassTime = 0;
  float LastExecuter = 0;
  Time currentForgetBallCycle = 0;
  Time waitTime = 0;
  Time lastNewSightCounter = -1;
  Time LastInterruptTime = -1;
  bool myside_c = false;
  bool ClockStopped = false;
  Time ClockStoppedTime = 0;
  PlayMode playmode = PM_No_Mode;
  PlayMode Lastplaymode = PM_No_Mode;
  KickOff_Mode kickoff_mode = KickOff_Mine;
  bool IsGoalieKick = false;
  bool ismygoaliekick = false;
  int MyScore = 0;
  int TheirScore = 0;
  char MySide = 0;
  char TheirSide = 0;
  char PenaltySide = 0;
  Vector PenaltyPos;
  Vector PenaltygoaliePos;
  int PenaltyCounter = 0;
  char theirteam[kMaxTeams][kTeamNameSize] = {};
  int use_bits = 0;
  int max_teams = 0;
  UNum My_Ballcontrollers[5] = {};
  UNum Their_Ballcontrollers[5] = {};
  int num_my_ballcontrollers = 0;
  int num_their_ballcontrollers = 0;
  int num_ballcontrollers = 0;
  float conf_of_control = 0;
  UNum ballcontroller = 0;
  LastBallCtrlInfo lastballctrlinfo;
  LastBallCtrlInfo lastballinfo[3];
  UNum most_promising_controller = 0;
  Vector next_interception_point;
  float min_IT_cycles = 0;
  float Team_Control = 0;
  bool BallFree = false;
  bool IsAttack = false;
  SP_State SetPlayState = SPST_Initialize;
  GameState gamestate = GS_Before_Kick_Off;
  Time SightTime = 0;
  Time ModeChangedTime = -1;
  // Who kicked the ball last since play last stopped, as far as the model
  // knows it, for the goalkeeper's catch. The referee calls a catch a back
  // pass (an indirect free kick for the opponents in the area) when the last
  // kick or won tackle before it was a team-mate's, the goalkeeper's own
  // included, unless his own kick followed an opponent's; both sides
  // touching the ball in one cycle clear its record. A catch refused costs
  // little, so what the model cannot tell bars it. kNone is not known
  // (nothing seen since the stop, the ball out of sight, or a touch whose
  // side is not known); kMine a team-mate's kick or won tackle, or the
  // agent's own kick unless it came right after an opponent's kick seen
  // with no team-mate at the ball; kOther an opponent's kick or won tackle
  // seen at the ball; kOtherInferred an opponent's touch the model did not
  // see but inferred: a ball that came from where no team-mate could have
  // touched it, or one that ran fast for the own goal's mouth after a touch
  // of unknown side that an opponent could have made; kOwnAfterOther the
  // agent's own kick, again and again, right after an opponent's kick seen,
  // with no team-mate at the ball as it kicked. An inferred touch allows
  // the catch, but not the agent's own kick after it: that kick is a back
  // pass whenever the inference was wrong.
  enum class LastKicker { kNone, kMine, kOther, kOwnAfterOther, kOtherInferred };
  LastKicker lastkicker = LastKicker::kNone;
  // The play mode as the referee gave it last: the model's own switch to
  // play on when a goal kick is seen on its way leaves it at the goal kick,
  // which the referee keeps until the ball has left the penalty area.
  PlayMode refereemode = PM_No_Mode;
  // The cycle of the last stop of play (a change to any mode but play on).
  Time StopTime = -1;

  // Play mode and time.
  void HearMode(PlayMode mode);
  void UpdateMode();
  void SetPlayMode(PlayMode mode);
  void OnChangeMode(PlayMode mode);
  void UpdateTime(Time time);
  Time LastCycle() const;
  void UpdateScore(char side);
  void SetKickOffMode(KickOff_Mode mode);

  // Set play.
  bool IsSetPlay() const;
  bool IsSetPlayState(SP_State state) const;
  void ChangeSetPlay(SP_State state);

  // Ball control.
  void JudgeSituation();
  Vector NextControlBallPos() const;
  bool IsControllerOrFutureController(UNum number) const;
  bool IsControllerOrFutureController(char side, UNum number) const;
  void ClearLastInfo();
  void SetLastInfo(UNum controller, Time starttime, Time endtime);
  bool Ballwithincontrol(char side, UNum number) const;
  // The goalkeeper's catch now could be the offence of catching a
  // team-mate's kick: unless the last kick is an opponent's, seen or
  // inferred, or his own right after an opponent's kick seen.
  bool CatchIsBackPass() const {
    return lastkicker != LastKicker::kOther && lastkicker != LastKicker::kOwnAfterOther &&
           lastkicker != LastKicker::kOtherInferred;
  }
  // The referee's rule for the taker of an own restart: the agent kicked the
  // ball at it, and no other player has touched the ball since. Kicks
  // without a dash between them are one kick; the taker's kick or touch
  // after a dash is the free-kick fault. At a goal kick every kick inside
  // the area makes a taker, also a team-mate's that received it there.
  bool TakerRuleHolds() const { return taker_bound; }
  // Whether the rule lets the agent kick now: not once it holds and the
  // agent dashed since its kick.
  bool TakerMayKick() const { return !taker_bound || sensed_dashes <= taker_dashes; }
  // Whether the agent, as goalkeeper, holds the ball in his hands: from the
  // referee's word of his catch until his kick, or until the referee ends
  // the free kick that follows it. The server keeps a held ball at his side
  // in his body's direction, so a turn moves it and a dash carries it.
  bool BallInHands() const { return ball_in_hands; }
  // Each cycle, after the heard play modes: his kick, as the body sense
  // counts it, lets the ball go; while he holds it, the agent and the ball
  // take what the server did to them (MySelf::TakeHoldingSteps,
  // Ball::KeepInHands).
  void UpdateBallInHands();
  // Whether a dash of this power, and the run it leaves him with, keeps the
  // ball in his hands well inside his penalty area (always true when he
  // holds none): the referee calls a catch fault once it leaves the area.
  bool DashKeepsBallInArea(float power) const;

  // Game state.
  GameState JudgeGameState();
  void LogGameState();

  // Opponent identification. The list holds at most kMaxTeams names of at
  // most kTeamNameSize - 1 characters whatever the file announces; max_teams
  // is the announced count cut to that. A negative compare length refuses
  // the file.
  int InitTheirTeamList(const char* filename);
  void Identify();

 private:
  // The own set play is over.
  void endSetPlay();
  // Who touched the ball in this cycle, as far as the model can tell.
  enum class Touch {
    kNone,       // nobody: no change in the ball's motion that another player explains
    kOwn,        // the agent's own kick, as its body sense counts it
    kMate,       // a team-mate's
    kOpponent,   // an opponent's
    kSomebody,   // another player's, of a side not known
    kUnwatched,  // the ball out of the model's watch: anybody's or nobody's
    kHeld,       // the referee holds the ball: nobody's but the agent's restart kick
  };
  // Each cycle: this cycle's touch, and the catch's and the taker's rules
  // that read it.
  void noteLastKicker();
  // The agent's kick of the last cycle, from the body sense's count; notes
  // its dashes too.
  bool noteOwnKick();
  // The agent's kicks as the latest body sense counts them; -1 before the
  // first.
  static int sensedKicks();
  // This cycle's touch by a player other than the agent; away: it is read
  // from a change in the ball's motion seen with nobody at the ball.
  Touch othersTouch(bool& away) const;
  // Whether this look shows team-mate (mine) or opponent `no` with a
  // tackle mark that his sights before did not show.
  bool newTackleMark(bool mine, UNum no) const;
  // Whether a team-mate (mine) or an opponent within a tackle's reach of
  // the ball shows a new tackle mark.
  bool tackledAtBall(bool mine) const;
  // Whether team-mate (mine) or opponent `no` was held by a tackle through
  // the step that led to this cycle, so that he touched nothing in it: the
  // server takes no command from a player until his tackle's cycles have
  // run out. The mark shows from the cycle the tackle was sent in, before
  // it acts in the step after, so only a mark the last cycle's look showed
  // that an earlier look showed already tells a tackle that acted before
  // that step. Only with the ball seen in the last cycle too, so that the
  // change seen now was made in that step.
  bool heldByTackle(bool mine, UNum no) const;
  // Whether a player who may be an opponent had the ball within his kick's
  // reach, in this look or in the last cycle's, other than one whose new
  // tackle mark shows that he tackled instead or one held by a tackle.
  bool opponentMayHaveKicked() const;
  // Whether the ball, changing its motion with nobody at it, ran into a post
  // of the own goal since it was seen in the last cycle; false when it was
  // not seen then.
  bool bouncedOffPost() const;
  // Whether an opponent, or a player of unknown side, could have kicked or
  // tackled the ball in the cycle of the change seen now; away as for
  // othersTouch.
  bool opponentCouldHaveTouched(bool away) const;
  // Notes what this look shows for the next cycle's reading: who stood at
  // the ball, and the team-mates' tackle marks.
  void noteLook();
  // The cycles since the ball was seen before this cycle, as far back as its
  // way is traced for a touch.
  int cyclesUnseen() const;
  // The last kick for the catch (lastkicker) after this cycle's touch.
  void noteKicker(Touch touch, bool away);
  // The taker's rule after this cycle's touch; restart_kick: the agent's
  // kick was the kick of a restart whose taker it makes; away: the touch is
  // read from a change seen with nobody at the ball.
  void noteTaker(Touch touch, bool restart_kick, bool away);
  // Whether another player's touch at the ball is told from the agent's own
  // kick: a pass heard, or a change in the ball's motion seen once the
  // motion of his own last kick has shown.
  bool touchToldFromOwnKick() const;
  // Whether the ball, seen anew, lies where the taker's kick could not have
  // carried it, or moves as it could not; else the course is taken afresh
  // from a sight that settled the ball's motion.
  bool offTakersCourse();

  // The agent's kicks and dashes as the latest body sense counted them; -1
  // before the first.
  int sensed_kicks = -1;
  int sensed_dashes = -1;
  // The referee's play mode when the agent decided the last cycle's
  // command.
  PlayMode mode_at_last_command = PM_No_Mode;
  bool taker_bound = false;
  // The agent's dashes at its kick as the taker.
  int taker_dashes = 0;
  // The ball's course since the taker's kick, as last seen: its position
  // and velocity at the cycle course_time.
  Vector course_pos;
  Vector course_vel;
  Time course_time = -1;
  // The latest sight of the ball judged against the course.
  Time course_sight = -1;
  // The ball's latest sight as of the last cycle, and the cycle the
  // agent's latest kick was counted; -1 before the first.
  Time ball_sight = -1;
  Time own_kick_time = -1;
  // The cycle of the latest touch whose side is not known, while no other
  // touch came after it; -1 otherwise. unknown_touch_by_opponent: an
  // opponent could have made it.
  Time unknown_touch_time = -1;
  bool unknown_touch_by_opponent = false;
  // In the last cycle a team-mate stood at the ball; and no opponent nor
  // player of unknown side within a tackle's reach of it.
  bool mate_at_ball = false;
  bool mates_alone_at_ball = false;
  // The last cycle in which the ball was seen with opponents, and nobody
  // else but the agent, within a tackle's reach of it; -1 when it was not.
  Time opponents_alone_sight = -1;
  // The last look at the ball (-1 before the first) and, in it, the
  // opponents and players of unknown side who had the ball within their
  // kick's reach, whether one of unknown number stood within a tackle's
  // reach, and the identified opponents who did.
  Time reach_sight = -1;
  int num_kick_reach = 0;
  UNum kick_reach[5] = {};
  bool unnamed_tackle_reach = false;
  int num_tackle_reach = 0;
  UNum tackle_reach[11] = {};
  // Per player, team-mates first and opponents second, by uniform number:
  // the last cycle a sight showed him, the last one that showed him with a
  // tackle mark, and the first look of that mark.
  Time player_seen[2][12] = {};
  Time player_marked[2][12] = {};
  Time mark_since[2][12] = {};
  // The cycle of the last touch read as a team-mate's, while no own kick
  // came after it; -1 otherwise.
  Time mate_touch_time = -1;
  // The ball in the agent's hands (BallInHands), since the update of this
  // cycle, and his kicks as counted then.
  bool ball_in_hands = false;
  Time in_hands_since = -1;
  int kicks_at_catch = -1;
};
