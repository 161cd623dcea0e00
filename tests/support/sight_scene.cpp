#include "tests/support/sight_scene.h"

#include "protocol/perceptron.h"
#include "tests/support/model_driver.h"

namespace testsupport {

SightScene::SightScene(char side, int unum, SightParams params) : synth(params) {
  ResetModel(side, unum, side == 'l' ? synth.params().left_team.c_str() : synth.params().right_team.c_str());
  truth.cycle = 0;
  truth.self.side = side;
  truth.self.unum = unum;
  // The play mode of the init reply takes effect at the first update, and
  // a change of play mode makes every estimate invalid: that update is
  // made here, before anything is seen.
  Feed(SenseBody(truth));
  UpdateModel();
}

void SightScene::Step(bool with_sight) {
  ++truth.cycle;
  send(with_sight);
}

void SightScene::StepEdited(const std::function<void(std::vector<SeenObject>&)>& edit) {
  ++truth.cycle;
  send(true, &edit);
}

void SightScene::StepStopped(bool with_sight) { send(with_sight); }

void SightScene::Say(int speaker, const std::string& text) {
  speaker_ = speaker;
  said_ = text;
}

void SightScene::send(bool with_sight, const std::function<void(std::vector<SeenObject>&)>* edit) {
  Feed(SenseBody(truth));
  if (speaker_ >= 0) Feed(HearPlayer(truth, speaker_, said_));
  speaker_ = -1;
  if (with_sight && edit != nullptr) {
    std::vector<SeenObject> seen = synth.Look(truth);
    (*edit)(seen);
    Feed(FormatSee(truth.cycle, seen));
  } else if (with_sight) {
    Feed(synth.See(truth));
  }
  UpdateModel();
  // What a team-mate said is read and cleared by the decision of the cycle.
  Perceptron::auditorysystem.Clear();
}

void SightScene::Roll() {
  truth.ball.x += truth.ball.vx;
  truth.ball.y += truth.ball.vy;
  truth.ball.vx *= 0.94;
  truth.ball.vy *= 0.94;
  for (PlayerState& p : truth.players) {
    p.x += p.vx;
    p.y += p.vy;
    p.vx *= 0.4;
    p.vy *= 0.4;
  }
  truth.self.x += truth.self.vx;
  truth.self.y += truth.self.vy;
  truth.self.vx *= 0.4;
  truth.self.vy *= 0.4;
}

}  // namespace testsupport
