// LoadSettings, SaveSettings and RecordWindowPosition against real profile files.
#include <string>

#include "core/player_state.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using ShellSettingsTest = ShellTest;

// sx and sy are the expected standard position, mx and my the mini one. A miniModeBefore of -1
// means that no mode was chosen yet and the file or the default decides; 0 or 1 is a mode from the
// command line and wins over the file.
struct LoadCase {
  const char* name;
  const char* section;  // body of [Position Information], or null for no file at all
  int miniModeBefore;
  int sx, sy, mx, my, onTop, miniMode, continuous, shuffle;
};

TEST_F(ShellSettingsTest, LoadReadsValuesDefaultsAndLimits) {
  // The defaults are 64,48 for both windows and on top. A coordinate past the 640 by 480 screen
  // falls back alone: 100,481 loads as 100,48, while 640,480 is still accepted. Numbers are
  // limited to 16 bits first: -99999999 becomes -32768 and stays, as negatives do, whereas
  // 99999999 is still too large for the screen and becomes 64.
  const LoadCase cases[] = {
      {"no file", nullptr, -1, 64, 48, 64, 48, 1, 0, 0, 0},
      {"empty values", "StandardCDPlayerPosition=\nMiniOnTop=\nMiniPlayer=\n", -1, 64, 48, 64, 48,
       1, 0, 0, 0},
      {"all set",
       "StandardCDPlayerPosition=10,20\nMiniCDPlayerPosition=30,40\nMiniOnTop="
       "FALSE\n"
       "MiniPlayer=TRUE\nContinuousPlay=TRUE\nShuffle=TRUE\n",
       -1, 10, 20, 30, 40, 0, 1, 1, 1},
      {"beyond the screen", "StandardCDPlayerPosition=700,500\n", -1, 64, 48, 64, 48, 1, 0, 0, 0},
      {"one coordinate beyond", "StandardCDPlayerPosition=100,481\n", -1, 100, 48, 64, 48, 1, 0, 0,
       0},
      {"equal to the screen stays", "StandardCDPlayerPosition=640,480\n", -1, 640, 480, 64, 48, 1,
       0, 0, 0},
      {"negative stays", "MiniCDPlayerPosition=-30,-10\n", -1, 64, 48, -30, -10, 1, 0, 0, 0},
      {"no comma", "MiniCDPlayerPosition=100\n", -1, 64, 48, 100, 0, 1, 0, 0, 0},
      {"blank before the comma", "MiniCDPlayerPosition=100 ,7\n", -1, 64, 48, 100, 0, 1, 0, 0, 0},
      {"blanks before numbers", "MiniCDPlayerPosition=  +5,  -6\n", -1, 64, 48, 5, -6, 1, 0, 0, 0},
      {"not a number", "MiniCDPlayerPosition=abc\n", -1, 64, 48, 0, 0, 1, 0, 0, 0},
      {"huge numbers", "StandardCDPlayerPosition=99999999,-99999999\n", -1, 64, -32768, 64, 48, 1,
       0, 0, 0},
      {"lower-case flags", "MiniOnTop=true\nContinuousPlay=true\nShuffle=yes\n", -1, 64, 48, 64, 48,
       0, 0, 0, 0},
      {"mode from the command line kept", "MiniPlayer=FALSE\n", 1, 64, 48, 64, 48, 1, 1, 0, 0},
      {"standard from the command line", "MiniPlayer=TRUE\n", 0, 64, 48, 64, 48, 1, 0, 0, 0},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's file must go, or the case without a section would read it.
    std::filesystem::remove(windowsDir_ / "SPINDEX.INI");
    if (c.section != nullptr) WriteIni(std::string("[Position Information]\n") + c.section);
    // Zeroed because a value without a readable second number leaves y as it was: "100" and "100
    // ,7" both give 100,0 and the 0 comes from here.
    standardPos = WindowPosition{};
    miniPos = WindowPosition{};
    PlayerState = PlayerStateFields{};
    // Has to be set before LoadSettings, which looks at it to decide whether MiniPlayer in the
    // file counts.
    PlayerState.miniMode = static_cast<std::int16_t>(c.miniModeBefore);
    LoadSettings();
    EXPECT_EQ(standardPos.x, c.sx);
    EXPECT_EQ(standardPos.y, c.sy);
    EXPECT_EQ(miniPos.x, c.mx);
    EXPECT_EQ(miniPos.y, c.my);
    EXPECT_EQ(PlayerState.miniOnTop, c.onTop);
    EXPECT_EQ(PlayerState.miniMode, c.miniMode);
    EXPECT_EQ(PlayerState.continuousPlay, c.continuous);
    EXPECT_EQ(PlayerState.shuffle, c.shuffle);
  }
}

TEST_F(ShellSettingsTest, SaveWithoutChangesWritesNothing) {
  LoadSettings();
  SaveSettings();
  EXPECT_FALSE(IniExists());

  // What loads from this text differs from what it says: lower-case "true" reads as off and
  // 700,500 becomes 64,48. Saving must compare with the loaded values, not with the text, or it
  // would rewrite both lines.
  const std::string text =
      "[Position "
      "Information]\nMiniOnTop=true\nStandardCDPlayerPosition=700,500\n";
  WriteIni(text);
  LoadSettings();
  // A value changed and changed back counts as unchanged, since the comparison happens when
  // SaveSettings runs.
  PlayerState.shuffle = 1;
  PlayerState.shuffle = 0;
  SaveSettings();
  EXPECT_EQ(ReadIni(), text);
}

