#pragma once
// Whole-file read for picture and font data (one read call, not a character at a time).
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::render_detail {

inline bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(out.data(), size)) || size == 0;
}

}  // namespace engine::render_detail
