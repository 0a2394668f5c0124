/*
 * Plays a parsed script against the program on a single call stack. Run carries out the lines up
 * to `start`, which calls WinMain; while that runs, OnIdle is called whenever the program would
 * wait and takes further lines from the same list through Execute until one needs the program to
 * act. Lines left over when WinMain returns go back to Run. `wait` and the grace period after
 * `quit` share one countdown of virtual time. The first failure is printed with its script line
 * and ends the process.
 */
#include "runner.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cdaudio/sim_drive.h"
#include "discinfo/install.h"
#include "environment.h"
#include "host/headless/headless_host.h"
#include "input.h"
#include "looks.h"
#include "mci/control.h"
#include "profile/store.h"
#include "recorder.h"
#include "scenario/state.h"
#include "script.h"
#include "win/windows.h"
#include "words.h"

namespace scenario {
namespace {

// How long the program is given, in virtual time, to end after `quit`.
constexpr std::uint32_t kQuitGraceMs = 10000;
// The largest int, so that Number can return any accepted wait unchanged.
constexpr long long kMaxWaitMs = 0x7FFFFFFF;

// The environment, host and drive are borrowed and must outlive the runner. lines_ must not change
// once the run has begun, because line_ and the reference given to Execute point into it.
class Runner {
 public:
  Runner(std::string name, std::vector<Line> lines, Environment& env, host::HeadlessHost& host,
         cdaudio::SimulatedDrive& drive)
      : name_(std::move(name)), lines_(std::move(lines)), env_(env), host_(host), drive_(drive) {}

  int Run();

 private:
  // Only moves forward: Start sets Running just before WinMain and Ended after it returns, so a
  // script can start the program once.
  enum class Phase { Before, Running, Ended };
  enum class Flow { Next, Yield };  // go on with the next line, or let the program run first
  // What OnIdle lets time pass for before it takes another line. Running out of time ends a Wait
  // normally but is a failure for Quit.
  enum class Waiting { None, Wait, Quit };

  Flow Execute(const Line& line);
  bool OnIdle(std::uint32_t timeout);
  bool MoveTimeOn(std::uint32_t timeout);
  void BeginQuit();

  [[noreturn]] void Fail(const std::string& message);
  [[noreturn]] void FailExpect(const std::string& what, const std::string& expected,
                               const std::string& actual);
  void Words(std::size_t least, std::size_t most);
  void NeedBefore();
  void NeedStarted();
  void NeedRunning();
  int Number(const std::string& word, long long low, long long high, const char* what);
  int Id(const std::string& word);
  HWND ActiveOrMain();
  HWND MainOrFail();

  Flow Screen();
  Flow File();
  Flow SysIniMci();
  Flow Drive();
  Flow Start();
  Flow Wait();
  Flow Click(int clicks);
  Flow PointerLine(Pointer what);
  Flow Key();
  Flow Type();
  Flow Command(UINT message);
  Flow Quit();
  Flow Dump();
  Flow Expect();
  Flow Snapshot();

  std::vector<StateField> State();
  std::vector<std::string> FileLines(const std::string& name);

