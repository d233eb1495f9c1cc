#pragma once
// A PNG file's pixels decoded straight into memory that is already theirs (a CPU renderer's copy of
// the picture), in the renderer's 32-bit ARGB layout: no second whole picture on the way.
#include <cstdint>
#include <string>
#include <vector>

namespace vel {

// Decodes `bytes` (a PNG of `width` × `height`) into `pixels`, rows `pitch` bytes apart, each pixel a
// 32-bit ARGB word in the machine's byte order. False, with the reason in `why`, when the file is no
// such picture; `pixels` may then be half written.
bool DecodePngInto(const std::vector<uint8_t>& bytes, int width, int height, void* pixels, int pitch,
                   std::string& why);

}  // namespace vel
