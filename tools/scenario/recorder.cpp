/*
 * Notes the message boxes a program opens and the help calls it makes. Attach installs observers
 * that append to two lists, and the Take methods hand each list over and leave it empty.
 */
#include "recorder.h"

#include <utility>

#include "dialog/message_box.h"
#include "help/observe.h"
#include "win/help.h"
#include "words.h"

namespace scenario {
namespace {

std::string CommandName(UINT command) {
  switch (command) {
    case HELP_CONTEXT:
      return "HELP_CONTEXT";
    case HELP_QUIT:
      return "HELP_QUIT";
    case HELP_INDEX:
      return "HELP_INDEX";
    case HELP_HELPONHELP:
      return "HELP_HELPONHELP";
    case HELP_KEY:
      return "HELP_KEY";
    case HELP_PARTIALKEY:
      return "HELP_PARTIALKEY";
    default:
      return std::to_string(command);
  }
}

}  // namespace

// Both observers hold this, so Detach must run before the recorder goes away.
void Recorder::Attach() {
  dialog::SetMessageBoxObserver([this](const dialog::MessageBoxEvent& e) {
    // Events with closed set are passed over, so a box is not listed again when it closes.
    if (!e.closed) boxes_.push_back(ShownBox{e.caption, e.text});
  });
  help::SetObserver([this](HWND, const char* file, UINT command, DWORD data, const char* keyword) {
    std::string line = "help ";
    line += file != nullptr ? file : "";
    line += ' ' + CommandName(command) + ' ';
    // A keyword, when given, takes the place of the number.
    line += keyword != nullptr ? Quote(keyword) : std::to_string(data);
    help_.push_back(std::move(line));
  });
}

void Recorder::Detach() {
  dialog::SetMessageBoxObserver(nullptr);
  help::SetObserver(nullptr);
}

std::vector<ShownBox> Recorder::TakeBoxes() {
  return std::exchange(boxes_, {});
}

std::vector<std::string> Recorder::TakeHelp() {
  return std::exchange(help_, {});
}

}  // namespace scenario
