/*
 * Converts between a surface's 0x00RRGGBB pixels and PNG files through libpng's simplified API.
 * Both directions go through a tightly packed buffer of three bytes per pixel in red, green, blue
 * order, so pixel i sits at byte i * 3. The top byte of a pixel is neither written nor set.
 */
#include "gdi/png.h"

#include <png.h>

#include <vector>

namespace gdi {

bool WritePng(const Surface& surface, const char* path) {
  if (path == nullptr || surface.width <= 0 || surface.height <= 0) return false;
  std::vector<png_byte> rgb(static_cast<std::size_t>(surface.width) * surface.height * 3);
  for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
    std::uint32_t p = surface.pixels[i];
    rgb[i * 3] = static_cast<png_byte>(p >> 16);
    rgb[i * 3 + 1] = static_cast<png_byte>(p >> 8);
    rgb[i * 3 + 2] = static_cast<png_byte>(p);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.width);
  image.height = static_cast<png_uint_32>(surface.height);
  image.format = PNG_FORMAT_RGB;
  bool ok = png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool ReadPng(const char* path, Surface& surface) {
  if (path == nullptr) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) return false;
  // Set before PNG_IMAGE_SIZE, which computes the buffer size from the chosen format.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  png_color black{0, 0, 0};
  // The surface is touched only after decoding succeeds, so a failure here leaves it as it was.
  if (png_image_finish_read(&image, &black, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  surface.Resize(static_cast<int>(image.width), static_cast<int>(image.height));
  // Resize marks the whole surface dirty, so the clearing has to follow it.
  surface.ClearDirty();
  for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
    surface.pixels[i] = (static_cast<std::uint32_t>(rgb[i * 3]) << 16) |
                        (static_cast<std::uint32_t>(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
  }
  png_image_free(&image);
  return true;
}

}  // namespace gdi
