// Every file of the fuzz corpus, crashers found once included, keeps the document's properties.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document_checks.h"

namespace {

TEST(CorpusTest, EveryInputKeepsTheProperties) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(PROFILE_CORPUS_DIR)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(CheckDocument(text.str()), "") << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0) << "no corpus in " << PROFILE_CORPUS_DIR;
}

}  // namespace
