#include "tactics/set_play.h"

bool Set_Play::IsExecutor(int No) const { return No == Executor; }
