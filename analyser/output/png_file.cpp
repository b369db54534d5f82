/*
 * Encodes RGBA pixels as a PNG into a memory stream and passes the complete bytes to
 * ReplaceFileContents, so an encoding failure leaves the target file alone. Failures from either
 * stage come back as text.
 */
#include "analyser/output/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "analyser/output/file_replacement.h"
#include "common/png_file.h"

namespace korvel {

std::string WriteRgbaPng(const std::string& file, const std::vector<unsigned char>& rgba,
                         int width, int height) {
  // Encoded in memory first, so that the file is written the safe way once it is whole.
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* memory = open_memstream(&bytes, &size);
  if (memory == nullptr) return std::strerror(errno);
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  std::string error;
  const bool encoded =
      common::WritePng(memory, {width, height, common::PngColour::kRgba},
                       [&](int y) { return rgba.data() + static_cast<std::size_t>(y) * rowBytes; },
                       error);
  // Closing comes before bytes and size are used, because open_memstream only sets them on a flush
  // or close.
  const bool closed = std::fclose(memory) == 0;
  if (encoded && closed) error = ReplaceFileContents(file, std::string_view(bytes, size));
  if (encoded && !closed) error = "out of memory for the PNG";
  std::free(bytes);
  return error;
}

}  // namespace korvel
