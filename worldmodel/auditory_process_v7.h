#pragma once

#include "base/utils.h"
#include "worldmodel/c_bit_auditory.h"

// What to say and whom to attend, protocol version 7 part.
class AuditoryProcessV7 : public CBitAuditory {
 public:
  static constexpr int kSayBufferSize = 8096;

  char saybuffer[kSayBufferSize] = {};
  Time LastSpeakingTime = -20;
  int p_auditorybuffer = 0;

  bool CanSayHeardPassInfo();
  bool SelfCtrl();
  bool CanSayBall();
  bool CanSayGoalie();
  bool CanSayAround();
  bool CanSayLackofStamina();
  bool SayAround();
  bool SumMsg();
  // Sends saybuffer as the cycle's say; a second say in the same cycle is
  // not sent, the server would take only one of them.
  void SendMsg();
  // Sends at most one attention command per cycle, to a team-mate 1-11.
  void Make_attention();
  void Clear();
  void ResetBuffer();

  // The team-mate (1-11, never the agent) that Make_attention attends to in
  // this cycle, 0 for none.
  int AttentionTarget();

  // Operations of the older protocol that nothing in the player calls.
  //
  // Whether a pass request is worth saying, and for whom (no): with the ball
  // well seen, held by a team-mate within 20 of the agent, the agent and the
  // team-mates ahead of it inside the opponents' penalty area are scored by
  // the open width of the goal where a pass of speed 2.5 reaches them before
  // any opponent can; no becomes the first team-mate, nearest the ball first,
  // whose width exceeds 7 or the agent's own, else the agent when its own
  // exceeds 5. False (no = 0) when nobody qualifies.
  bool CanSayPassRequest(int& no);
  //
  // Attends to the first team-mate, nearest to the ball first, that has a
  // uniform number and is nearer than 0.9 * audio_cut_dist; whether one was
  // found.
  bool AttentionBall();
  // The older speaking schedule: whether the agent may speak now. A pass
  // kicked this cycle is always said; at the start of a cycle (is_begin)
  // nothing else is; the ball's holder may speak; the others take turns,
  // captains on the cycles of their number's parity (SideSpeak), the rest on
  // the other cycles, so about half the team speaks in a cycle.
  bool CanSpeak(bool is_begin);
  // Whether team-mate num (1 to 11) is the goalie or a midfielder by its
  // known role.
  bool IsCaptain(int num);
  // Writes "01 %4d" with the agent's stamina (0 to 9999) into saybuffer.
  void SaySubstitute();
  static int encrypt(int v) { return v; }
  static int decrypt(int v) { return v; }
  static bool Communication(bool is_begin) { return is_begin; }

  // A packing of texts made of digits, '.', '(', ')', blank and '-' into the
  // team-message alphabet, three characters to two; it hides nothing. Each
  // such character has a 4-bit code (ciphertext; 0 for any other character,
  // which does not come back) and deciphertext gives it back ('\0' for a
  // code without a character).
  static int ciphertext(char c);
  static char deciphertext(int code);
  // Packs the first `len` characters of `text` into `out` (of `capacity`
  // bytes) and terminates it: per three codes, code1 * 4 + code2 / 4 and
  // (code2 % 4) * 16 + code3; a last two codes take two characters, a last
  // one code one character (code1 * 4). The length written, or -1 (with an
  // empty `out`) when it does not fit.
  static int encipher(const char* text, int len, char* out, int capacity);
  // Unpacks `len` characters of such a text into `out` and terminates it,
  // dropping the codes without a character. The length written, or -1 (with
  // an empty `out`) when it does not fit or a character is not of the
  // alphabet.
  static int decipher(const char* text, int len, char* out, int capacity);

 private:
  // The schedule's choice, before it is checked to be attendable.
  int attentionChoice();

  // The cycle of the last attention command.
  Time attention_time_ = -20;
};
