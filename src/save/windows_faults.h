#pragma once

// Tests' seam into the Windows file steps (posix_io_windows.cpp): every step of a save
// that asks Windows for something counts as one call, and the one chosen fails as a
// broken disk would, so that each step's failure can be seen in turn.
namespace glimmet::windows_faults {

// The nth call from now (1 for the next) fails; 0 lets every call through.
void fail_call(int nth);

// The calls counted since the last fail_call, failed or not.
int calls_made();

// Counts one call about to be made: true when it is the one to fail, which is then not
// made at all, its error set as Windows would have set it.
bool refused();

}  // namespace glimmet::windows_faults
