// The character model a block of text at a time: which bytes of a block
// begin characters, found for all of its bytes at once with the vector scans
// and a few operations on their masks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/codepage/character_classes.h"
#include "core/scan/byte_scan.h"

namespace zanfo {

// Classifies the text of a stage a block at a time, with the lead bytes the
// stage was given.
class BlockClassifier {
 public:
  explicit BlockClassifier(const LeadByteSet& leadBytes) noexcept : leads_(leadBytes) {
    // NUL never begins a double-byte character.
    leads_[0] = false;
    ranges_ = scan::RangesOf(leads_);
    rangesHoldLeads_ = ranges_.count > 0 || leads_ == LeadByteSet{};
  }

  // The lead bytes as ranges for the vector scans; none where they make
  // more ranges than the scans take.
  [[nodiscard]] const scan::ByteRanges* ranges() const noexcept { return rangesHoldLeads_ ? &ranges_ : nullptr; }

  // What the `length` bytes from `at` are, at most a block of them; the
  // masks hold no bits past `length`.
  [[nodiscard]] scan::BlockMasks Classify(const char* at, std::size_t length) const noexcept {
    scan::BlockMasks masks;
    if (length == scan::kBlockSize) {
      masks = scan::ClassifyBlock(at, ranges_);
    } else {
      std::array<char, scan::kBlockSize> block{};
      std::memcpy(block.data(), at, length);
      masks = scan::ClassifyBlock(block.data(), ranges_);
      const std::uint64_t inside = (std::uint64_t{1} << length) - 1;
      masks.nul &= inside;
    }
    // A code page whose lead bytes make more ranges than the scans take.
    if (!rangesHoldLeads_) {
      masks.lead = 0;
      for (std::size_t offset = 0; offset < length; ++offset) {
        if (leads_[static_cast<std::uint8_t>(at[offset])]) masks.lead |= std::uint64_t{1} << offset;
      }
    }
    return masks;
  }

 private:
  LeadByteSet leads_;
  scan::ByteRanges ranges_;
  bool rangesHoldLeads_ = true;
};

// Which bytes of a block of `length` bytes begin characters, and whether
// the byte after it is a trail byte, given whether its first byte is one
// (`carry`). A lead byte before NUL stands alone: NUL always begins a
// character.
inline std::uint64_t CharacterStarts(const scan::BlockMasks& masks, std::size_t length, std::uint64_t& carry) noexcept {
  const std::uint64_t trails = scan::TrailBytes(masks.lead, carry);
  const std::uint64_t starts = ~trails | masks.nul;
  if (length < scan::kBlockSize) {
    // A block cut short carries on from its own last byte.
    carry = (masks.lead & starts) >> (length - 1) & 1;
    return starts & ((std::uint64_t{1} << length) - 1);
  }
  return starts;
}

}  // namespace zanfo
