/*
 * Holds each player's role values and sets them for a whole team from a formation's tables.
 * Init_AllRole picks the formation and overwrites the shared FieldParam role tables from that
 * formation's tables. It then hands the agent's own row to ClientParam, every team-mate's row to
 * wm::MyTeam and the agent's row to wm::Self, so the tables must be filled first. The Is*
 * predicates classify a role only by thresholds on attackness and leftness.
 */
#include "worldmodel/role.h"

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "worldmodel/wm.h"

namespace {

constexpr int kPlayers = FieldParam::kPlayers;

// The reference-to-array parameters fix the length at kPlayers at compile time, so a table of
// another size does not compile.
void copyTable(const float (&from)[kPlayers], float (&to)[kPlayers]) {
  for (int i = 0; i < kPlayers; ++i) to[i] = from[i];
}

// The formations whose switch copies attackness and leftness only.
struct PositionTables {
  FormationType type;
  // References bound to FieldParam's arrays, so the list holds no copies and always reads the
  // current contents.
  const float (&attackness)[kPlayers];
  const float (&leftness)[kPlayers];
};

const PositionTables kPositionTables[] = {
    {FM523, FieldParam::FP_attackness523, FieldParam::FP_leftness523},
    {FM703, FieldParam::FP_attackness703, FieldParam::FP_leftness703},
    {FM721, FieldParam::FP_attackness721, FieldParam::FP_leftness721},
    {FM1000, FieldParam::FP_attackness1000, FieldParam::FP_leftness1000},
};

}  // namespace

Role::Role(float attack, float left, float aggressive, float creative) {
  SetRole(attack, left, aggressive, creative);
}

void Role::SetRole(float attack, float left, float aggressive, float creative) {
  attackness = attack;
  leftness = left;
  aggressiveness = aggressive;
  creativeness = creative;
}

void Role::ChangeRoleType(FormationType type) {
  // Any value outside FM433..FM1000 becomes FM_DEFAULT. That value matches no case below and no
  // row of kPositionTables, so it leaves the tables unchanged.
  formationtype = (type >= FM433 && type <= FM1000) ? type : FM_DEFAULT;
}

bool Role::RoleMatched(const Role& role) const {
  // Exact float equality: two roles match only when both took their values from the same table
  // entries. Aggressiveness and creativeness are ignored.
  return attackness == role.attackness && leftness == role.leftness;
}

void Role::Init_AllRole(FormationType type) {
  ChangeRoleType(type);
  switch (formationtype) {
    case FM433:
      copyTable(FieldParam::FP_attackness433, FieldParam::FP_attackness);
      copyTable(FieldParam::FP_leftness433, FieldParam::FP_leftness);
      // Only this formation replaces the aggressiveness and creativeness tables; the others keep
      // whatever those tables held.
      copyTable(FieldParam::FP_aggressiveness433, FieldParam::FP_aggressiveness);
      copyTable(FieldParam::FP_creativeness433, FieldParam::FP_creativeness);
      break;
    case FM424:
      // The forward line spreads out once the ball is deep in the opponents'
      // half; the ball's stored position decides, valid or not.
      for (int i = 0; i < kPlayers; ++i) {
        // Written as !(x < 38) so that x = 38, or a NaN position, counts as deep and takes the
        // 424f tables.
        const bool deep = !(wm::ball.pos.x < 38);
        FieldParam::FP_attackness[i] = deep ? FieldParam::FP_attackness424f[i] : FieldParam::FP_attackness424[i];
        FieldParam::FP_leftness[i] = deep ? FieldParam::FP_leftness424f[i] : FieldParam::FP_leftness424[i];
      }
      break;
    default:
      for (const PositionTables& t : kPositionTables) {
        if (t.type != formationtype) continue;
        copyTable(t.attackness, FieldParam::FP_attackness);
        copyTable(t.leftness, FieldParam::FP_leftness);
      }
      // The other formations copy nothing.
      break;
  }

  // The agent's own number indexes the tables only once the server gave one;
  // before that its role values stay as they are.
  const int me = Agent::MyNumber;
  const bool numbered = me >= 1 && me <= kPlayers;
  if (numbered) {
    // Numbers run from 1, so number 1 reads row 0.
    ClientParam::attackness = FieldParam::FP_attackness[me - 1];
    ClientParam::leftness = FieldParam::FP_leftness[me - 1];
    ClientParam::aggressiveness = FieldParam::FP_aggressiveness[me - 1];
    ClientParam::creativeness = FieldParam::FP_creativeness[me - 1];
  }
  for (int i = 0; i < kPlayers; ++i) {
    // Every team-mate gets its row, whether or not the agent's own number is known.
    wm::MyTeam[i].SetRole(FieldParam::FP_attackness[i], FieldParam::FP_leftness[i],
                          FieldParam::FP_aggressiveness[i], FieldParam::FP_creativeness[i]);
  }
  if (numbered) {
    wm::Self.SetRole(ClientParam::attackness, ClientParam::leftness, ClientParam::aggressiveness,
                     ClientParam::creativeness);
  }
}

bool Role::IsRoleKnown() const {
  // Each value defaults to -1, so a role counts as known only once all four have been set.
  return attackness >= 0 && leftness >= 0 && aggressiveness >= 0 && creativeness >= 0;
}

bool Role::IsForward() const { return attackness >= 0.8f; }

bool Role::IsBack() const { return attackness <= 0.5f; }

// That is attackness strictly between 0.5 and 0.8; for example, 0.65 is a midfielder.
bool Role::IsMidFielder() const { return !IsForward() && !IsBack(); }

// Both bounds are inclusive while IsLeft and IsRight are strict, so each leftness falls in exactly
// one of the three.
bool Role::IsMid() const { return leftness >= 0.4f && leftness <= 0.6f; }

bool Role::IsLeft() const { return leftness > 0.6f; }

bool Role::IsRight() const { return leftness < 0.4f; }

bool Role::IsSideForward() const { return IsForward() && !IsMid(); }

bool Role::IsMidForward() const { return IsForward() && IsMid(); }

// The back bands have gaps: a leftness of exactly 0.3 or 0.5 is in none of them.
bool Role::IsBackLeft() const { return IsBack() && leftness < 0.3f; }

bool Role::IsBackMidLeft() const { return IsBack() && leftness > 0.3f && leftness < 0.5f; }

// The upper bound is compared in double precision: a leftness of 0.7 held
// as a float lies just below it and counts as mid-right.
bool Role::IsBackMidRight() const {
  return IsBack() && leftness > 0.5f && static_cast<double>(leftness) < 0.7;
}

bool Role::IsBackRight() const { return IsBack() && leftness > 0.7f; }
