// Settings files made to order, for the tests and fuzzers of the run.
#pragma once

#include <string>
#include <string_view>

namespace zanfo::test {

// The keys as Shift-JIS bytes: 引用符, １行桁数, 半角カナ変換フラグ, 禁則処理フラグ.
inline const std::string kQuoteKey = "\x88\xF8\x97\x70\x95\x84";
inline const std::string kWidthKey = "\x82\x50\x8D\x73\x8C\x85\x90\x94";
inline const std::string kKanaKey = "\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F";
inline const std::string kLineBreakKey = "\x8B\xD6\x91\xA5\x8F\x88\x97\x9D\x83\x74\x83\x89\x83\x4F";

// A settings file that sets the three keys.
inline std::string SettingsFile(std::string_view quoteMark, int lineWidth, int kanaFlag) {
  return kQuoteKey + "=\"" + std::string(quoteMark) + "\"\r\n" + kWidthKey + "=\"" + std::to_string(lineWidth) +
         "\"\r\n" + kKanaKey + "=\"" + std::to_string(kanaFlag) + "\"\r\n";
}

}  // namespace zanfo::test
