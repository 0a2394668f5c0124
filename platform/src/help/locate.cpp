#include "help/locate.h"

#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "help/compiled.h"

namespace help {
namespace {

namespace fs = std::filesystem;

// A compiled help file is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxFileSize = 16u << 20;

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

bool LoadHelpFile(const std::string& name, Document& doc, std::string& error) {
  const fs::path path = Resolve(name);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = "Cannot find the help file \"" + name + "\".";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Cannot read the help file \"" + name + "\".";
    return false;
  }
  std::string image;
  std::string why;
  if (fs::file_size(path, ec) <= kMaxFileSize) {
    image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!Decode(image, doc, why)) {
    error = "The help file \"" + name + "\" is not a valid help file.";
    return false;
  }
  return true;
}

}  // namespace help
