// Where the file name begins in a Windows path.
#pragma once

#include <cstddef>
#include <string_view>

namespace zanfo {

// The length of the directory part of `path`, up to and including the last
// backslash or slash in front of the file name; 0 when there is none.
//
// The path is multibyte text in the active code page: the trail byte of a
// double-byte character may be 0x5C, the backslash, so the path is walked one
// character at a time from its start, never searched backwards.
//
//   C : \ d i r \ 95 5C . e x e      (the file name is 表.exe)
//                 ^^^^^ one character, not a separator
[[nodiscard]] std::size_t WindowsDirectoryLength(std::string_view path) noexcept;

}  // namespace zanfo
