#include "worldmodel/field.h"

#include "worldmodel/wm.h"

void Field::Initialize() {
  // Behaviour comes with the Field implementation.
}

bool Field::IsValidmygoalie() const {
  // Behaviour comes with the Field implementation.
  return {};
}

bool Field::IsValidtheirgoalie() const {
  // Behaviour comes with the Field implementation.
  return {};
}

bool Field::WithInShootableArea(const Vector&) const {
  // Behaviour comes with the Field implementation.
  return {};
}

void Field::SetArounds() {
  // Behaviour comes with the Field implementation.
}

void Field::SetBallInf() {
  // Behaviour comes with the Field implementation.
}

void Field::SortPlayer_Close2Player() {
  // Behaviour comes with the Field implementation.
}

int Field::Num_MyVisiblePlayers() const {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::Num_TheirVisiblePlayers() const {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::Num_VisiblePlayers() const {
  // Behaviour comes with the Field implementation.
  return {};
}

Player& Field::MyPlayer_Close2Me(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::TheirPlayer_Close2Me(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::GetPlayer_Close2Me(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

UNum Field::MyPlayer_Close2Me2(int) const {
  // Behaviour comes with the Field implementation.
  return {};
}

UNum Field::NOoftheirplayercloseme(int) const {
  // Behaviour comes with the Field implementation.
  return {};
}

Player& Field::MyPlayer_Close2Ball(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::TheirPlayer_Close2Ball(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::GetPlayer_Close2Ball(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

UNum Field::NoOfTheirPlayerClose2Ball(int) const {
  // Behaviour comes with the Field implementation.
  return {};
}

Player& Field::MyPlayer_InFront(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::TheirPlayer_InFront(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::MyPlayer_InBehind(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::TheirPlayer_InBehind(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::MyPlayer_InLeft(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::TheirPlayer_InLeft(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::MyPlayer_InRight(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::TheirPlayer_InRight(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::MyPlayer_Close2Player(int, int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::TheirPlayer_Close2Player(int, int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::GetPlayer_Close2Player(int, int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::MyPlayer_CtrlOfBall(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

Player& Field::TheirPlayer_CtrlOfBall(int) {
  // Behaviour comes with the Field implementation.
  return wm::NULLPLAYER;
}

UNum Field::MyPlayerNum_CtrlOfBall(int) const {
  // Behaviour comes with the Field implementation.
  return {};
}

UNum Field::TheirPlayerNum_CtrlOfBall(int) const {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumOpponentsWithin(float) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumTeammatesWithin(float) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumOpponentsWithin(float, const Vector&) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumTeammatesWithin(float, const Vector&) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumOpponentsWithin(float, AngleDeg, float, AngleDeg) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumTeammatesWithin(float, AngleDeg, float, AngleDeg) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumOpponentsInCone(AngleDeg, float, float) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumTeammatesInCone(AngleDeg, float, float) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumOpponentsInCone(const Vector&, AngleDeg, float, float) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumTeammatesInCone(const Vector&, AngleDeg, float, float) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumNoneGoalieOpponentsInCone(const Vector&, AngleDeg, float, float) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumNoneGoalieTeammatesInCone(const Vector&, AngleDeg, float, float) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumNoneGoalieTeammatesInCone(const Vector&, const Vector&, float) {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::NumOppWithin(const Rect&) {
  // Behaviour comes with the Field implementation.
  return {};
}

bool Field::opplayerfree(UNum) {
  // Behaviour comes with the Field implementation.
  return {};
}

bool Field::BallInCone(const Vector&, AngleDeg, float, float) {
  // Behaviour comes with the Field implementation.
  return {};
}

UNum Field::OppInMyCone(AngleDeg, AngleDeg) {
  // Behaviour comes with the Field implementation.
  return {};
}

bool Field::IsBlocked(UNum) {
  // Behaviour comes with the Field implementation.
  return {};
}

bool Field::IsBlocked(char, UNum) {
  // Behaviour comes with the Field implementation.
  return {};
}

float Field::FitPosDegree(const Vector&, const Vector&, float) {
  // Behaviour comes with the Field implementation.
  return {};
}

float Field::FitPosDegree(UNum, const Vector&, float) {
  // Behaviour comes with the Field implementation.
  return {};
}

float Field::CalcThreat(UNum) {
  // Behaviour comes with the Field implementation.
  return {};
}

float Field::GetDefensiveSensitivity(const Vector&) {
  // Behaviour comes with the Field implementation.
  return {};
}

float Field::GetOffensiveSensitivity(const Vector&) {
  // Behaviour comes with the Field implementation.
  return {};
}

float Field::GetOffsideLine() {
  // Behaviour comes with the Field implementation.
  return {};
}

bool Field::IsOffside() {
  // Behaviour comes with the Field implementation.
  return {};
}

int Field::GuessOffside() {
  // Behaviour comes with the Field implementation.
  return {};
}

bool Field::Maybeoffside() {
  // Behaviour comes with the Field implementation.
  return {};
}

bool Field::Willoffside() {
  // Behaviour comes with the Field implementation.
  return {};
}

float Field::getOppOffsideLine() {
  // Behaviour comes with the Field implementation.
  return {};
}

float Field::Getoffsideline1() {
  // Behaviour comes with the Field implementation.
  return {};
}

bool Field::IsInvalidZone(const Vector&) {
  // Behaviour comes with the Field implementation.
  return {};
}
