// Libraries opened on first use: the functions bound from a real library, and a library that is
// missing or lacks a function, which gives no functions, a reason naming it, and one line on
// stderr however often it is asked for.
#include "base/shared_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Fixture {
  int (*add)(int, int) = nullptr;
  const int* number = nullptr;
};

bool BindFixture(base::SymbolFinder& find, Fixture& f) {
  return find("fixture_add", f.add) && find("fixture_number", f.number);
}

bool BindMissingFunction(base::SymbolFinder& find, Fixture& f) {
  return find("fixture_add", f.add) && find("fixture_subtract", f.add);
}

TEST(SharedLibraryTest, BindsFunctionsAndData) {
  base::SharedLibrary<Fixture> library(LIBRARY_FIXTURE, "the fixture is lost", BindFixture);
  std::string why;
  const Fixture* fixture = library.Get(why);
  ASSERT_NE(fixture, nullptr) << why;
  EXPECT_EQ(fixture->add(40, 2), 42);
  EXPECT_EQ(*fixture->number, 42);
  EXPECT_EQ(why, "");
}

TEST(SharedLibraryTest, MissingLibraryOrFunctionIsReportedOnce) {
  struct Case {
    const char* name;
    const char* soname;
    base::SharedLibrary<Fixture>::Bind bind;
    const char* detail;  // what the loader's reason must mention
  };
  const Case cases[] = {
      {"no such library", "libspindex-no-such-library.so.7", BindFixture,
       "libspindex-no-such-library.so.7"},
      {"a function missing", LIBRARY_FIXTURE, BindMissingFunction, "fixture_subtract"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base::SharedLibrary<Fixture> library(c.soname, "the fixture is lost", c.bind);
    std::string first;
    std::string second;
    ::testing::internal::CaptureStderr();
    const Fixture* once = library.Get(first);
    const Fixture* again = library.Get(second);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(once, nullptr);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(first.rfind(std::string(c.soname) + " cannot be loaded: ", 0), 0u) << first;
    EXPECT_NE(first.find(c.detail), std::string::npos) << first;
    EXPECT_EQ(second, first);
    EXPECT_EQ(err, "spindex: " + first + "; the fixture is lost\n");
  }
}

}  // namespace