  std::string name_;
  std::vector<Line> lines_;
  std::size_t next_ = 0;
  const Line* line_ = nullptr;  // the line being carried out; null once the script has ended
  Environment& env_;
  host::HeadlessHost& host_;
  cdaudio::SimulatedDrive& drive_;
  std::vector<std::uint32_t> disc_;  // track lengths of the disc the script put in
  Recorder recorder_;
  Phase phase_ = Phase::Before;
  int exitCode_ = 0;
  // Set while OnIdle is at work, to turn away idle calls made from within a script line.
  bool busy_ = false;
  Waiting waiting_ = Waiting::None;
  // Virtual milliseconds left of the current wait; lastTick_ is the clock reading up to which they
  // have been counted.
  std::uint32_t waitLeft_ = 0;
  std::uint32_t lastTick_ = 0;
};

// The Flow is ignored here, as outside WinMain there is no program to yield to. Returning at all
// means success, since Fail ends the process.
int Runner::Run() {
  recorder_.Attach();
  while (next_ < lines_.size()) {
    line_ = &lines_[next_++];
    Execute(*line_);
  }
  recorder_.Detach();
  std::cout.flush();
  return 0;
}

// Standard output is flushed first so that earlier dumps come out before the message. The
// environment is removed by hand because _Exit runs no destructors, so Main never gets to do it.
void Runner::Fail(const std::string& message) {
  std::cout.flush();
  if (line_ != nullptr) {
    std::cerr << name_ << ":" << line_->number << ": " << message << "\n";
  } else {
    std::cerr << name_ << ": end of script: " << message << "\n";
  }
  std::cerr.flush();
  env_.Remove();
  // The program may be in the middle of anything; nothing of it is unwound.
  std::_Exit(1);
}

void Runner::FailExpect(const std::string& what, const std::string& expected,
                        const std::string& actual) {
  Fail("expect " + what + ": expected " + expected + ", actual " + actual);
}

// Counts arguments without the command word: a bare `wait` has n = 0 and gives "wait takes 1
// argument, not 0". It has to come before a handler reads words by index.
void Runner::Words(std::size_t least, std::size_t most) {
  std::size_t n = line_->words.size() - 1;
  if (n < least || n > most) {
    std::string count = std::to_string(least);
    if (most > least) count += (most == least + 1 ? " or " : " to ") + std::to_string(most);
    Fail(line_->words[0] + " takes " + count + " argument" + (most == 1 ? "" : "s") + ", not " +
         std::to_string(n));
  }
}

void Runner::NeedBefore() {
  if (phase_ != Phase::Before) Fail(line_->words[0] + " belongs before start");
}

void Runner::NeedStarted() {
  if (phase_ == Phase::Before) Fail(line_->words[0] + " needs the program started");
}

void Runner::NeedRunning() {
  NeedStarted();
  if (phase_ == Phase::Ended) Fail(line_->words[0] + ": the program has ended");
}

int Runner::Number(const std::string& word, long long low, long long high, const char* what) {
  auto value = ParseInteger(word, low, high);
  if (!value) {
    Fail(std::string("not a valid ") + what + ": \"" + word + "\" (" + std::to_string(low) +
         " to " + std::to_string(high) + ")");
  }
  return static_cast<int>(*value);
}

// Identifiers: decimal (negative ones as their 16-bit value) or 0x hexadecimal.
int ParseId(const std::string& word, bool& ok) {
  ok = true;
  // from_chars takes no 0x prefix, so it is skipped, and the digits must reach the end of the
  // word. 0x10000 is over the limit; a bare `0x` is too short for this branch and fails as a
  // decimal.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(word.data() + 2, word.data() + word.size(), value, 16);
    ok = ec == std::errc() && ptr == word.data() + word.size() && value <= 0xFFFF;
    return static_cast<int>(value);
  }
  auto value = ParseInteger(word, -32768, 65535);
  ok = value.has_value();
  // -1 becomes 65535, so `-1` and `0xFFFF` name the same identifier.
  return value ? static_cast<int>(*value & 0xFFFF) : 0;
}

int Runner::Id(const std::string& word) {
  bool ok = false;
  int id = ParseId(word, ok);
  if (!ok) Fail("not an identifier: \"" + word + "\"");
  return id;
}

// Lets the same script line reach a dialog while it is active and the main window otherwise. The
// result is null when there is neither.
HWND Runner::ActiveOrMain() {
  HWND active = GetActiveWindow();
  return active != 0 ? active : MainWindow();
}

HWND Runner::MainOrFail() {
  HWND main = MainWindow();
  if (main == 0) Fail(line_->words[0] + ": the program has no main window");
  return main;
}

// Matches the first word exactly, case included. Argument counts and phases are left to the
// handlers, and the result tells OnIdle whether it may take another line. No return is needed at
// the end, as Fail does not come back.
Runner::Flow Runner::Execute(const Line& line) {
  const std::string& c = line.words[0];
  if (c == "screen") return Screen();
  if (c == "file") return File();
  if (c == "nodriverfile") {
    Words(0, 0);
    NeedBefore();
    env_.OmitDriverFile();
    return Flow::Next;
  }
  if (c == "sysini-mci") return SysIniMci();
  if (c == "discinfo") {
    Words(0, 0);
    NeedBefore();
    discinfo::Install();
    return Flow::Next;
  }
  if (c == "drive") return Drive();
  if (c == "start") return Start();
  if (c == "wait") return Wait();
  if (c == "click") return Click(1);
  if (c == "dblclick") return Click(2);
  if (c == "press") return PointerLine(Pointer::Press);
  if (c == "move") return PointerLine(Pointer::Move);
  if (c == "release") return PointerLine(Pointer::Release);
  if (c == "key") return Key();
  if (c == "type") return Type();
  if (c == "command") return Command(WM_COMMAND);
  if (c == "syscommand") return Command(WM_SYSCOMMAND);
  if (c == "quit") return Quit();
  if (c == "dump") return Dump();
  if (c == "expect") return Expect();
  if (c == "snapshot") return Snapshot();
  Fail("unknown command \"" + c + "\"");
}

// Carries out script lines whenever the program would wait, until one needs the program to
// act on it. Time moves only here (and in the program's own busy waits).
bool Runner::OnIdle(std::uint32_t timeout) {
  // Taking further lines while one is still being carried out would run the script out of order.
  if (busy_) return false;
  busy_ = true;
  for (;;) {
    if (waiting_ != Waiting::None) {
      if (MoveTimeOn(timeout)) break;
      if (waiting_ == Waiting::Quit) {
        Fail("the program was still running " + std::to_string(kQuitGraceMs / 1000) +
             " s after it was told to quit");
      }
      waiting_ = Waiting::None;
    }
    // A script that runs out while the program is running ends as if by `quit`. line_ is cleared
    // so that a later Fail reports the end of the script.
    if (next_ >= lines_.size()) {
      line_ = nullptr;
      BeginQuit();
      break;
    }
    line_ = &lines_[next_++];
    if (Execute(*line_) == Flow::Yield) break;
  }
  busy_ = false;
  return true;
}

// Advances the virtual clock towards the end of the wait in steps that stop at every timer
// (timeout) and at the end of the drive's play, so each falls due on its tick. False once the
// whole wait has passed, counting the time the program's busy waits took.
bool Runner::MoveTimeOn(std::uint32_t timeout) {
  // Example: `wait 250` with a timer every 100 ms, nothing playing and no busy waits. Three calls
  // advance 100, 100 and 50, each returning true so that the program can handle what fell due; the
  // fourth finds nothing left and returns false.
  std::uint32_t now = host_.Ticks();
  std::uint32_t passed = now - lastTick_;
  lastTick_ = now;
  // Clamped, because a busy wait longer than the rest would wrap the unsigned count: 300 passed
  // with 50 left gives 0.
  waitLeft_ -= passed < waitLeft_ ? passed : waitLeft_;
  if (waitLeft_ == 0) return false;
  mci::Poll();
  std::uint32_t step = waitLeft_;
  // A timeout of 0 is taken as 1, since a zero step would report progress while the clock stands
  // still.
  if (timeout != host::Host::kForever) step = std::min(step, std::max(timeout, 1u));
  // The signed difference keeps the comparison right when the tick counter wraps. A due time equal
  // to now is left out, as it would cut the step to 0.
  if (auto due = drive_.NextDue(); due && static_cast<std::int32_t>(*due - now) > 0) {
    step = std::min(step, *due - now);
  }
  host_.Advance(step);
  lastTick_ += step;
  waitLeft_ -= step;
  mci::Poll();
  return true;
}

// Only queues the event; the program can take it once OnIdle has returned. Until WinMain returns,
// each idle call uses up the grace period and takes no script line, so lines after `quit` run only
// when the program has ended.
void Runner::BeginQuit() {
  host::Event quit;
  quit.kind = host::EventKind::Quit;
  host_.Queue(quit);
  waiting_ = Waiting::Quit;
  waitLeft_ = kQuitGraceMs;
  lastTick_ = host_.Ticks();
}

Runner::Flow Runner::Screen() {
  Words(2, 2);
  NeedBefore();
  host_.SetScreen(Number(line_->words[1], 1, 32767, "width"),
                  Number(line_->words[2], 1, 32767, "height"));
  return Flow::Next;
}

Runner::Flow Runner::File() {
  Words(1, 1);
  NeedBefore();
  std::string error;
  if (!env_.WriteFile(line_->words[1], line_->block, line_->crlf, error)) Fail(error);
  return Flow::Next;
}

Runner::Flow Runner::SysIniMci() {
  Words(2, 2);
  NeedBefore();
  env_.AddMciEntry(line_->words[1], line_->words[2]);
  return Flow::Next;
}

// Allowed in every phase. It returns Next, so several events in a row are carried out before the
// program's own loop runs again, at the same virtual time.
Runner::Flow Runner::Drive() {
  const auto& w = line_->words;
  if (w.size() < 2) Fail("drive needs what happens: disc, playing, empty, remove, insert, ...");
  const std::string& what = w[1];
  auto lengths = [&] {
    if (w.size() < 3) Fail("drive " + what + " needs the track lengths");
    if (w.size() > 2 + 99) Fail("a disc holds at most 99 tracks");
    std::vector<std::uint32_t> frames;
    for (std::size_t i = 2; i < w.size(); ++i) {
      auto f = ParseLength(w[i]);
      if (!f || *f == 0) Fail("not a track length: \"" + w[i] + "\" (M:SS or M:SS.FF)");
      frames.push_back(*f);
    }
    return frames;
  };
  auto errorCount = [&] {
    Words(2, 3);
    int code = Number(w[2], 1, 65535, "error code");
    int count = w.size() > 3 ? Number(w[3], 1, 1000000, "count") : -1;
    return std::pair<DWORD, int>(static_cast<DWORD>(code), count);
  };
  if (what == "disc" || what == "insert") {
    // disc_ mirrors what is in the drive, so that `playing` and `text` can check track numbers
    // against it; whatever changes one must change the other.
    disc_ = lengths();
    drive_.Insert(disc_);
  } else if (what == "empty" || what == "remove") {
    Words(1, 1);
    disc_.clear();
    drive_.Remove();
  } else if (what == "playing") {
    Words(3, 3);
    int track = Number(w[2], 1, 99, "track");
    auto at = ParseLength(w[3]);
    if (!at) Fail("not a position: \"" + w[3] + "\" (M:SS or M:SS.FF)");
    // A position equal to the track's length is already outside it: in a 3:00 track (13500 frames)
    // the last one accepted is 2:59.74 (13499). With no disc, disc_ is empty and every track is
    // refused.
    if (track > static_cast<int>(disc_.size()) || *at >= disc_[track - 1]) {
      Fail("the disc in the drive has no track " + w[2] + " or no position " + w[3] + " in it");
    }
    drive_.StartPlaying(track, *at);
  } else if (what == "open-error") {
    auto [code, count] = errorCount();
    drive_.FailOpens(code, count);
  } else if (what == "refuse-play") {
    auto [code, count] = errorCount();
    drive_.RefusePlays(code, count);
  } else if (what == "fail-play") {
    Words(1, 1);
    drive_.FailPlay();
  } else if (what == "configure") {
    Words(2, 2);
    if (w[2] != "accept" && w[2] != "cancel") Fail("drive configure needs accept or cancel");
    drive_.AnswerConfigure(w[2] == "accept" ? DRVCNF_OK : DRVCNF_CANCEL);
  } else if (what == "text") {
    Words(4, 4);
    if (disc_.empty()) Fail("drive text needs a disc in the drive");
    int track = Number(w[2], 0, static_cast<int>(disc_.size()), "track (0: the disc)");
    if (w[3] != "title" && w[3] != "performer") Fail("drive text: title or performer");
    drive_.SetText(
        track, w[3] == "title" ? cdaudio::TextField::Title : cdaudio::TextField::Performer, w[4]);
  } else if (what == "lag") {
    Words(2, 2);
    drive_.LagCurrentTrack(Number(w[2], 0, 1000000, "number of queries"));
  } else {
    Fail("unknown drive event \"" + what + "\"");
  }
  return Flow::Next;
}

// Lasts as long as the program does, since the following script lines are carried out from inside
// WinMain. The idle handler and the phase must therefore be set before the call. Afterwards line_
// may point to a later line or be null, so the command line is read beforehand.
Runner::Flow Runner::Start() {
  NeedBefore();
  std::string error;
  if (!env_.Prepare(error)) Fail(error);
  mci::EnableLog(true);
  host_.SetIdleHandler([this](std::uint32_t timeout) { return OnIdle(timeout); });
  phase_ = Phase::Running;
  // WinMain may write into its command line, so it gets a buffer of its own.
  std::vector<char> commandLine(line_->rest.begin(), line_->rest.end());
  commandLine.push_back('\0');
  exitCode_ = WinMain(1, 0, commandLine.data(), SW_SHOWNORMAL);
  profile::CommitPending();  // as the desktop host does after WinMain
  host_.SetIdleHandler(nullptr);
  phase_ = Phase::Ended;
  // The program may end in the middle of a `wait` or of the grace period; the rest of it is
  // dropped.
  waiting_ = Waiting::None;
  return Flow::Next;
}

Runner::Flow Runner::Wait() {
  Words(1, 1);
  NeedStarted();
  auto ms = static_cast<std::uint32_t>(Number(line_->words[1], 0, kMaxWaitMs, "time in ms"));
  // With the program gone no idle calls come, so the clock moves in one step.
  if (phase_ == Phase::Ended) {
    host_.Advance(ms);
    mci::Poll();
    return Flow::Next;
  }
  // Only records the wait; OnIdle's loop looks at waiting_ before it takes another line.
  waiting_ = Waiting::Wait;
  waitLeft_ = ms;
  lastTick_ = host_.Ticks();
  return Flow::Next;
}

// `click` takes a control's identifier or X Y, told apart by the word count. `dblclick` takes only
// X Y, so the control branch deals with single clicks alone.
Runner::Flow Runner::Click(int clicks) {
  Words(clicks == 1 ? 1 : 2, 2);
  NeedRunning();
  const auto& w = line_->words;
  if (w.size() == 2) {
    HWND window = ActiveOrMain();
    HWND control = FindControl(window, Id(w[1]));
    if (control == 0) Fail("the active window has no control " + w[1]);
    POINT p = Centre(control);
    QueueClick(host_, p.x, p.y, 1);
    return Flow::Yield;
  }
  QueueClick(host_, Number(w[1], -32768, 32767, "x"), Number(w[2], -32768, 32767, "y"), clicks);
  return Flow::Yield;
}

Runner::Flow Runner::PointerLine(Pointer what) {
  Words(2, 2);
  NeedRunning();
  QueuePointer(host_, what, Number(line_->words[1], -32768, 32767, "x"),
               Number(line_->words[2], -32768, 32767, "y"));
  return Flow::Yield;
}

Runner::Flow Runner::Key() {
  Words(1, 1);
  NeedRunning();
  auto key = ParseKey(line_->words[1]);
  if (!key) Fail("unknown key \"" + line_->words[1] + "\"");
  QueueKey(host_, *key);
  return Flow::Yield;
}

Runner::Flow Runner::Type() {
  Words(1, 1);
  NeedRunning();
  host_.Type(line_->words[1]);
  return Flow::Yield;
}

// Posted, as a menu posts its choice: the program takes it in its own loop, so a command that
// opens a modal dialog returns to the script while the dialog is open.
Runner::Flow Runner::Command(UINT message) {
  Words(1, 1);
  NeedRunning();
  int id = Id(line_->words[1]);
  PostMessage(MainOrFail(), message, static_cast<WPARAM>(id), 0);
  return Flow::Yield;
}

Runner::Flow Runner::Quit() {
  Words(0, 0);
  NeedStarted();
  if (phase_ == Phase::Ended) return Flow::Next;
  BeginQuit();
  return Flow::Yield;
}

std::vector<StateField> Runner::State() {
  StateWriter writer;
  DescribeState(writer);
  return writer.Fields();
}

// A missing file and an empty one both give no lines, so Expect reads the file itself to tell them
// apart. "a\r\nb\n" gives a and b: line ends are dropped and a final newline adds no empty line.
std::vector<std::string> Runner::FileLines(const std::string& name) {
  std::vector<std::string> out;
  auto content = env_.ReadFile(name);
  if (!content) return out;
  std::string_view rest(*content);
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    out.emplace_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return out;
}

// Lines are gathered before any is printed, so a failed check leaves no partial dump. A line with
// a single dot marks the end, even of an empty dump. `file` works in every phase; the others need
// the program started.
Runner::Flow Runner::Dump() {
  const auto& w = line_->words;
  if (w.size() < 2) Fail("dump needs what to print");
  const std::string& what = w[1];
  std::vector<std::string> out;
  if (what == "file") {
    Words(2, 2);
    out = FileLines(w[2]);
  } else {
    Words(1, 1);
    NeedStarted();
    if (what == "texts") {
      for (HWND h : Children(ActiveOrMain())) {
        out.push_back("text " + std::to_string(ControlId(h)) + " " + Quote(WindowText(h)));
      }
    } else if (what == "buttons") {
      for (HWND h : Children(MainWindow())) {
        out.push_back("enabled " + std::to_string(ControlId(h)) +
                      (IsWindowEnabled(h) ? " 1" : " 0"));
      }
    } else if (what == "focus") {
      out.push_back("focus " + FocusValue());
    } else if (what == "windows") {
      out = WindowLines();
    } else if (what == "menu") {
      out = MenuLines(MainWindow());
    } else if (what == "state") {
      for (const StateField& f : State()) out.push_back(f.name + " " + f.value);
    } else if (what == "mci") {
      std::string log = mci::TakeLog();
      for (std::size_t start = 0; start < log.size();) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        out.push_back(log.substr(start, end - start));
        start = end + 1;
      }
    } else if (what == "help") {
      out = recorder_.TakeHelp();
    } else if (what == "messages") {
      // Taking the boxes empties the recorder, so a following `expect message` sees only those
      // shown later.
      for (const ShownBox& b : recorder_.TakeBoxes()) {
        out.push_back("message " + Quote(b.caption) + " " + Quote(b.text));
      }
    } else if (what == "exited") {
      out.push_back(phase_ == Phase::Ended ? "exited " + std::to_string(exitCode_) : "running");
    } else {
      Fail("unknown dump \"" + what + "\"");
    }
  }
  for (const std::string& l : out) std::cout << l << '\n';
  std::cout << ".\n";
  return Flow::Next;
}

