// The character model a block of text at a time: which bytes of a block are
// lead bytes, and which of them begin characters, found for all 64 bytes at
// once with the vector scans and a few operations on their masks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/codepage/character_classes.h"
#include "core/scan/byte_scan.h"

namespace zanfo {

// Which bytes of a block are trail bytes. Lead bytes pair up with the byte
// after them from the start of each run of them, so a run of odd length
// takes the byte after it as its last trail byte, whatever that is:
//
//   bytes    x L L L y L L z       L a lead byte, x y z none
//   trails   . . T . T . T .       y ends the odd run, z the even one's pair
//
// Counting the runs that start at an odd offset and adding them to the lead
// mask tells the parity of every run at once. `carry` says whether the
// block's first byte is a trail byte, and is set for the next block.
inline std::uint64_t TrailBytes(std::uint64_t leads, std::uint64_t& carry) noexcept {
  constexpr std::uint64_t kEvenBits = 0x5555'5555'5555'5555;
  leads &= ~carry;
  const std::uint64_t followsLead = leads << 1 | carry;
  const std::uint64_t oddRunStarts = leads & ~kEvenBits & ~followsLead;
  std::uint64_t evenRunsShifted = 0;
  carry = __builtin_add_overflow(oddRunStarts, leads, &evenRunsShifted) ? 1 : 0;
  return (kEvenBits ^ evenRunsShifted << 1) & followsLead;
}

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

  [[nodiscard]] const LeadByteSet& leads() const noexcept { return leads_; }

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
  const std::uint64_t trails = TrailBytes(masks.lead, carry);
  const std::uint64_t starts = ~trails | masks.nul;
  if (length < scan::kBlockSize) {
    // The carry out of a whole block is that of its last byte.
    carry = (masks.lead & starts) >> (length - 1) & 1;
    return starts & ((std::uint64_t{1} << length) - 1);
  }
  return starts;
}

}  // namespace zanfo
