#include "skills/my_oa.h"

void MyOA::Initvpos(const char*) {
  // Behaviour comes with the MyOA implementation.
}
