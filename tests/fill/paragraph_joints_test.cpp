// What goes between two joined lines, and the line ends of the lines they
// are filled into.
#include "fill/filled_lines.h"

namespace zanfo::test {
namespace {

INSTANTIATE_TEST_SUITE_P(Joints, FilledLines, testing::Values(
    // Lines of 30 bytes cut inside words and a URL; the first ends at a
    // space, which tells a byte wrap from lines wrapped by words.
    FillCase{"lines a byte wrap cut join with nothing between", Fill(30, kAll),
             "Zanfo's byte wrap cuts a line \r\nat exactly thirty bytes, insid\r\ne words and URLs like https://\r\n"
             "example.com/a/b alike.",
             "> Zanfo's byte wrap cuts a line\r\n> at exactly thirty bytes,\r\n> inside words and URLs like\r\n"
             "> https://example.com/a/b alike."},
    // Three lines of one width, none of them at a space, are prose.
    FillCase{"lines wrapped by words at one width join with a space", Fill(80, kAll),
             "quick brown rests running reaches reaches keeps a then reaches\r\n"
             "until lazy keeps lazy fox fox reaches jumps lazy on on a jumps\r\n"
             "it dog field a dog where of jumps stops quick lazy of field on\r\n"
             "of a lazy and fox the it lazy fox rests brown where where over",
             "> quick brown rests running reaches reaches keeps a then reaches until lazy keeps\r\n"
             "> lazy fox fox reaches jumps lazy on on a jumps it dog field a dog where of jumps\r\n"
             "> stops quick lazy of field on of a lazy and fox the it lazy fox rests brown where\r\n"
             "> where over"},
    FillCase{"the sender's own space stays, whatever the scripts", Fill(40, kAll),
             "詳しくは http://example.jp/doc/w3mv6244-0..pdf \r\nのようになっていました。",
             "> 詳しくは \r\n> http://example.jp/doc/w3mv6244-0..pdf の\r\n> ようになっていました。"},
    FillCase{"a break between Japanese and a word keeps its space", Fill(36, kAll),
             "このユーティリティは現在のところ XFS でしか動作しない点に注意すること。",
             "> このユーティリティは現在のところ XFS \r\n> でしか動作しない点に注意すること。"},
    FillCase{"Korean joins with a space", Fill(30, kAll),
             "자료는 내일 오전까지 팀 공유 폴더에\r\n올려 두겠으니 확인해 주세요.",
             "> 자료는 내일 오전까지 팀 공유\r\n> 폴더에 올려 두겠으니 확인해 주\r\n> 세요."},
    // Alone, the second line began with a hyphen, which keeps to its word;
    // joined, the token that ends in it is too wide and breaks after it.
    FillCase{"a joined line's first places are told anew", Fill(7, kAll),
             "・aaa一\r\n-bbb",
             "> ・aaa\r\n>   一-\r\n>   bbb"},
    FillCase{"a quoted signature ends with its marks", Fill(30, kAll),
             "> -- \r\n> Bob\r\nThe quick brown fox jumps over the lazy dog and keeps running on\r\nuntil the end.",
             "> > -- \r\n> > Bob\r\n> The quick brown fox jumps over\r\n> the lazy dog and keeps running\r\n"
             "> on until the end."}));

// The text's first line end is CR LF, and its second LF.
INSTANTIATE_TEST_SUITE_P(LineEnds, FilledLines, testing::Values(
    FillCase{"breaks take the line end of the line they break", Fill(12, kRules | kContinuation, "> ", kLinux),
             "aaa bbb ccc ddd eee fff\r\nggg hhh iii jjj kkk lll\n",
             "> aaa bbb ccc\r\n> ddd eee fff\r\n> ggg hhh iii\n> jjj kkk lll\n> "},
    FillCase{"joined lines break with the end of the line each break falls in", Fill(12, kAll, "> ", kLinux),
             "aaa bbb ccc ddd eee\r\nfff ggg hhh iii jjj\nkkk",
             "> aaa bbb ccc\r\n> ddd eee fff\n> ggg hhh iii\n> jjj kkk"}));

}  // namespace
}  // namespace zanfo::test
