// Running a piece of a test in a process of its own, forked from the test's.
#pragma once

#include <functional>
#include <string>

namespace test {

// Runs fn in a child process and returns what it returned, or a text in parentheses when the
// child could not be made or failed. The child ends with _exit, or, with endAsAProgram, with
// exit: its static objects are destroyed as a program's are when it ends.
std::string InAnotherProcess(const std::function<std::string()>& fn, bool endAsAProgram = false);

}  // namespace test
