// Where filled lines break and how they begin: tokens kept whole, tabs at
// their stops, indentation and a list item's hang carried on, punctuation
// that hangs.
#include "fill/filled_lines.h"

namespace zanfo::test {
namespace {

// The width counts only what follows the written quote mark. The widths are chosen so that a break
// inside the token would fit: at 12, "Run the apt-" takes exactly 12 columns, yet apt-key moves
// down whole. A token wider than a whole line, as the 38-column path is at 20, breaks after its
// slashes instead.
INSTANTIATE_TEST_SUITE_P(WholeTokens, FilledLines, testing::Values(
    FillCase{"a word with a hyphen", Fill(12, kRules), "Run the apt-key program now",
             "> Run the\r\n> apt-key\r\n> program now"},
    FillCase{"a path begins a line after a space", Fill(24, kBoth), "Edit the file /etc/nsswitch.conf now",
             "> Edit the file\r\n> /etc/nsswitch.conf now"},
    FillCase{"a path that fits a line of its own", Fill(40, kBoth),
             "The chroot for unstable /srv/chroot/unstable-amd64-sbuild is ready",
             "> The chroot for unstable\r\n> /srv/chroot/unstable-amd64-sbuild is\r\n> ready"},
    FillCase{"a path wider than a line breaks inside", Fill(20, kBoth), "Edit /etc/apt/sources.list.d/debian.sources now",
             "> Edit /etc/apt/\r\n> sources.list.d/\r\n> debian.sources now"},
    FillCase{"a command", Fill(14, kBoth), "eval \"$(lessfile)\" now", "> eval\r\n> \"$(lessfile)\"\r\n> now"},
    FillCase{"no line begins with a > of the text", Fill(25, kBoth), "echo s > /proc/sysrq-trigger",
             "> echo s >\r\n> /proc/sysrq-trigger"}));

// ‘ and ’ count two columns each. At 10, あいうえ takes 8 and ‘ would still fit, but an opening
// bracket may not end a line. In the last case "(title" would end at column 28, and as っ may not
// begin the next line, the break moves back before the bracket.
INSTANTIATE_TEST_SUITE_P(EastAsianBreaks, FilledLines, testing::Values(
    FillCase{"‘ ’ between East Asian characters break as brackets", Fill(10, kBoth), "あいうえ‘かき’です",
             "> あいうえ\r\n> ‘かき’で\r\n> す"},
    FillCase{"\" opens a path after 。", Fill(30, kBoth), "サービスを提供します。\"/etc/init.d/ssh\"を見てください。",
             "> サービスを提供します。\r\n> \"/etc/init.d/ssh\"を見てくださ\r\n> い。"},
    FillCase{"small kana never begin a line, after a space either", Fill(30, kBoth),
             "The page on this word (title って何？) explains it",
             "> The page on this word\r\n> (title って何？) explains it"}));

// With the two columns of the quote mark, a width of 20 ends at column 22, so d at stop 24 moves
// down. In the second case abcdef ends just at column 8, where a tab still advances, to 16, past
// the end at 11.
INSTANTIATE_TEST_SUITE_P(Tabs, FilledLines, testing::Values(
    // Columns 0 to 1 hold the quote mark: the tabs stop at 8, 16 and 24, and
    // the one where the line breaks is not written, as a space would not be.
    FillCase{"a tab reaches the next multiple of 8", Fill(20, kBoth), "a\tb\tc\td\te", "> a\tb\tc\r\n> d\te"},
    FillCase{"a tab where the line breaks is not written", Fill(9, kBoth), "abcdef\tx", "> abcdef\r\n> x"}));

// The hang is as wide as the marker with its blank: 3 for "1. ", 5 for "(12) ", 6 for （一）. It is
// written as ASCII spaces, while an indentation of U+3000 is carried on as that character.
INSTANTIATE_TEST_SUITE_P(Indentation, FilledLines, testing::Values(
    FillCase{"spaces", Fill(16, kBoth), "    indented text that goes on",
             ">     indented\r\n>     text that\r\n>     goes on"},
    FillCase{"U+3000", Fill(14, kBoth), "　全角空白で字下げした段落", "> 　全角空白で字\r\n> 　下げした段落"},
    FillCase{"as wide as the width, it is not carried on", Fill(8, kBoth), "          x y z",
             ">           x\r\n> y z"},
    FillCase{"a bullet", Fill(30, kBoth), "* Wayland is a same-host GUI communication protocol",
             "> * Wayland is a same-host GUI\r\n>   communication protocol"},
    FillCase{"a number and a dot", Fill(14, kBoth), "1. First item text goes on",
             "> 1. First item\r\n>    text goes\r\n>    on"},
    FillCase{"a number in brackets", Fill(14, kBoth), "(12) Item text goes on", "> (12) Item text\r\n>      goes on"},
    FillCase{"a letter and a bracket", Fill(14, kBoth), "a) item text goes on", "> a) item text\r\n>    goes on"},
    FillCase{"a circled number", Fill(12, kBoth), "①項目の説明が長く続く", "> ①項目の説明\r\n>   が長く続く"},
    FillCase{"a full-width number before its text", Fill(12, kBoth), "１．項目の説明が長く続く",
             "> １．項目の説\r\n>     明が長く\r\n>     続く"},
    FillCase{"a kanji numeral in brackets", Fill(12, kBoth), "（一）項目の説明が長く",
             "> （一）項目の\r\n>       説明が\r\n>       長く"},
    FillCase{"a full-width bullet before its text", Fill(12, kBoth), "・項目の説明が長く続く",
             "> ・項目の説明\r\n>   が長く続く"},
    FillCase{"a dash without a blank after it is no bullet", Fill(8, kBoth), "-x y z w v", "> -x y z w\r\n> v"}));

// Up to and including す it fits 26 columns, and the two-column 。 after it does not, so each set of
// keys below must place that one character differently.
const std::string kBeforePeriod = "…\"TO_TEXT\" に置換できます。次の文です。";

// Under kRules 。 may not begin a line, so it either hangs or takes す down with it. Of 、。 only one
// could hang, so both move down with す. Without kRules 。 begins the next line, even with kHanging
// set.
INSTANTIATE_TEST_SUITE_P(HangingPunctuation, FilledLines, testing::Values(
    FillCase{"。 hangs past the width", Fill(26, kRules | kHanging), kBeforePeriod,
             "> …\"TO_TEXT\" に置換できます。\r\n> 次の文です。"},
    FillCase{"without the key it pulls す down", Fill(26, kRules), kBeforePeriod,
             "> …\"TO_TEXT\" に置換できま\r\n> す。次の文です。"},
    FillCase{"only one hangs", Fill(26, kRules | kHanging), "…\"TO_TEXT\" に置換できます、。次の文です。",
             "> …\"TO_TEXT\" に置換できま\r\n> す、。次の文です。"},
    FillCase{"only with the rules", Fill(26, kContinuation | kHanging), kBeforePeriod,
             "> …\"TO_TEXT\" に置換できます\r\n> 。次の文です。"}));

}  // namespace
}  // namespace zanfo::test
