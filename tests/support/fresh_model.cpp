/*
 * Returns the parameter classes to their defaults and rebuilds the global model state, then
 * re-initializes the interception estimates so they read those defaults.
 */
#include "tests/support/fresh_model.h"

#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/replay.h"
#include "runtime/server_param.h"
#include "skills/gt_speed_utils.h"

namespace testsupport {

void FreshModel() {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  RebuildPlayerState();
  GT_speed_utils::Initialize();
}

}  // namespace testsupport
