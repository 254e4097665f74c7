#pragma once

#include <functional>

namespace bw {
class AppRoot;
}

namespace bw::host {

// The program: make the application, hand over to the running program or go on, make the root, load
// the window and run. A test's host hands in what it watches of the root once it is made.
int runProgram(int argc, char *argv[], const std::function<void(AppRoot &root)> &watch = {});

} // namespace bw::host
