// The faces remembered for the fonts loaded ahead: the file read back as written, a damaged file
// forgotten whole, and a start that uses what an earlier one remembered while fontconfig checks
// it.
#include "font/remembered_faces.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "another_process.h"
#include "font/font.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "faces-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// The face fontconfig gives for a family, asked by a finder of the test's own.
font::FaceFile Installed(const char* family) {
  font::FaceFinder finder;
  const font::FaceFile* f = finder.Find(family, false, false, false);
  return f != nullptr ? *f : font::FaceFile{};
}

const font::FaceQuery kSans{"Liberation Sans", false, false, false};

TEST(RememberedFaces, WhatIsWrittenIsReadBackWhileTheFileIsUnchanged) {
  TempFolder dir;
  ASSERT_FALSE(dir.path.empty());
  fs::path face = dir.path / "face.ttf";
  Write(face, "not really a font");
  const font::FaceQuery bold{"Helv Bold", true, false, true};
  const font::FaceAnswers answers{{kSans, {face.string(), 0, "Liberation Sans"}},
                                  {bold, {face.string(), 2, "Some Family"}}};
  fs::path file = dir.path / "faces";
  ASSERT_TRUE(font::RememberFaces(file.string(), answers));

  auto read = font::ReadRememberedFaces(file.string());
  ASSERT_EQ(read.size(), 2u);
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].query, answers[i].first);
    EXPECT_EQ(read[i].face, answers[i].second);
    EXPECT_TRUE(font::StillTheSame(read[i]));
  }
  // The same answers again leave the file as it is.
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  ASSERT_TRUE(font::RememberFaces(file.string(), answers));
  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);

  Write(face, "a font of another length");
  EXPECT_FALSE(font::StillTheSame(read[0]));
  fs::remove(face);
  EXPECT_FALSE(font::StillTheSame(read[0]));
}

TEST(RememberedFaces, ADamagedFileIsForgottenWhole) {
  const std::string good = "Liberation Sans\t0\t0\t0\t/f.ttf\t0\tLiberation Sans\t10\t20\n";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"no header", good},
      {"another version", "spindex faces 2\n" + good},
      {"a field short", "spindex faces 1\n" + good + "Arial\t0\t0\t0\t/a.ttf\t0\tArial\t10\n"},
      {"a field more", "spindex faces 1\nArial\t0\t0\t0\t/a.ttf\t0\tArial\t10\t20\t30\n" + good},
      {"a flag of 2", "spindex faces 1\nArial\t2\t0\t0\t/a.ttf\t0\tArial\t10\t20\n"},
      {"a relative path", "spindex faces 1\nArial\t0\t0\t0\ta.ttf\t0\tArial\t10\t20\n"},
      {"an index not a number", "spindex faces 1\nArial\t0\t0\t0\t/a.ttf\tx\tArial\t10\t20\n"},
      {"cut in a line", "spindex faces 1\n" + good.substr(0, good.size() - 3)},
      {"too long", "spindex faces 1\n" + std::string(70000, '#') + "\n"},
  };
  TempFolder dir;
  ASSERT_FALSE(dir.path.empty());
  fs::path file = dir.path / "faces";
  Write(file, "spindex faces 1\n" + good);
  ASSERT_EQ(font::ReadRememberedFaces(file.string()).size(), 1u);
  for (const Case& c : cases) {
    Write(file, c.text);
    EXPECT_TRUE(font::ReadRememberedFaces(file.string()).empty()) << c.what;
  }
  fs::remove(file);
  EXPECT_TRUE(font::ReadRememberedFaces(file.string()).empty()) << "missing";
  fs::create_directory(file);
  EXPECT_TRUE(font::ReadRememberedFaces(file.string()).empty()) << "a folder";
}

// One start of the fonts in a process of its own, as the player's: the 8-point dialog face loaded
// ahead and then opened, and the remembered faces settled once the first window would be up.
// Gives the family of the face opened; the process ends as the player does, once they are.
std::string StartUpFamily() {
  return test::InAnotherProcess(
      [] {
        font::Request dialog;
        dialog.face = "MS Sans Serif";
        dialog.height = -11;
        font::StartLoading({dialog});
        const font::Font* f = font::Open(dialog);
        font::SettleRememberedFaces();
        return f != nullptr ? f->metrics().familyName : "none";
      },
      true);
}

TEST(RememberedFaces, AStartUsesWhatAnEarlierOneRememberedAndHasFontconfigCheckIt) {
  TempFolder dir;
  ASSERT_FALSE(dir.path.empty());
  const font::FaceFile sans = Installed("Liberation Sans");
  const font::FaceFile mono = Installed("Liberation Mono");
  ASSERT_FALSE(sans.path.empty());
  ASSERT_FALSE(mono.path.empty());
  setenv("XDG_CACHE_HOME", dir.path.c_str(), 1);
  const fs::path file = dir.path / "spindex" / "faces";
  auto remembered = [&] {
    auto faces = font::ReadRememberedFaces(file.string());
    return faces.size() == 1 && faces[0].query == kSans ? faces[0].face.path : "";
  };

  // The first start asks fontconfig and remembers its answer.
  EXPECT_EQ(StartUpFamily(), "Liberation Sans");
  EXPECT_EQ(remembered(), sans.path);

  // A later one takes the remembered face as it is (here another family's, to tell it from
  // fontconfig's), and fontconfig's check puts its own answer back for the next.
  fs::path copy = dir.path / "mono.ttf";
  fs::copy_file(mono.path, copy);
  ASSERT_TRUE(font::RememberFaces(file.string(), {{kSans, {copy.string(), 0, "Liberation Sans"}}}));
  EXPECT_EQ(StartUpFamily(), "Liberation Mono");
  EXPECT_EQ(remembered(), sans.path);

  // A remembered file that is not a font is given up for fontconfig's answer.
  fs::path junk = dir.path / "junk.ttf";
  Write(junk, "not a font");
  ASSERT_TRUE(font::RememberFaces(file.string(), {{kSans, {junk.string(), 0, "Liberation Sans"}}}));
  EXPECT_EQ(StartUpFamily(), "Liberation Sans");
  EXPECT_EQ(remembered(), sans.path);

  // A remembered face whose file changed since is not used.
  ASSERT_TRUE(font::RememberFaces(file.string(), {{kSans, {copy.string(), 0, "Liberation Sans"}}}));
  std::ofstream(copy, std::ios::app) << '\0';
  EXPECT_EQ(StartUpFamily(), "Liberation Sans");
  EXPECT_EQ(remembered(), sans.path);
  unsetenv("XDG_CACHE_HOME");
}

}  // namespace
