#pragma once
// Small zip archives for the bundle tests: stored entries (no compression), written by hand so a test
// can also damage one on purpose.
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace vel::testing {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;  // name, contents

inline void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
inline void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

inline std::string ZipStored(const ZipEntries& entries) {
  std::string body, directory;
  for (const auto& entry : entries) {
    // Named references, not a structured binding: clang 14 cannot capture those in the lambda below.
    const auto& name = entry.first;
    const auto& data = entry.second;
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    const uint32_t offset = static_cast<uint32_t>(body.size());
    auto common = [&](std::string& out) {
      Put16(out, 20);    // version needed
      Put16(out, 0);     // flags
      Put16(out, 0);     // stored
      Put16(out, 0);     // time
      Put16(out, 0x21);  // date: 1980-01-01
      Put32(out, crc);
      Put32(out, static_cast<uint32_t>(data.size()));
      Put32(out, static_cast<uint32_t>(data.size()));
      Put16(out, static_cast<uint32_t>(name.size()));
      Put16(out, 0);  // extra
    };
    Put32(body, 0x04034b50);
    common(body);
    body += name;
    body += data;
    Put32(directory, 0x02014b50);
    Put16(directory, 20);  // made by
    common(directory);
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += name;
  }
  std::string out = body + directory;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(directory.size()));
  Put32(out, static_cast<uint32_t>(body.size()));
  Put16(out, 0);
  return out;
}

// The same archive with its central directory's first record overwritten with junk.
inline std::string WithBadCentralDirectory(std::string zip) {
  const size_t at = zip.find(std::string("PK\x01\x02", 4));
  if (at != std::string::npos)
    for (size_t i = at; i < at + 16 && i < zip.size(); ++i) zip[i] = '\x7f';
  return zip;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace vel::testing
