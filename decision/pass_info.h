#pragma once

#include "base/utils.h"
#include "base/vector.h"

// One pass option.
class PassInfo {
 public:
  // Initial ball speed and global direction of the kick.
  float PS_rapidness = 0;
  AngleDeg PS_angle = 0;
  // The team-mate meant to receive, and where he meets the ball.
  UNum receiver = 0;
  Vector receive_ball_point;
  float min_receiver_cycles = 0;
  // The fewest cycles of a visible opponent to the receive point and who he
  // is (1000 and -1 when none is visible).
  float min_opponent_cycles = 0;
  UNum most_danger_opponent = 0;
  // Not filled by the search.
  Vector mostdangeropponentpos;

  PassInfo() = default;
  PassInfo(UNum receiver_no, float speed, AngleDeg angle, float receiver_cycles = 0,
           float opponent_cycles = 0, UNum danger_opponent = 0, Vector receive_point = Vector(),
           Vector danger_opponent_pos = Vector())
      : PS_rapidness(speed),
        PS_angle(angle),
        receiver(receiver_no),
        receive_ball_point(receive_point),
        min_receiver_cycles(receiver_cycles),
        min_opponent_cycles(opponent_cycles),
        most_danger_opponent(danger_opponent),
        mostdangeropponentpos(danger_opponent_pos) {}

  UNum Receiver() const { return receiver; }
  float PassSpeed() const { return PS_rapidness; }
  AngleDeg PassAngle() const { return PS_angle; }
  Vector ReceiveBallPoint() const { return receive_ball_point; }
  float MinReceiverCycles() const { return min_receiver_cycles; }
  float MinOpponentCycles() const { return min_opponent_cycles; }
  UNum MostDangerOpponent() const { return most_danger_opponent; }
  Vector MostDangerOpponentPos() const { return mostdangeropponentpos; }
  AngleDeg SetPassAngle(AngleDeg angle) { return PS_angle = angle; }
};
