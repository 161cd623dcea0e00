#pragma once

// A multi-kick planner.
class MyOA {
 public:
  // Builds the grid, reading the weight file when one is named and can be
  // opened.
  void Initvpos(const char* filename);
};
