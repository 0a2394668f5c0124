/*
 * Builds a temporary folder of help files once for the suite and drives the headless host for each
 * test. SetUpTestSuite compiles the sources through WriteHelp and then points SPINDEX_DATA_DIR at
 * the folder; TearDownTestSuite undoes both. Around each test, SetUp registers the class that
 * Owner needs and installs an observer that appends to calls, and TearDown removes it and clears
 * the desktop. The input helpers feed the host and then pump, so the resulting messages are
 * dispatched before they return.
 */
#include "fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "help/compiled.h"
#include "help/source.h"

namespace test {
namespace {

constexpr char kOwnerClass[] = "HelpOwner";

LRESULT OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProc(h, m, w, l);
}

std::string LongText() {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "Paragraph " + std::to_string(i) + " of a long topic.\n\n";
  return text;
}

}  // namespace

std::filesystem::path HelpTest::dataDir;

void HelpTest::WriteHelp(const std::filesystem::path& path, const std::string& source) {
  const help::ParseResult r = help::ParseSource(source);
  // The message reads the first fault only when the check fails, so the list is not empty then.
  ASSERT_TRUE(r.faults.empty()) << path << ": " << r.faults.front().what;
  std::ofstream(path, std::ios::binary) << help::Compile(r.doc);
}

void HelpTest::SetUpTestSuite() {
  // The process id keeps test processes that run side by side out of each other's folders.
  dataDir = std::filesystem::temp_directory_path() / ("help_tests_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir / "help");
  WriteHelp(dataDir / "help" / "test.hlp",
            "title: Test Help\ncontents: 1\n"
            "topic 1: Contents\nkeywords: start\nThe first page.\n"
            "-> 2 To two\n-> 3 To three\n"
            "topic 2: Two\nkeywords: Number, twin\nText of two.\n-> 3 To three\n"
            "topic 3: Three\nkeywords: number, third\nText of three.\n"
            "topic 4: Long\nkeywords: long\n" +
                LongText() + "-> 2 Last link to two\n");
  WriteHelp(dataDir / "help" / "winhelp.hlp",
            "title: How to Use Help\ncontents: 5\ntopic 5: Using help\nHow to.\n");
  std::ofstream(dataDir / "help" / "broken.hlp") << "SPXHLP1\nnot really";
  setenv("SPINDEX_DATA_DIR", dataDir.c_str(), 1);
}

void HelpTest::TearDownTestSuite() {
  std::filesystem::remove_all(dataDir);
  unsetenv("SPINDEX_DATA_DIR");
}

void HelpTest::SetUp() {
  Host().SetScreen(800, 600);
  ASSERT_TRUE(RegisterTestClass(kOwnerClass, OwnerProc, COLOR_WINDOW));
  help::SetObserver(
      [this](HWND owner, const char* file, UINT command, DWORD data, const char* keyword) {
        // A null file name is recorded as "<null>", which keeps it apart from an empty one.
        calls.push_back(Call{owner, file != nullptr ? file : "<null>", command, data,
                             keyword != nullptr, keyword != nullptr ? keyword : ""});
      });
}

void HelpTest::TearDown() {
  // The observer holds this test's pointer, so it must go before the object does.
  help::SetObserver(nullptr);
  ClearDesktop();
}

HWND HelpTest::Owner() {
  return CreateWindow(kOwnerClass, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 300, 200, 150, 0,
                      0, 1, nullptr);
}

void HelpTest::ClickClient(HWND hwnd, POINT client) {
  POINT p = client;
  ClientToScreen(hwnd, &p);
  Host().MouseDown(p.x, p.y);
  Host().MouseUp(p.x, p.y);
  Host().Advance(1000);  // never a double click
  Pump();
}

void HelpTest::Key(unsigned vk, unsigned mods) {
  Host().KeyDown(vk, mods);
  Host().KeyUp(vk, mods);
  Pump();
}

void HelpTest::Type(const std::string& text) {
  Host().Type(text);
  Pump();
}

}  // namespace test
