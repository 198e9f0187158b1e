// Checks Zanfo.exe's resources through the API that Windows shows them with:
// the application icon, with its 32x32 and 16x16 images, each a PNG, and the
// version information.
//
// Usage: zanfo_wine_resources
// checks the Zanfo.exe beside the program.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "program_run.h"

namespace zanfo::wine {
namespace {

constexpr int kIconSizes[] = {32, 16};
constexpr WORD kApplicationIcon = 1;

// The start of a PNG image, as an icon may hold one: its size and format.
struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  BYTE bitDepth = 0;
  BYTE colourType = 0;
};

// Colour type 6: red, green, blue and alpha.
constexpr BYTE kRgba = 6;

std::uint32_t BigEndian(const BYTE* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// The header of the PNG image in `bytes`; all zero when they hold none.
PngHeader PngHeaderOf(const BYTE* bytes, DWORD size) {
  constexpr BYTE kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature, then the IHDR chunk's length and type, then its data.
  constexpr DWORD kHeaderData = 16;
  constexpr DWORD kHeaderEnd = kHeaderData + 10;
  if (size < kHeaderEnd || std::memcmp(bytes, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    return {};
  }
  return {BigEndian(bytes + kHeaderData), BigEndian(bytes + kHeaderData + 4), bytes[kHeaderData + 8],
          bytes[kHeaderData + 9]};
}

// The image of the application icon that Windows picks for `size`, or an error.
std::string CheckIconImage(HMODULE program, const void* directory, int size) {
  const int id = ::LookupIconIdFromDirectoryEx(static_cast<PBYTE>(const_cast<void*>(directory)), TRUE, size, size,
                                               LR_DEFAULTCOLOR);
  const HRSRC found = ::FindResourceA(program, MAKEINTRESOURCEA(id), RT_ICON);
  const HGLOBAL loaded = found ? ::LoadResource(program, found) : nullptr;
  const auto* image = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
  if (image == nullptr) return "no icon image for " + std::to_string(size) + " pixels";
  const PngHeader header = PngHeaderOf(image, ::SizeofResource(program, found));
  const auto pixels = static_cast<std::uint32_t>(size);
  if (header.width != pixels || header.height != pixels || header.bitDepth != 8 || header.colourType != kRgba) {
    return "the icon image for " + std::to_string(size) + " pixels is no " + std::to_string(size) + "x" +
           std::to_string(size) + " PNG of 8-bit RGBA";
  }
  const HICON icon = ::CreateIconFromResourceEx(const_cast<PBYTE>(image), ::SizeofResource(program, found), TRUE,
                                                0x00030000, size, size, LR_DEFAULTCOLOR);
  if (icon == nullptr) return "the icon image for " + std::to_string(size) + " pixels does not load";
  ::DestroyIcon(icon);
  return {};
}

std::string CheckIcon(const std::string& path) {
  const HMODULE program = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (program == nullptr) return "the program cannot be loaded for its resources";
  std::string errors;
  const HRSRC group = ::FindResourceA(program, MAKEINTRESOURCEA(kApplicationIcon), RT_GROUP_ICON);
  const HGLOBAL loaded = group ? ::LoadResource(program, group) : nullptr;
  if (const void* directory = loaded ? ::LockResource(loaded) : nullptr) {
    for (const int size : kIconSizes) {
      if (std::string error = CheckIconImage(program, directory, size); !error.empty()) errors += error + "\n";
    }
  } else {
    errors = "no application icon\n";
  }
  ::FreeLibrary(program);
  return errors;
}

std::string CheckVersion(const std::string& path) {
  const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), nullptr);
  std::string info(size, '\0');
  if (size == 0 || !::GetFileVersionInfoA(path.c_str(), 0, size, info.data())) return "no version information\n";
  const std::pair<const char*, const char*> expected[] = {
      {"ProductName", "Zanfo"},
      {"ProductVersion", ZANFO_VERSION},
      {"FileVersion", ZANFO_VERSION},
      {"FileDescription", ZANFO_DESCRIPTION},
      {"OriginalFilename", "Zanfo.exe"},
  };
  std::string errors;
  for (const auto& [name, value] : expected) {
    const std::string query = std::string("\\StringFileInfo\\040904B0\\") + name;
    char* found = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&found), &length) ||
        std::string(found) != value) {
      errors += std::string(name) + " is not \"" + value + "\"\n";
    }
  }
  return errors;
}

}  // namespace
}  // namespace zanfo::wine

int main() {
  const std::string program = zanfo::wine::HarnessDirectory() + "Zanfo.exe";
  const std::string errors = zanfo::wine::CheckIcon(program) + zanfo::wine::CheckVersion(program);
  std::printf("%s", errors.empty() ? "The icon and the version information are in place.\n" : errors.c_str());
  return errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