// A check that holds prints nothing. Each looks at the program as it is now and does not wait for
// a change, so the script must first let enough time pass.
Runner::Flow Runner::Expect() {
  const auto& w = line_->words;
  if (w.size() < 2) Fail("expect needs what to check");
  const std::string& what = w[1];
  if (what == "file") {
    if (w.size() != 5 || (w[3] != "contains" && w[3] != "lacks")) {
      Fail("expect file takes NAME contains|lacks \"TEXT\"");
    }
    auto content = env_.ReadFile(w[2]);
    std::string text;
    // TEXT comes from one script line and holds no newline, so it can match only within a single
    // line of the file.
    for (const std::string& l : FileLines(w[2])) text += l + '\n';
    bool found = content && text.find(w[4]) != std::string::npos;
    if (w[3] == "contains" && !found) {
      FailExpect("file " + w[2] + " contains", Quote(w[4]),
                 content ? "a file without it" : "no such file");
    }
    // A missing file passes `lacks`, whereas `contains` fails on it.
    if (w[3] == "lacks" && found) FailExpect("file " + w[2] + " lacks", Quote(w[4]), "found");
    return Flow::Next;
  }
  NeedStarted();
  if (what == "text") {
    Words(3, 3);
    HWND control = FindControl(ActiveOrMain(), Id(w[2]));
    std::string actual = control != 0 ? Quote(WindowText(control)) : "no such control";
    if (control == 0 || WindowText(control) != w[3]) {
      FailExpect("text " + w[2], Quote(w[3]), actual);
    }
  } else if (what == "enabled") {
    Words(3, 3);
    if (w[3] != "0" && w[3] != "1") Fail("expect enabled takes ID 0|1");
    HWND control = FindControl(MainWindow(), Id(w[2]));
    if (control == 0) FailExpect("enabled " + w[2], w[3], "no such control");
    std::string actual = IsWindowEnabled(control) ? "1" : "0";
    if (actual != w[3]) FailExpect("enabled " + w[2], w[3], actual);
  } else if (what == "focus") {
    Words(2, 2);
    std::string expected = w[2];
    // Identifiers are compared in decimal: `0x65` becomes "101".
    if (expected != "window" && expected != "none") expected = std::to_string(Id(expected));
    std::string actual = FocusValue();
    if (actual != expected) FailExpect("focus", expected, actual);
  } else if (what == "state") {
    Words(3, 3);
    for (const StateField& f : State()) {
      if (f.name != w[2]) continue;
      // A text field's value is compared in its quoted form, the others exactly as the script
      // writes them.
      std::string expected = f.text ? Quote(w[3]) : w[3];
      if (f.value != expected) FailExpect("state " + w[2], expected, f.value);
      return Flow::Next;
    }
    Fail("the program's state has no field \"" + w[2] + "\"");
  } else if (what == "running") {
    Words(1, 1);
    if (phase_ != Phase::Running) {
      FailExpect("running", "running", "exited " + std::to_string(exitCode_));
    }
  } else if (what == "exited") {
    Words(1, 2);
    std::string actual = phase_ == Phase::Ended ? "exited " + std::to_string(exitCode_) : "running";
    if (w.size() == 3) {
      int code = Number(w[2], -2147483647 - 1, 2147483647, "exit code");
      if (actual != "exited " + std::to_string(code)) {
        FailExpect("exited", "exited " + std::to_string(code), actual);
      }
    } else if (phase_ != Phase::Ended) {
      FailExpect("exited", "exited", actual);
    }
  } else if (what == "message") {
    Words(2, 2);
    // Takes every box gathered so far, even when the first one matches, so two boxes shown
    // together cannot be checked by two lines. Captions are not compared.
    std::vector<ShownBox> boxes = recorder_.TakeBoxes();
    std::string shown;
    for (const ShownBox& b : boxes) {
      if (b.text == w[2]) return Flow::Next;
      shown += (shown.empty() ? "" : ", ") + Quote(b.text);
    }
    FailExpect("message", Quote(w[2]), shown.empty() ? "no message box" : shown);
  } else {
    Fail("unknown expect \"" + what + "\"");
  }
  return Flow::Next;
}

