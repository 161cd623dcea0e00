#pragma once

// The whole model as a new process holds it: the three parameter classes at
// their defaults and every global object of the model, the parser, view
// control, the skills and the agent's decision objects built again as at
// static construction (RebuildPlayerState), with the class-wide values of
// the interception estimates taken from the defaults again. The test
// programs' main runs it before every test, so that no test sees what an
// earlier one left behind, whatever the order; a fixture that builds a
// scene starts from here. Single thread only.
namespace testsupport {

void FreshModel();

}  // namespace testsupport
