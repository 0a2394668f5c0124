// Decoding of BMP and ICO files: the files of the data folder (written by make_images.py and
// checked against an independent decoder), and broken copies of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "resource/image.h"

namespace {

// Reads sample files into memory and checks what the two decoders make of them. The success tests
// compare size, colours and mask of intact files, reading single points through At and
// Transparent. The rejection tests describe each fault as a Damage record: ExpectRejected loads
// the file afresh, lets Apply alter that copy, and requires the decoder to fail with the exact
// message. The files on disk are not written, so no case depends on another.
std::vector<unsigned char> ReadData(const std::string& name) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows are stored one after another from the top, so in an image 32 wide the point (8, 16) is
// entry 16 * 32 + 8 = 520. The point must lie inside the image.
std::uint32_t At(const resource::Image& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

bool Transparent(const resource::Image& image, int x, int y) {
  return image.mask[static_cast<std::size_t>(y) * image.width + x] != 0;
}

TEST(DecodeBmp, GivesThePixelsTopRowFirst) {
  struct Case {
    const char* file;
    int width, height;
    std::vector<std::uint32_t> pixels;
  };
  const Case cases[] = {
      {"four_bit.bmp",
       5,
       3,                                                  // 4 bits, odd width
       {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,  //
        0xFFFFFF, 0x00FFFF, 0xFF00FF, 0x0000FF, 0xFFFF00,  //
        0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0x000000}},
      {"rgb24.bmp",
       3,
       2,  // 24 bits, padded rows
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x123456}},
      {"one_bit.bmp",
       9,
       2,  // 1 bit, a row spans two bytes
       {0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF,  //
        0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF}},
      {"top_down.bmp",
       2,
       2,  // 8 bits, top-down, a short palette
       {0x0A141E, 0x28323C, 0x46505A, 0x0A141E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    resource::Image image;
    std::string error;
    // The file name alone doesn't explain a failure, so the decoder's message is printed; the
    // comparisons below would mean nothing after a failed decode.
    ASSERT_TRUE(resource::DecodeBmp(ReadData(c.file), image, error)) << error;
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.pixels, c.pixels);
  }
}

TEST(DecodeIco, TakesTheSquareImageWithItsMask) {
  resource::Image image;
  std::string error;
  ASSERT_TRUE(resource::DecodeIco(ReadData("square.ico"), image, error)) << error;
  ASSERT_EQ(image.width, 32);
  ASSERT_EQ(image.height, 32);
  int opaque = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The opaque square covers 8 to 23 on both axes, 16 x 16 = 256 points.
      bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
      EXPECT_EQ(Transparent(image, x, y), !inside) << x << "," << y;
      opaque += inside;
    }
  }
  EXPECT_EQ(opaque, 256);
  // These are opposite corners of the red half (rows 8 to 15) and the blue half (rows 16 to 23),
  // so a flipped image or a shift by one row fails.
  EXPECT_EQ(At(image, 8, 8), 0xFF0000u);
  EXPECT_EQ(At(image, 23, 15), 0xFF0000u);
  EXPECT_EQ(At(image, 8, 16), 0x0000FFu);
  EXPECT_EQ(At(image, 23, 23), 0x0000FFu);
  EXPECT_EQ(At(image, 0, 0), 0xFFFFFFu);  // transparent, but inverts the screen
  EXPECT_EQ(At(image, 24, 24), 0u);
}

TEST(DecodeIco, PrefersTheDeepest32By32Image) {
  resource::Image image;
  std::string error;
  ASSERT_TRUE(resource::DecodeIco(ReadData("choice.ico"), image, error)) << error;
  EXPECT_EQ(image.width, 32);
  // Comparing whole vectors means that a single point of another colour, or a single transparent
  // one, is enough to fail.
  EXPECT_EQ(image.pixels, std::vector<std::uint32_t>(32 * 32, 0x00FF00));
  EXPECT_EQ(image.mask, std::vector<std::uint8_t>(32 * 32, 0));
}

TEST(DecodeIco, AlphaMakesA32BitImageTransparent) {
  resource::Image image;
  std::string error;
  ASSERT_TRUE(resource::DecodeIco(ReadData("alpha.ico"), image, error)) << error;
  // The columns are the two ends of each half, with the change between 15 and 16. Transparent
  // points must also have colour 0.
  for (int x : {0, 15, 16, 31}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(Transparent(image, x, 5), x >= 16);
    EXPECT_EQ(At(image, x, 5), x < 16 ? 0x102030u : 0u);
  }
}

