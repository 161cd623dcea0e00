#include "protocol/actions.h"

void Actions::dash(float) {
  // Behaviour comes with the Actions implementation.
}

void Actions::turn(float) {
  // Behaviour comes with the Actions implementation.
}

void Actions::kick(float, float) {
  // Behaviour comes with the Actions implementation.
}

void Actions::seize(float) {
  // Behaviour comes with the Actions implementation.
}

void Actions::turn_neck(float) {
  // Behaviour comes with the Actions implementation.
}

void Actions::move(float, float) {
  // Behaviour comes with the Actions implementation.
}

void Actions::move(const Vector&) {
  // Behaviour comes with the Actions implementation.
}

void Actions::say(const char*) {
  // Behaviour comes with the Actions implementation.
}

void Actions::Tackle(float) {
  // Behaviour comes with the Actions implementation.
}

void Actions::Attentionto(int) {
  // Behaviour comes with the Actions implementation.
}

void Actions::disconnect() {
  // Behaviour comes with the Actions implementation.
}

void Actions::PointTo(float, float) {
  // Behaviour comes with the Actions implementation.
}

void Actions::change_view(VIEWWIDTH, VIEWQUALITY) {
  // Behaviour comes with the Actions implementation.
}

void Actions::execute(Command&) {
  // Behaviour comes with the Actions implementation.
}

void Actions::send_action() {
  // Behaviour comes with the Actions implementation.
}

void Actions::send_init_message() {
  // Behaviour comes with the Actions implementation.
}

void Actions::init_clang() {
  // Behaviour comes with the Actions implementation.
}

void Actions::seteffort_max_power(float) {
  // Behaviour comes with the Actions implementation.
}

float Actions::Dashrate() const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::Turnrate() const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::Turnrate(float) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::Kickrate() const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::CalcKickRate(float, float) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::Max_DashEffect() const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::Max_KickEffect() const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::Max_TurnAng() const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::Min_TurnAng() const {
  // Behaviour comes with the Actions implementation.
  return {};
}

bool Actions::cancatch(Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

bool Actions::Valid(CMDType) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

bool Actions::Commanded(CMDType, Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

Vector Actions::KickEffect(Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

Vector Actions::DashEffect(Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::TurnEffect(Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::TurnNeckEffect(Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::UsedPower(Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

bool Actions::IsKickEffectKnown(Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::Kickrate(Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::Dashrate(Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

float Actions::Turnrate(Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

AngleDeg Actions::SummarizeTurneffect(Time, Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

AngleDeg Actions::SummarizeTurnneckeffect(Time, Time) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

Vector Actions::SummarizeDasheffectVel(Vector, Time, Time, float, float) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

Vector Actions::SummarizeKickeffectVel(Vector, Time, Time, float, float) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

Vector Actions::SummarizeDasheffectPos(Vector, Time, Time, float, float) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

Vector Actions::SummarizeKickeffectPos(Time, Time, float) const {
  // Behaviour comes with the Actions implementation.
  return {};
}

void Actions::SetKickEffect(float, float, float, Time) {
  // Behaviour comes with the Actions implementation.
}

void Actions::SetDashEffect(float, float, float, Time) {
  // Behaviour comes with the Actions implementation.
}

void Actions::SetTurnEffect(float, Time) {
  // Behaviour comes with the Actions implementation.
}

void Actions::SetTurnNeckEffect(float, Time) {
  // Behaviour comes with the Actions implementation.
}

void Actions::ResetKickEffect(Time) {
  // Behaviour comes with the Actions implementation.
}

void Actions::ResetDashEffect(Time) {
  // Behaviour comes with the Actions implementation.
}

void Actions::ResetTurnEffect(Time) {
  // Behaviour comes with the Actions implementation.
}

void Actions::ResetTurnneckEffect(Time) {
  // Behaviour comes with the Actions implementation.
}

void Actions::ActionsInvalidation() {
  // Behaviour comes with the Actions implementation.
}

void Actions::PreProcess() {
  // Behaviour comes with the Actions implementation.
}
