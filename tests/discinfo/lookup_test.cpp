// Look-ups against the test server: MusicBrainz first, CDDB when MusicBrainz has nothing, one
// deadline for both, a stop that ends a request at once, and messages that say what went wrong.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "discinfo/http.h"
#include "discinfo/lookup.h"
#include "lookup_server.h"
#include "player_folders.h"

namespace {

using namespace std::chrono_literals;
using discinfo::LookUp;
using discinfo::LookupOutcome;

// The disc the answers were written for: 3:00 and 1:00.
const discinfo::TableOfContents kToc{1, 2, 18150, {150, 13650}};

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folders_.Create("lookup"));
    std::string why;
    ASSERT_TRUE(discinfo::InitHttp(why)) << why;
    auto ids = discinfo::ComputeDiscIds(kToc);
    ASSERT_TRUE(ids.has_value());
    ids_ = *ids;
  }
  void TearDown() override { folders_.Remove(); }

  LookupOutcome Run(const std::string& rules, int timeoutSeconds = 10) {
    server_ = std::make_unique<LookupServer>(folders_.root(), rules);
    EXPECT_FALSE(server_->Address().empty());
    discinfo::LookupSettings settings{server_->Address(), server_->Address() + "/cddb.cgi",
                                      "spindex-test/1.0", timeoutSeconds};
    return LookUp(settings, kToc, ids_, stop_);
  }

  test::PlayerFolders folders_;
  discinfo::DiscIds ids_;
  std::unique_ptr<LookupServer> server_;
  std::atomic<bool> stop_{false};
};

constexpr char kMusicBrainzOne[] =
    R"([{"match": "/ws/2/discid/", "file": "musicbrainz_one.json"}])";

TEST_F(LookupTest, MusicBrainzAnswersFirst) {
  LookupOutcome outcome = Run(kMusicBrainzOne);
  ASSERT_EQ(outcome.releases.size(), 1u);
  EXPECT_EQ(outcome.releases[0].title, "Evening Tapes");
  // The request names the disc and what to include, and carries the user agent; CDDB is not
  // asked.
  std::string requests = server_->Requests();
  EXPECT_NE(requests.find("/ws/2/discid/" + ids_.musicBrainz +
                          "?inc=recordings+artist-credits&fmt=json spindex-test/1.0\n"),
            std::string::npos)
      << requests;
  EXPECT_EQ(requests.find("cddb"), std::string::npos) << requests;
}

// Nothing at MusicBrainz (404): the CDDB query and the read of each match, with the freedb id,
// the track offsets and the length in seconds.
TEST_F(LookupTest, CddbWhenMusicBrainzHasNothing) {
  LookupOutcome outcome = Run(R"([
    {"match": "cmd=cddb+query", "file": "cddb_query.txt"},
    {"match": "cmd=cddb+read+rock+0d00f002", "file": "cddb_read_rock.txt"},
    {"match": "cmd=cddb+read+misc+0f00f003", "file": "cddb_read_misc.txt"}])");
  ASSERT_EQ(outcome.releases.size(), 2u) << outcome.problem;
  EXPECT_EQ(outcome.releases[0].title, "Evening Tapes");
  EXPECT_EQ(outcome.releases[0].tracks[0], "Lamplight");
  EXPECT_EQ(outcome.releases[1].title, "Else");
  EXPECT_NE(server_->Requests().find("cmd=cddb+query+" + ids_.freedb + "+2+150+13650+242&"),
            std::string::npos)
      << server_->Requests();
}

TEST_F(LookupTest, WhatWentWrongIsSaid) {
  struct Case {
    const char* what;
    std::string rules;
    const char* problem;
  };
  const Case cases[] = {
      {"nothing anywhere", R"([{"match": "cddb", "file": "cddb_none.txt"}])",
       "Nothing is known of this disc at MusicBrainz or CDDB."},
      {"a malformed body",
       R"([{"match": "/ws/2/", "file": "malformed.json"}, {"match": "cddb", "file": "cddb_none.txt"}])",
       "MusicBrainz: its answer could not be read\nCDDB: nothing found"},
      {"a server error",
       R"([{"match": "/ws/2/", "status": 503, "body": "busy"}, {"match": "cddb", "status": 500}])",
       "MusicBrainz: the server answered with HTTP error 503\nCDDB: the server answered with HTTP "
       "error 500"},
  };
  for (const Case& c : cases) {
    LookupOutcome outcome = Run(c.rules);
    EXPECT_TRUE(outcome.releases.empty()) << c.what;
    EXPECT_NE(outcome.problem.find(c.problem), std::string::npos)
        << c.what << ": " << outcome.problem;
  }
}

TEST_F(LookupTest, NoServerIsNoConnection) {
  discinfo::LookupSettings settings{"http://127.0.0.1:9", "http://127.0.0.1:9/cddb.cgi", "t", 10};
  LookupOutcome outcome = LookUp(settings, kToc, ids_, stop_);
  EXPECT_NE(outcome.problem.find("MusicBrainz: no connection to the server"), std::string::npos)
      << outcome.problem;
}

// A server that never answers: both services share the one deadline.
TEST_F(LookupTest, ServerThatNeverAnswersTimesOut) {
  auto start = std::chrono::steady_clock::now();
  LookupOutcome outcome = Run(R"([{"match": "/", "hang": true}])", 1);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_NE(outcome.problem.find("MusicBrainz: no answer within 1 seconds\nCDDB: no answer"),
            std::string::npos)
      << outcome.problem;
  EXPECT_LT(took, 5s);
}

TEST_F(LookupTest, StopEndsAWaitingRequest) {
  std::thread stopper([this] {
    std::this_thread::sleep_for(300ms);
    stop_ = true;
  });
  auto start = std::chrono::steady_clock::now();
  LookupOutcome outcome = Run(R"([{"match": "/", "hang": true}])");
  auto took = std::chrono::steady_clock::now() - start;
  stopper.join();
  EXPECT_TRUE(outcome.stopped);
  EXPECT_LT(took, 5s);
}

}  // namespace
