#include "help/locate.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "base/file_version.h"
#include "help/compiled.h"

namespace help {
namespace {

namespace fs = std::filesystem;

// A compiled help file is a few kilobytes; anything far larger is not one.
constexpr off_t kMaxFileSize = 16 << 20;

struct Decoded {
  base::FileVersion version;
  DocumentPtr doc;
};

// The files decoded so far, by path; a program uses two or three, so more than a few means
// names it will not ask for again.
constexpr std::size_t kMaxDecoded = 8;

std::map<std::string, Decoded>& DecodedFiles() {
  static std::map<std::string, Decoded> files;
  return files;
}

fs::path Resolve(const std::string& name) {
  if (name.find('/') != std::string::npos) return fs::path(name);
  const fs::path folder(HelpFolder());
  const fs::path exact = folder / name;
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (strcasecmp(e.path().filename().c_str(), name.c_str()) == 0) return e.path();
  }
  return exact;
}

}  // namespace

std::string HelpFolder() {
  if (const char* data = std::getenv("SPINDEX_DATA_DIR"); data != nullptr && *data != '\0') {
    return (fs::path(data) / "help").string();
  }
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "../share/spindex/help";
  return (exe.parent_path() / ".." / "share" / "spindex" / "help").lexically_normal().string();
}

DocumentPtr LoadHelpFile(const std::string& name, std::string& error) {
  const fs::path path = Resolve(name);
  std::map<std::string, Decoded>& files = DecodedFiles();
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    files.erase(path.string());
    error = "Cannot find the help file \"" + name + "\".";
    return nullptr;
  }
  const base::FileVersion version = base::VersionOf(st);
  if (auto it = files.find(path.string()); it != files.end() && it->second.version == version) {
    return it->second.doc;
  }
  files.erase(path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Cannot read the help file \"" + name + "\".";
    return nullptr;
  }
  std::string image;
  if (st.st_size <= kMaxFileSize) {
    image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  auto doc = std::make_shared<Document>();
  std::string why;
  if (!Decode(image, *doc, why)) {
    error = "The help file \"" + name + "\" is not a valid help file.";
    return nullptr;
  }
  // A file changed while it was read has another version by the next look, so it is read again.
  if (files.size() >= kMaxDecoded) files.clear();
  files[path.string()] = Decoded{version, doc};
  return doc;
}

}  // namespace help
