// Finding installed face files with fontconfig.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Fontconfig's own declaration, so that users of the finder need not see its headers.
typedef struct _FcConfig FcConfig;

namespace font {

struct Fontconfig;

struct FaceFile {
  std::string path;
  int index = 0;
  std::string family;  // the family fontconfig matched
  bool operator==(const FaceFile&) const = default;
};

// Family, bold, italic, exact: what a lookup asks.
using FaceQuery = std::tuple<std::string, bool, bool, bool>;
using FaceAnswers = std::vector<std::pair<FaceQuery, FaceFile>>;

// An answer of an earlier run: the question, fontconfig's answer, and the face file's size and
// modification time when it was stored.
struct RememberedFace {
  FaceQuery query;
  FaceFile face;
  long long size = 0;
  long long mtimeNs = 0;
};

// Fontconfig's configuration and font list, read at the first lookup that needs them and freed
// with the finder, and the faces looked up. Used from one thread at a time.
class FaceFinder {
 public:
  // A finder that is not the process's last may not end fontconfig's use with it: another finder
  // may still be using the library.
  explicit FaceFinder(bool lastOfProcess = true) : lastOfProcess_(lastOfProcess) {}
  ~FaceFinder();
  FaceFinder(const FaceFinder&) = delete;
  FaceFinder& operator=(const FaceFinder&) = delete;

  // The installed face of a family in the given style, looked up once and cached; nullptr when
  // fontconfig finds nothing. When exact is set, only a face of that very family counts.
  const FaceFile* Find(const std::string& family, bool bold, bool italic, bool exact);

  // Answers to give before asking fontconfig, each while its file is unchanged.
  void Remember(std::vector<RememberedFace> faces) { remembered_ = std::move(faces); }
  // Whether a remembered answer was given.
  bool UsedRemembered() const { return usedRemembered_; }
  // Drops the remembered answers and every answer given so far: the next lookups ask fontconfig.
  void ForgetRemembered();
  // Every question asked so far, and the answers found.
  std::vector<FaceQuery> Asked() const;
  FaceAnswers Answers() const;

 private:
  std::unique_ptr<FaceFile> Match(const FaceQuery& query);

  const bool lastOfProcess_;
  const Fontconfig* fc_ = nullptr;
  FcConfig* config_ = nullptr;
  bool loaded_ = false;
  std::vector<RememberedFace> remembered_;
  bool usedRemembered_ = false;
  std::map<FaceQuery, std::unique_ptr<FaceFile>> cache_;
};

}  // namespace font
