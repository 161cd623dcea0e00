#pragma once

// A heterogeneous player type's physical parameters. The defaults are those
// of the default type under the compiled-in server parameters.
class PlayerType {
 public:
  int id = 0;
  float player_speed_max = 1.0f;
  float stamina_inc_max = 45.0f;
  float player_decay = 0.4f;
  float inertia_moment = 5.0f;
  float dash_power_rate = 0.006f;
  float player_size = 0.3f;
  float kickable_margin = 0.7f;
  float kick_rand = 0.0f;
  float extra_stamina = 0.0f;
  float effort_max = 1.0f;
  float effort_min = 0.1f;
  // player_size + kickable_margin + the server's ball size.
  float kickable_area = 1.085f;

  // The default type from the server parameters.
  void SetDefaultType();
  // Copies every parameter of the model's type i but its id, derives the
  // kickable area and caps the speed; a type the model does not hold
  // changes nothing.
  void CopyType(int i);

  // Whether the model holds type i: the server announces how many types it
  // uses, and the model holds at most ServerParam::kMaxPlayerTypes.
  static bool IsHeldType(int i);

 private:
  // player_speed_max := the smaller of itself and the speed that full dashes
  // reach at this type's decay.
  void capSpeed();
};
