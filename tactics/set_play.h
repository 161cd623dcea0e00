#pragma once

// The base of the set plays: the taker and the step counter.
class Set_Play {
 public:
  int Executor = 0;
  int Counter = 0;

  // No is the stored taker.
  bool IsExecutor(int No) const;
};