Runner::Flow Runner::Snapshot() {
  Words(1, 2);
  NeedStarted();
  const auto& w = line_->words;
  HWND window = w.size() == 3 ? FindWindow(w[2].c_str(), nullptr) : ActiveOrMain();
  if (window == 0) {
    Fail(w.size() == 3 ? "no top-level window of class " + w[2] : "no window to snapshot");
  }
  std::string error;
  if (!WriteSnapshot(window, w[1], error)) Fail(error);
  return Flow::Next;
}

}  // namespace

// The whole script is parsed before anything is set up, so an unclosed quote near the end is
// reported without starting the program. Unknown commands and wrong arguments show up only when
// their line is carried out.
int Main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "spindex-scenario") << " FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot read the script\n";
    return 2;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Line> lines;
  ScriptError fault;
  if (!ParseScript(text, lines, fault)) {
    std::cerr << argv[1] << ":" << fault.line << ": " << fault.message << "\n";
    return 1;
  }
#ifdef SPINDEX_SCENARIO_DATA_DIR
  // The final 0 keeps a value already set in the environment; the built-in directory is only a
  // default.
  setenv("SPINDEX_DATA_DIR", SPINDEX_SCENARIO_DATA_DIR, 0);
#endif
  Environment env;
  std::string error;
  if (!env.Create(error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 2;
  }
  host::HeadlessHost& host = host::InstallHeadless();
  cdaudio::SimulatedDrive& drive = cdaudio::InstallSimulatedDrive();
  int status = Runner(argv[1], std::move(lines), env, host, drive).Run();
  // Reached only after a successful run, as Fail removes the environment itself.
  env.Remove();
  return status;
}

}  // namespace scenario
