#pragma once

namespace glimmet {

// A session ended from outside the window: a hang-up (the terminal closed), a
// SIGTERM (a logout, kill) or a SIGINT (Ctrl+C) asks the frame loop to quit, as
// closing the window does, so that the world's last change is saved.
void catch_quit_signals();

// True once one of those signals came.
bool quit_signal_came();

// A standard output that is a closed pipe makes its writes fail instead of ending
// the game: the trace lines are dropped and play goes on.
void ignore_closed_output();

}  // namespace glimmet
