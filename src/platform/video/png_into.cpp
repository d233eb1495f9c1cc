#include "platform/video/png_into.h"

#include <SDL_endian.h>
#include <png.h>

#include <cstring>

namespace vel {

bool DecodePngInto(const std::vector<uint8_t>& bytes, int width, int height, void* pixels, int pitch,
                   std::string& why) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    why = image.message;
    return false;
  }
  if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
    png_image_free(&image);
    why = "its size changed";
    return false;
  }
  // A 32-bit ARGB word lies in memory as B, G, R, A on a little-endian machine.
  image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  if (!png_image_finish_read(&image, nullptr, pixels, pitch, nullptr)) {
    why = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace vel
