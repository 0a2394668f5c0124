// The resource compiler: its faults (each kind once, as the message a build would show), the
// preprocessor, the constant table and the command line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compiler.h"
#include "win/window.h"

namespace {

namespace fs = std::filesystem;

// Tests the resource compiler from inside, through rc::Compile and rc::ReadScript, and from
// outside by running its binary. The fixture gives each test a temporary folder, into which Write
// puts scripts, headers and broken pictures. Fault compiles a text and hands back its message for
// an exact comparison; Read parses one and hands back the script for a look at its strings,
// dialogs and styles. The command line tests check exit status, stderr and the files written.
class CompilerTest : public testing::Test {
 protected:
  // mkdtemp overwrites the X's in the buffer it is given, so pattern holds the real folder name
  // only after the call.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "rc_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The name may contain folders, which are created first. A second call with the same name
  // replaces the text, which lets a loop reuse case.rc. Binary mode keeps CR and LF as given, and
  // the stream is closed before the path is returned.
  std::string Write(const std::string& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream((dir_ / name).string(), std::ios::binary) << text;
    return (dir_ / name).string();
  }

  // Compiles text as case.rc; the fault message, or "" when it compiled.
  std::string Fault(const std::string& text, rc::Options options = {}) {
    // Replaces whatever input the caller set; the other options, such as includeDirs, are kept.
    options.input = Write("case.rc", text);
    rc::Output output;
    std::string error;
    if (rc::Compile(options, output, error)) return "";
    // A failure without a message would look to the caller like a script that compiled.
    EXPECT_NE(error, "");
    return error;
  }

  // Parses without producing output. A fault fails the test with its message but does not stop it,
  // so callers check sizes with ASSERT before they index into the script.
  rc::Script Read(const std::string& text, rc::Options options = {}) {
    options.input = Write("case.rc", text);
    rc::Script script;
    std::vector<std::string> dependencies;
    std::string error;
    EXPECT_TRUE(rc::ReadScript(options, script, dependencies, error)) << error;
    return script;
  }

