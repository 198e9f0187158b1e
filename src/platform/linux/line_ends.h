// Line ends between the desktop's LF and the run's CR LF.
#pragma once

#include <string>
#include <string_view>

namespace zanfo::linux_edge {

// Text with no CR byte at all ends its lines with LF alone; the run sees those
// ends as CR LF, and they go back as LF. Text holding any CR passes as it is.
[[nodiscard]] bool HasOnlyLfLineEnds(std::string_view text) noexcept;

[[nodiscard]] std::string LfToCrLf(std::string_view text);
[[nodiscard]] std::string CrLfToLf(std::string_view text);

}  // namespace zanfo::linux_edge
