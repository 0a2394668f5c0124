// The compiled form of a help file: a small binary image of a Document.
//
// Layout: the 8 bytes "SPXHLP1\n", the payload size and an FNV-1a checksum of the payload (both
// 32-bit little-endian), then the payload: the title, the contents context, the topic count,
// and per topic its context, title, keywords and blocks. Numbers are 32-bit little-endian;
// a text is its byte count followed by its bytes; a block is a kind byte (0 paragraph, 1 link),
// the link's target for links, and the text.
#pragma once

#include <string>
#include <string_view>

#include "help/document.h"

namespace help {

std::string Compile(const Document& doc);

// The 16-byte header of an image: the magic, the payload's size and its checksum.
constexpr size_t kImageHeaderSize = 16;
// The image of a payload: the header made for it, then the payload.
std::string ImageOf(std::string_view payload);

// Reads a compiled image. False, with the reason in `error`, when the image is truncated,
// damaged, of another format, or decodes to a document that fails Check.
bool Decode(std::string_view image, Document& doc, std::string& error);

}  // namespace help
