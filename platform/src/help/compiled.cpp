/*
 * Serialises a help document into a checked binary image and reads it back. Compile writes the
 * payload and ImageOf puts the header in front: magic, payload size, checksum. Decode verifies the
 * header first, then parses with a bounds-checked Reader. The write order in Compile and the read
 * order in Decode and ReadTopic must change together.
 */
#include "help/compiled.h"

#include <cstring>

namespace help {
namespace {

constexpr char kMagic[] = "SPXHLP1\n";
// Leaves out the literal's terminating NUL, which is not part of the image.
constexpr size_t kMagicSize = 8;
static_assert(kImageHeaderSize == kMagicSize + 8);

// 32-bit FNV-1a, relying on unsigned wraparound. It detects damage; changing it makes existing
// images fail to decode.
DWORD Checksum(std::string_view bytes) {
  DWORD h = 2166136261u;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Low byte first whatever the host's byte order: 0x01020304 is written as 04 03 02 01.
void PutNumber(std::string& out, DWORD v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& s) {
  PutNumber(out, static_cast<DWORD>(s.size()));
  out += s;
}

// Reads the payload front to back; every read checks what is left.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool Number(DWORD& v) {
    if (rest_.size() < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<DWORD>(static_cast<unsigned char>(rest_[i])) << (8 * i);
    rest_.remove_prefix(4);
    return true;
  }
  bool Byte(unsigned char& b) {
    if (rest_.empty()) return false;
    b = static_cast<unsigned char>(rest_.front());
    rest_.remove_prefix(1);
    return true;
  }
  bool Text(std::string& s) {
    DWORD n = 0;
    // The length is checked before anything is copied. A failure may leave the number consumed, so
    // callers give up on the first false.
    if (!Number(n) || n > rest_.size()) return false;
    s.assign(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return true;
  }
  // A count of items that each take at least `minSize` bytes, so that a damaged count cannot
  // make the reader reserve more than the image could hold.
  bool Count(DWORD& n, size_t minSize) { return Number(n) && n <= rest_.size() / minSize; }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

bool ReadTopic(Reader& r, Topic& t) {
  DWORD keywords = 0;
  DWORD blocks = 0;
  // A keyword takes at least the 4 bytes of its length, so 40 remaining bytes allow at most 10.
  if (!r.Number(t.context) || !r.Text(t.title) || !r.Count(keywords, 4)) return false;
  t.keywords.resize(keywords);
  for (std::string& k : t.keywords) {
    if (!r.Text(k)) return false;
  }
  // The smallest block is a kind byte and a 4-byte text length.
  if (!r.Count(blocks, 5)) return false;
  t.blocks.resize(blocks);
  for (Block& b : t.blocks) {
    unsigned char kind = 0;
    if (!r.Byte(kind) || kind > 1) return false;
    b.kind = kind == 1 ? Block::Kind::Link : Block::Kind::Paragraph;
    // Only links carry a target, and it comes before the text.
    if (b.kind == Block::Kind::Link && !r.Number(b.target)) return false;
    if (!r.Text(b.text)) return false;
  }
  return true;
}

}  // namespace

std::string Compile(const Document& doc) {
  std::string payload;
  PutText(payload, doc.title);
  PutNumber(payload, doc.contents);
  PutNumber(payload, static_cast<DWORD>(doc.topics.size()));
  for (const Topic& t : doc.topics) {
    PutNumber(payload, t.context);
    PutText(payload, t.title);
    PutNumber(payload, static_cast<DWORD>(t.keywords.size()));
    for (const std::string& k : t.keywords) PutText(payload, k);
    PutNumber(payload, static_cast<DWORD>(t.blocks.size()));
    for (const Block& b : t.blocks) {
      const bool link = b.kind == Block::Kind::Link;
      payload += static_cast<char>(link ? 1 : 0);
      if (link) PutNumber(payload, b.target);
      PutText(payload, b.text);
    }
  }
  return ImageOf(payload);
}

std::string ImageOf(std::string_view payload) {
  std::string out(kMagic, kMagicSize);
  PutNumber(out, static_cast<DWORD>(payload.size()));
  PutNumber(out, Checksum(payload));
  out += payload;
  return out;
}

// Parses into a local document, so doc changes only on success; error is set only on failure.
bool Decode(std::string_view image, Document& doc, std::string& error) {
  if (image.size() < kImageHeaderSize || std::memcmp(image.data(), kMagic, kMagicSize) != 0) {
    error = "not a compiled help file";
    return false;
  }
  Reader header(image.substr(kMagicSize, 8));
  DWORD size = 0;
  DWORD sum = 0;
  // Cannot fail: the size test above guarantees the 8 header bytes.
  header.Number(size);
  header.Number(sum);
  const std::string_view payload = image.substr(kImageHeaderSize);
  // The size must match exactly, so both truncated images and ones with extra bytes are refused.
  if (payload.size() != size || Checksum(payload) != sum) {
    error = "the help file is damaged";
    return false;
  }
  Document d;
  Reader r(payload);
  DWORD topics = 0;
  // The smallest topic is four numbers of 4 bytes: context, title length, keyword count and block
  // count.
  bool ok = r.Text(d.title) && r.Number(d.contents) && r.Count(topics, 16);
  if (ok) {
    d.topics.resize(topics);
    for (Topic& t : d.topics) {
      if (!(ok = ReadTopic(r, t))) break;
    }
  }
  // A matching checksum does not prove a well-formed payload, so leftover bytes and any complaint
  // from Check are refused too.
  if (!ok || !r.AtEnd() || !Check(d).empty()) {
    error = "the help file is damaged";
    return false;
  }
  doc = std::move(d);
  return true;
}

}  // namespace help