TEST_F(ShellSettingsTest, SaveWritesChangedValuesInOrder) {
  LoadSettings();
  // All six settings now differ from what a missing file loads (64,48 twice, on top, standard
  // mode, both play flags off), so each key must be written, in the order checked below.
  standardPos = {-5, 7};
  miniPos = {300, -2};
  PlayerState.miniOnTop = 0;
  PlayerState.miniMode = 1;
  PlayerState.continuousPlay = 1;
  PlayerState.shuffle = 1;
  SaveSettings();
  EXPECT_EQ(ReadIni(),
            "[Position Information]\n"
            "StandardCDPlayerPosition=-5,7\n"
            "MiniCDPlayerPosition=300,-2\n"
            "MiniOnTop=FALSE\n"
            "MiniPlayer=TRUE\n"
            "ContinuousPlay=TRUE\n"
            "Shuffle=TRUE\n");
}

TEST_F(ShellSettingsTest, CommandLineModeIsNotWrittenBack) {
  WriteIni("[Position Information]\nMiniPlayer=FALSE\n");
  // Mini mode is set before loading, as the command line does, and becomes the mode that later
  // saves compare with. The first save therefore sees no change, although the file says FALSE.
  PlayerState.miniMode = 1;
  LoadSettings();
  SaveSettings();
  EXPECT_EQ(Setting("MiniPlayer"), "FALSE");
  PlayerState.miniMode = 0;
  SaveSettings();
  EXPECT_EQ(Setting("MiniPlayer"), "FALSE");
  EXPECT_EQ(ReadIni(), "[Position Information]\nMiniPlayer=FALSE\n");
  // Ending in the standard window after a mini start writes the mode used.
  PlayerState.miniMode = 1;
  LoadSettings();
  PlayerState.miniMode = 0;
  SaveSettings();
  EXPECT_EQ(Setting("MiniPlayer"), "FALSE");
  PlayerState.miniMode = 1;
  // The file already holds FALSE, so writing FALSE leaves no trace. Setting the loaded mode to 0
  // against a current mode of 1 makes the write visible as TRUE.
  loadedSettings.miniMode = 0;
  SaveSettings();
  EXPECT_EQ(Setting("MiniPlayer"), "TRUE");
}

TEST_F(ShellSettingsTest, HostileFilesStartNormally) {
  std::string garbage = "[Position Information]\nShuffle=TRUE\n";
  // 37 is odd, so each run of 256 steps yields every byte value once, and 4096 steps yield it 16
  // times, NUL and line breaks included. The sequence begins 11, 48, 85.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  garbage += "\n[Position Information]\nMiniOnTop=FALSE\n";
  std::string many = "[Position Information]\n";
  // Puts 10000 other keys ahead of the wanted one, so the lookup has to get through the whole
  // section.
  for (int i = 0; i < 10000; ++i)
    many += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  many += "MiniCDPlayerPosition=12,34\n";
  const std::string longValue =
      "[Position Information]\nStandardCDPlayerPosition=1" + std::string(10000, '2') + ",5\n";
  for (const std::string& text : {garbage, many, longValue}) {
    WriteIni(text);
    PlayerState = PlayerStateFields{};
    LoadSettings();
    // None of the three texts loads as 1,2, so the save has a change to write and must be able to
    // edit the file it was given.
    standardPos = {1, 2};
    SaveSettings();
    EXPECT_EQ(Setting("StandardCDPlayerPosition"), "1,2");
  }
  // The loop's saves changed the files, so each text is written afresh before its loaded values
  // are checked. Shuffle stands ahead of the garbage and must still be found.
  WriteIni(garbage);
  LoadSettings();
  EXPECT_EQ(PlayerState.shuffle, 1);
  WriteIni(many);
  LoadSettings();
  EXPECT_EQ(miniPos.x, 12);
  EXPECT_EQ(miniPos.y, 34);
  // The value is cut to 299 characters, so its comma is lost and y keeps its value.
  WriteIni(longValue);
  // Gives y a known value to keep. The x digits that remain after the cut still make a number far
  // beyond 640, so x falls back to 64.
  standardPos = {};
  LoadSettings();
  EXPECT_EQ(standardPos.x, 64);
  EXPECT_EQ(standardPos.y, 0);
}

TEST_F(ShellSettingsTest, RecordWindowPositionSubtractsTheFrame) {
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const int menu = GetSystemMetrics(SM_CYMENU);
  HWND window = CreateWindow("static", "", WS_POPUP, 0, 0, 50, 50, 0, 0, 1, nullptr);

  PlayerState.miniMode = 0;
  // The point is the client origin; what is stored is the window's corner. The border takes 1 from
  // x, so 100 gives 99, and y loses the caption, the menu bar and 1 more.
  RecordWindowPosition(window, POINT{100, 200});
  EXPECT_EQ(standardPos.x, 99);
  EXPECT_EQ(standardPos.y, 200 - caption - menu - 1);

  PlayerState.miniMode = 1;
  // miniMode selects the position that is written. The mini window has no menu bar, so y loses
  // just the caption, and -3 becomes -4 without being limited to the screen.
  RecordWindowPosition(window, POINT{-3, 5});
  EXPECT_EQ(miniPos.x, -4);
  EXPECT_EQ(miniPos.y, 5 - caption);

  // Moves reported while a window is being created are not the user's. Recording this one would
  // turn miniPos.x from -4 into 399.
  creatingWindow = 1;
  RecordWindowPosition(window, POINT{400, 400});
  EXPECT_EQ(miniPos.x, -4);
  // Cleared again so that the next check depends on the minimized state alone.
  creatingWindow = 0;

  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(window));
  RecordWindowPosition(window, POINT{400, 400});
  EXPECT_EQ(miniPos.x, -4);
  DestroyWindow(window);
}

}  // namespace
}  // namespace shelltest
