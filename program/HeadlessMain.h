#pragma once

namespace toval {

// The program without a display, for scripts, tests and pictures: reads the command line (see
// --help), builds the room with the program's own pictures, writes the outputs asked for, and
// returns the exit status. Needs no display and creates no window.
int HeadlessMain(int argc, char* argv[]);

}  // namespace toval
