// What the program showed since the script last looked: message boxes and help calls, caught
// through the dialog manager's and the help facility's observers.
#pragma once

#include <string>
#include <vector>

namespace scenario {

struct ShownBox {
  std::string caption;
  std::string text;
};

class Recorder {
 public:
  // Installs both observers; Detach removes them.
  void Attach();
  void Detach();

  // The boxes shown, and the help calls as `help FILE COMMAND DATA` lines, since the last take.
  std::vector<ShownBox> TakeBoxes();
  std::vector<std::string> TakeHelp();

 private:
  std::vector<ShownBox> boxes_;
  std::vector<std::string> help_;
};

}  // namespace scenario