struct Damage {
  const char* file;
  std::size_t offset;  // where value is written, little-endian
  std::size_t width;   // bytes of value; 0: cut the file at offset instead
  std::uint32_t value;
  const char* error;
};

// Writes the low byte first: 5000 (0x1388) with width 4 becomes 88 13 00 00. The bytes written
// must lie inside the file, and a width above 4 has no meaning for a 32-bit value.
void Apply(const Damage& d, std::vector<unsigned char>& bytes) {
  if (d.width == 0) {
    bytes.resize(d.offset);
    return;
  }
  for (std::size_t i = 0; i < d.width; ++i) bytes[d.offset + i] = (d.value >> (8 * i)) & 0xFF;
}

// Each damaged file fails to decode, with its own message.
void ExpectRejected(std::span<const Damage> cases, bool (*decode)(std::span<const unsigned char>,
                                                                  resource::Image&, std::string&)) {
  for (const Damage& d : cases) {
    SCOPED_TRACE(std::string(d.file) + " @" + std::to_string(d.offset));
    std::vector<unsigned char> bytes = ReadData(d.file);
    // A file that can't be opened reads as empty, and Apply would then write outside the vector.
    ASSERT_FALSE(bytes.empty());
    Apply(d, bytes);
    resource::Image image;
    std::string error;
    EXPECT_FALSE(decode(bytes, image, error));
    // The exact text shows that the decoder stopped at the intended check and not at an earlier
    // one.
    EXPECT_EQ(error, d.error);
  }
}

// Cuts at 10, 30, 100 and 125 fall in the file header, info header, palette and pixels in turn. A
// palette of 17 is one more than 4 bits can select. In top_down.bmp three palette entries of 4
// bytes end at 65, so offset 66 is the first pixel, and 3 the first index without a colour.
TEST(DecodeBmp, RejectsBrokenFiles) {
  // four_bit.bmp: file header 0..13, info header 14..53, palette 54..117, pixels 118..129.
  const Damage cases[] = {
      {"four_bit.bmp", 0, 1, 'X', "not a BMP file"},
      {"four_bit.bmp", 10, 0, 0, "not a BMP file"},
      {"four_bit.bmp", 30, 0, 0, "truncated bitmap header"},
      {"four_bit.bmp", 14, 4, 12, "not a Windows bitmap header (header size 12)"},
      {"four_bit.bmp", 26, 2, 2, "more than one plane"},
      {"four_bit.bmp", 28, 2, 16, "16 bits per pixel (1, 4, 8 or 24 needed)"},
      {"four_bit.bmp", 30, 4, 2, "compressed bitmaps are not supported"},
      {"four_bit.bmp", 18, 4, 0, "bad size 0 x 3"},
      {"four_bit.bmp", 18, 4, 5000, "bad size 5000 x 3"},
      {"four_bit.bmp", 46, 4, 17, "palette larger than the bit depth allows"},
      {"four_bit.bmp", 100, 0, 0, "truncated palette"},
      {"four_bit.bmp", 10, 4, 200, "pixel data offset outside the file"},
      {"four_bit.bmp", 125, 0, 0, "truncated pixel data"},
      {"top_down.bmp", 66, 1, 3, "pixel value beyond the palette"},
  };
  ExpectRejected(cases, resource::DecodeBmp);
}

// The image is 40 + 64 + 512 + 128 = 744 bytes. Cutting the file at 700 leaves the entry reaching
// past the end, while an entry size of 700 stays inside the file but ends within the AND rows. The
// height field counts XOR and AND rows together, so 32 there means only 16 rows of picture.
TEST(DecodeIco, RejectsBrokenFiles) {
  // square.ico: directory 0..5, one entry 6..21 (size at 14, offset at 18), image from 22:
  // info header (height at 30, bits at 36), palette, XOR rows, AND rows; 744 bytes in all.
  const Damage cases[] = {
      {"square.ico", 2, 2, 2, "not an ICO file"},
      {"square.ico", 4, 2, 60, "truncated icon directory"},
      {"square.ico", 6, 1, 16, "no 32 x 32 image"},
      {"square.ico", 18, 4, 5000, "icon image outside the file"},
      {"square.ico", 700, 0, 0, "icon image outside the file"},
      {"square.ico", 30, 4, 32, "icon image is not 32 x 32"},
      {"square.ico", 36, 2, 24, "icon image has 24 bits per pixel (4, 8 or 32 needed)"},
      {"square.ico", 14, 4, 700, "icon image lacks its AND mask"},
      {"four_bit.bmp", 0, 1, 'B', "not an ICO file"},  // unchanged: a BMP file
  };
  ExpectRejected(cases, resource::DecodeIco);
}

}  // namespace