  fs::path dir_;
};

std::string ManyControls(int count) {
  std::string text = "D DIALOG 0, 0, 1, 1\nBEGIN\n";
  for (int i = 0; i < count; ++i) text += "  LTEXT \"\", -1, 0, 0, 1, 1\n";
  return text + "END\n";
}

// Each script holds a fault whose whole message is compared, path and line included, so any change
// of wording in the compiler has to be made here too.
TEST_F(CompilerTest, ReportsEachFaultWithFileAndLine) {
  // BAD is harmless in the header, since its text is no script; the fault comes only where a
  // script uses it, and is reported on that line.
  Write("ids.h", "#define IDC_ONE 1\n#define BAD static_cast<int>(1)\n");
  Write("broken.h", "// a header\n#if IDC_ONE\n");
  Write("junk.bmp", "not a bitmap");
  // Starts like a bitmap, yet must be refused as an icon.
  Write("junk.ico", "BM not an icon");
  struct Case {
    std::string script;
    std::string where;  // the file that holds the fault
    // Counted from 1, in the file named by where.
    int line;
    std::string message;
  };
  const std::string dlg = "D DIALOG 0, 0, 10, 10\nBEGIN\n";
  const Case cases[] = {
      {"FOO\n", "case.rc", 1, "unknown statement 'FOO'"},
      {"\n, DIALOG\n", "case.rc", 2, "unknown statement ','"},
      {"X ACCELERATORS BEGIN END\n", "case.rc", 1, "unknown resource type 'ACCELERATORS'"},
      {dlg + "  COMBOBOX 1, 0, 0, 1, 1\nEND\n", "case.rc", 3,
       "unknown statement 'COMBOBOX' in dialog"},
      {"M MENU\nBEGIN\n  ITEM \"a\", 1\nEND\n", "case.rc", 3, "unknown statement 'ITEM' in menu"},
      {"D DIALOG 0, 0, 1, 1\nLTEXT \"a\", 1, 0, 0, 1, 1\nEND\n", "case.rc", 2,
       "expected BEGIN before 'LTEXT'"},
      {"M MENU\nPOPUP \"a\"\n", "case.rc", 2, "expected BEGIN before 'POPUP'"},
      {dlg + "  LTEXT \"a\", 1, 0, 0, 1, 1\n", "case.rc", 2, "BEGIN without END"},
      {"M MENU\nBEGIN\n POPUP \"p\"\n BEGIN\n  MENUITEM \"a\", 1\n END\n", "case.rc", 2,
       "BEGIN without END"},
      {"STRINGTABLE\nBEGIN\n 1 \"a\"\n", "case.rc", 2, "BEGIN without END"},
      {"12x DIALOG 0, 0, 1, 1 BEGIN END\n", "case.rc", 1, "bad number '12x'"},
      {dlg + "  LTEXT \"a\", 0x, 0, 0, 1, 1\nEND\n", "case.rc", 3, "bad number '0x'"},
      {dlg + "  LTEXT \"a\", 0xZZ, 0, 0, 1, 1\nEND\n", "case.rc", 3, "bad number '0xZZ'"},
      {dlg + "  LTEXT \"a\", 1, 99999999999, 0, 1, 1\nEND\n", "case.rc", 3,
       "bad number '99999999999'"},
      {dlg + "  LTEXT \"a\", 70000, 0, 0, 1, 1\nEND\n", "case.rc", 3,
       "value 70000 does not fit in 16 bits"},
      {dlg + "  LTEXT \"a\", 1, 40000, 0, 1, 1\nEND\n", "case.rc", 3,
       "value 40000 does not fit in 16 bits"},
      {"70000 BITMAP \"x.bmp\"\n", "case.rc", 1, "resource number 70000 does not fit in 16 bits"},
      {dlg + "  LTEXT \"a\", , 0, 0, 1, 1\nEND\n", "case.rc", 3, "expected a number before ','"},
      {"D DIALOG 0, 0, 1,", "case.rc", 1, "expected a number before end of file"},
      {dlg + "  LTEXT \"a\" 1, 0, 0, 1, 1\nEND\n", "case.rc", 3, "expected ',' before '1'"},
      {dlg + "  LTEXT 1, 1, 0, 0, 1, 1\nEND\n", "case.rc", 3, "expected a string before '1'"},
      {dlg + "  LTEXT \"a\", 1, 0, 0, 1, 1, 0, 5\nEND\n", "case.rc", 3,
       "too many values for LTEXT"},
      {"D DIALOG 0, 0, 1, 1\nCAPTION \"abc\nBEGIN\nEND\n", "case.rc", 2, "unterminated string"},
      {"/* a comment\n\nSTRINGTABLE\n", "case.rc", 1, "unterminated comment"},
      {"\n#define X 1 /* a comment\n\n", "case.rc", 2, "unterminated comment"},
      {"STRINGTABLE\nBEGIN\n 1 \"a\\qb\"\nEND\n", "case.rc", 3, "unknown escape '\\q' in string"},
      {"STRINGTABLE\nBEGIN\n 1 \"\xC3\"\nEND\n", "case.rc", 3, "string is not valid UTF-8"},
      {"STRINGTABLE\nBEGIN\n 1 \"a\" @\nEND\n", "case.rc", 3, "unexpected character '@'"},
      {dlg + "  LTEXT \"a\", IDC_NOPE, 0, 0, 1, 1\nEND\n", "case.rc", 3,
       "unknown identifier 'IDC_NOPE'"},
      {"#include \"ids.h\"\n" + dlg + "  LTEXT \"a\", BAD, 0, 0, 1, 1\nEND\n", "case.rc", 4,
       "macro 'BAD' cannot be used in a script: unexpected character '<'"},
      {"STRINGTABLE\nBEGIN\n 5 \"a\"\n 5, \"b\"\nEND\n", "case.rc", 4, "duplicate string id 5"},
      {"STRINGTABLE { 5 \"a\" }\nSTRINGTABLE { 0x5 \"b\" }\n", "case.rc", 2,
       "duplicate string id 5"},
      {"a DIALOG 0, 0, 1, 1 BEGIN END\nA DIALOG 0, 0, 1, 1 BEGIN END\n", "case.rc", 2,
       "duplicate dialog 'A'"},
      {"M MENU BEGIN END\nm MENU BEGIN END\n", "case.rc", 2, "duplicate menu 'm'"},
      {"M MENU\nBEGIN\n MENUITEM \"a\", 1, BOLD\nEND\n", "case.rc", 3,
       "unknown menu option 'BOLD'"},
      {ManyControls(256), "case.rc", 258, "too many controls in dialog 'D' (at most 255)"},
      {"B BITMAP \"nothere.bmp\"\n", "case.rc", 1, "cannot open bitmap file 'nothere.bmp'"},
      {"B BITMAP x.bmp\n", "case.rc", 1, "expected a file name in quotes before 'x'"},
      {"\nB BITMAP \"junk.bmp\"\n", "case.rc", 2,
       "bitmap file 'junk.bmp' is not usable: not a BMP file"},
      {"I ICON \"junk.ico\"\n", "case.rc", 1,
       "icon file 'junk.ico' is not usable: not an ICO file"},
      {"7 BITMAP \"" + std::string(TEST_DATA_DIR) + "/four_bit.bmp\"\n7 BITMAP \"junk.bmp\"\n",
       "case.rc", 2, "duplicate bitmap '#7'"},
      {"#include \"nope.h\"\n", "case.rc", 1, "cannot open include file 'nope.h'"},
      {"#include nope.h\n", "case.rc", 1, "#include needs a file name in quotes or <>"},
      {"#include \"broken.h\"\n", "broken.h", 2, "unsupported directive '#if'"},
      {"#ifdef X\n", "case.rc", 1, "#ifdef without #endif"},
      {"\n#endif\n", "case.rc", 2, "#endif without #ifdef"},
      {"#ifndef X\n#else\n#else\n#endif\n", "case.rc", 3, "#else without #ifdef"},
      {"#define\n", "case.rc", 1, "#define needs a macro name"},
  };
  for (const Case& c : cases) {
    // Cut short because the script from ManyControls runs to thousands of characters.
    SCOPED_TRACE(c.script.substr(0, 60));
    // The path is the full one, and for a fault in an included header it is the header's, as with
    // broken.h.
    std::string expected =
        (dir_ / c.where).string() + ":" + std::to_string(c.line) + ": " + c.message;
    // A script that compiles after all gives "" here and so fails the comparison.
    EXPECT_EQ(Fault(c.script), expected);
  }
}

// Calls Compile directly, since Fault would create the script. With no file there is no line to
// name, so the message has no "path:line:" in front.
TEST_F(CompilerTest, ReportsAMissingScript) {
  rc::Options options;
  options.input = (dir_ / "absent.rc").string();
  rc::Output output;
  std::string error;
  EXPECT_FALSE(rc::Compile(options, output, error));
  EXPECT_EQ(error, "cannot open '" + options.input + "'");
}

TEST_F(CompilerTest, PreprocessorIncludesDefinesAndSkips) {
  Write("local.h",
        "#pragma once\n"
        "int declarations_are_ignored(void);\n"
        "#define IDS_BASE 0x10\n"
        "#define IDS_NEXT (IDS_BASE + 1)\n"
        "#define TEXT \"from a macro\"\n"
        "#define CALL(x) x\n");
  Write("elsewhere/shared.h", "#define IDS_SHARED 40\n");
  rc::Options options;
  // shared.h is not beside the script, so it is found only through this folder.
  options.includeDirs = {(dir_ / "elsewhere").string()};
  // The branches that must be skipped are built to be noticed: one defines IDS_BASE a second time,
  // one includes a file that does not exist, and one holds an #error.
  rc::Script script = Read(
      "#include \"local.h\"\n"
      "#include <shared.h>\n"
      "#ifdef IDS_BASE\n"
      "STRINGTABLE BEGIN IDS_BASE \"defined\" END\n"
      "#else\n"
      "STRINGTABLE BEGIN IDS_BASE \"not defined\" END\n"
      "#endif\n"
      "#ifndef IDS_BASE\n"
      "#include \"missing.h\"\n"
      "#endif\n"
      "#define GONE 1\n"
      "#undef GONE\n"
      "#ifdef GONE\n"
      "#error never seen\n"
      "#endif\n"
      "STRINGTABLE\n"
      "BEGIN\n"
      "  IDS_NEXT TEXT\n"
      "  IDS_SHARED | 2, \"or\"\n"
      "  -(-3) + 1 \"sum\"\n"
      "  ~0xFFFFFFFE \"not\"\n"
      "END\n",
      options);
  // The ids are worked out from the expressions: 0x10 + 1 = 0x11, 40 | 2 = 42, -(-3) + 1 = 4, and
  // ~0xFFFFFFFE = 1 in 32 bits. The map sorts by id, so the order in the script does not matter.
  const std::map<std::uint16_t, std::string> expected = {
      {0x10, "defined"}, {0x11, "from a macro"}, {42, "or"}, {4, "sum"}, {1, "not"}};
  EXPECT_EQ(script.strings, expected);
}

// The compiler must know these names without a header, and its values must agree with
// win/window.h, which the C++ code uses.
TEST_F(CompilerTest, StyleNamesHaveThePlatformValues) {
  struct Case {
    const char* name;
    std::uint32_t value;
  };
  const Case cases[] = {
      {"WS_OVERLAPPED", WS_OVERLAPPED},
      {"WS_POPUP", WS_POPUP},
      {"WS_CHILD", WS_CHILD},
      {"WS_MINIMIZE", WS_MINIMIZE},
      {"WS_VISIBLE", WS_VISIBLE},
      {"WS_DISABLED", WS_DISABLED},
      {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
      {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
      {"WS_MAXIMIZE", WS_MAXIMIZE},
      {"WS_CAPTION", WS_CAPTION},
      {"WS_BORDER", WS_BORDER},
      {"WS_DLGFRAME", WS_DLGFRAME},
      {"WS_VSCROLL", WS_VSCROLL},
      {"WS_HSCROLL", WS_HSCROLL},
      {"WS_SYSMENU", WS_SYSMENU},
      {"WS_THICKFRAME", WS_THICKFRAME},
      {"WS_GROUP", WS_GROUP},
      {"WS_TABSTOP", WS_TABSTOP},
      {"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
      {"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX},
      {"WS_OVERLAPPEDWINDOW", WS_OVERLAPPEDWINDOW},
      {"WS_POPUPWINDOW", static_cast<std::uint32_t>(WS_POPUPWINDOW)},
      {"WS_CHILDWINDOW", WS_CHILDWINDOW},
      {"WS_ICONIC", WS_ICONIC},
      {"DS_ABSALIGN", DS_ABSALIGN},
      {"DS_SYSMODAL", DS_SYSMODAL},
      {"DS_LOCALEDIT", DS_LOCALEDIT},
      {"DS_SETFONT", DS_SETFONT},
      {"DS_MODALFRAME", DS_MODALFRAME},
      {"DS_NOIDLEMSG", DS_NOIDLEMSG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // STYLE is given the bare name and the result must equal the value exactly, so a default bit
    // left in the dialog's style would fail the test too.
    rc::Script script = Read(std::string("D DIALOG 0, 0, 1, 1 STYLE ") + c.name + " BEGIN END\n");
    ASSERT_EQ(script.dialogs.size(), 1u);
    EXPECT_EQ(script.dialogs[0].style, c.value);
  }
}

// Style terms apply from left to right, and NOT clears a bit set before it, whether by an earlier
// term or by the statement's own default.
TEST_F(CompilerTest, NotRemovesBitsFromAStatementsDefaults) {
  // The dialog sets WS_POPUP and WS_VISIBLE, clears WS_VISIBLE and adds WS_BORDER. PUSHBUTTON
  // begins with child, visible and tab stop, loses the tab stop and gains WS_GROUP. CONTROL begins
  // with child and visible, so only WS_CHILD is left.
  rc::Script script = Read(
      "D DIALOG 0, 0, 1, 1\n"
      "STYLE WS_POPUP | WS_VISIBLE | NOT WS_VISIBLE | WS_BORDER\n"
      "BEGIN\n"
      "  PUSHBUTTON \"a\", 1, 0, 0, 1, 1, NOT WS_TABSTOP | WS_GROUP\n"
      "  CONTROL \"b\", 2, \"button\", NOT WS_VISIBLE, 0, 0, 1, 1\n"
      "END\n");
  ASSERT_EQ(script.dialogs.size(), 1u);
  EXPECT_EQ(script.dialogs[0].style, static_cast<std::uint32_t>(WS_POPUP | WS_BORDER));
  ASSERT_EQ(script.dialogs[0].controls.size(), 2u);
  EXPECT_EQ(script.dialogs[0].controls[0].style,
            static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE | WS_GROUP));
  EXPECT_EQ(script.dialogs[0].controls[1].style, static_cast<std::uint32_t>(WS_CHILD));
}

// Runs the compiler binary; its exit status, with stderr in err.
int RunCompiler(const std::string& args, const fs::path& errFile, std::string& err) {
  // The command goes through the shell, so the binary and the error file are quoted here, while
  // args is passed on untouched and callers quote the paths in it.
  std::string command =
      std::string("'") + SPINDEX_RC + "' " + args + " 2>'" + errFile.string() + "'";
  int status = std::system(command.c_str());
  std::ifstream in(errFile);
  err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // system returns a wait status, not the exit code itself; -1 stands for a run that did not exit
  // normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CompilerTest, CommandLineFailsTheBuildWithTheMessage) {
  std::string script = Write("bad.rc", "STRINGTABLE\nBEGIN\n  1 \"a\"\n  1 \"b\"\nEND\n");
  fs::path out = dir_ / "bad.cpp";
  std::string err;
  EXPECT_EQ(RunCompiler("'" + script + "' '" + out.string() + "'", dir_ / "err", err), 1);
  EXPECT_EQ(err, script + ":4: duplicate string id 1\n");
  // No output may be left, or a later build could take it for a finished one.
  EXPECT_FALSE(fs::exists(out));
}

// A good run gives status 0, prints nothing to stderr and writes both the source and a make rule.
TEST_F(CompilerTest, CommandLineWritesTheSourceAndItsDependencies) {
  Write("ids.h", "#define IDS_ONE 1\n");
  std::string bitmap = std::string(TEST_DATA_DIR) + "/rgb24.bmp";
  std::string script =
      Write("good.rc",
            "#include \"ids.h\"\nSTRINGTABLE { IDS_ONE \"one\" }\nB BITMAP \"" + bitmap + "\"\n");
  fs::path out = dir_ / "good.cpp";
  fs::path dep = dir_ / "good.d";
  std::string err;
  EXPECT_EQ(RunCompiler("'" + script + "' '" + out.string() + "' --instance 5 --depfile '" +
                            dep.string() + "'",
                        dir_ / "err", err),
            0);
  EXPECT_EQ(err, "");
  std::ifstream source(out);
  std::string text(std::istreambuf_iterator<char>(source), {});
  // The number given with --instance ends up in the registration call of the generated source.
  EXPECT_NE(text.find("resource::RegisterModule(5, kModule)"), std::string::npos);
  EXPECT_NE(text.find("{1, \"one\"}"), std::string::npos);
  std::ifstream deps(dep);
  std::string rule(std::istreambuf_iterator<char>(deps), {});
  // The rule names the output, then the script, the header and the bitmap. The header appears with
  // the script's folder in front, though the script names it bare; the bitmap appears as the
  // script spells it.
  EXPECT_EQ(rule,
            out.string() + ": " + script + " " + (dir_ / "ids.h").string() + " " + bitmap + "\n");
}

// Wrong arguments give status 2, apart from the 1 for a faulty script.
TEST_F(CompilerTest, CommandLineRejectsBadArguments) {
  std::string err;
  EXPECT_EQ(RunCompiler("only-one.rc", dir_ / "err", err), 2);
  EXPECT_NE(err.find("usage: spindex-rc"), std::string::npos);
  // Instance 0 is refused. a.rc is not there either, yet the message is about the instance, so
  // arguments are checked before the script is opened.
  EXPECT_EQ(RunCompiler("a.rc b.cpp --instance 0", dir_ / "err", err), 2);
  EXPECT_EQ(err, "spindex-rc: bad instance '0'\n");
}

}  // namespace
