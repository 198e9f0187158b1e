/*
 * Converts in both directions by binary search in two sorted tables. A miss gives an empty
 * character or no value, and a code found for a character must still pass HoldingExactly.
 */
#include "platform/web/table_code_page.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/codepage/character_classes.h"
#include "platform/web/code_page_932_table.h"

namespace zanfo::web {

TableCodePage::TableCodePage() noexcept : CodePage(kShiftJisCodePage, LeadBytesOf(kShiftJisCodePage, nullptr)) {}

CodePageChar TableCodePage::FromUnicode(char32_t c) noexcept {
  const std::span<const CharacterToCode> table = UnicodeToCodePage932();
  // The entry is widened, `c` is not narrowed: cut to 16 bits, U+1F600 would match an entry for
  // U+F600.
  const auto found = std::lower_bound(table.begin(), table.end(), c, [](const CharacterToCode& entry, char32_t key) {
    return static_cast<char32_t>(entry.character) < key;
  });
  if (found == table.end() || found->character != c) return {};
  const CodePageChar character{found->code, found->length};
  std::array<char, 2> storage{};
  // As the platforms do: a look-alike that reads back as another character
  // is no way to hold `c`.
  return HoldingExactly(c, character.Bytes(storage));
}

std::optional<char32_t> TableCodePage::ToUnicode(CodePageChar character) noexcept {
  const std::span<const CodeToCharacter> table = CodePage932ToUnicode();
  // Must follow the table's order, length before code: one byte B1 sorts before the pair 82 A0.
  const auto key = [](const CodeToCharacter& entry) { return std::pair(entry.length, entry.code); };
  const std::pair wanted(character.length, character.code);
  const auto found = std::lower_bound(table.begin(), table.end(), wanted,
                                      [&](const CodeToCharacter& entry, const auto& k) { return key(entry) < k; });
  if (found == table.end() || key(*found) != wanted) return std::nullopt;
  return found->character;
}

}  // namespace zanfo::web
