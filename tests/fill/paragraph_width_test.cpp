// The sender's width, which tells whether a line ended because the next
// one's first unit would not fit: found from the lines that nearly reach
// it, so that one long or short line does not move it, at any width.
#include "fill/filled_lines.h"

namespace zanfo::test {
namespace {

const std::string kLongUrl = "See https://example.com/a/very/long/path/that/goes/on/and/on/forever/and/ever/index.html";

INSTANTIATE_TEST_SUITE_P(SenderWidth, FilledLines, testing::Values(
    FillCase{"a long first line does not set the width", Fill(100, kAll),
             kLongUrl + "\r\nThe width of the mail client that its sender used is found from\r\n"
                        "the lines that nearly reach it, whatever one long line says.",
             "> " + kLongUrl + " The width\r\n"
             "> of the mail client that its sender used is found from the lines that nearly reach it, whatever one\r\n"
             "> long line says."},
    FillCase{"a long last line does not either", Fill(100, kAll),
             "A ragged mail may end with a long line, and the lines before it\r\n"
             "still join as their sender wrapped them at sixty-four columns,\r\n"
             "as the link shows: https://example.com/a/very/long/path/that/goes/on",
             "> A ragged mail may end with a long line, and the lines before it still join as their sender wrapped\r\n"
             "> them at sixty-four columns, as the link shows: https://example.com/a/very/long/path/that/goes/on"},
    // Zanfo's own output at 40, quoted again: each line is two columns too
    // wide, and the word it pushes down goes on with the next line.
    FillCase{"a block filled at 40 and quoted again", Fill(40, kAll),
             "> Covered Software, except that You may\r\n> alter any license notices to the extent\r\n"
             "> required to remedy known factual\r\n> inaccuracies, and You may not remove\r\n> them.",
             "> > Covered Software, except that You may\r\n> > alter any license notices to the\r\n"
             "> > extent required to remedy known\r\n> > factual inaccuracies, and You may not\r\n> > remove them."},
    // The sender's kinsoku ended the first line two columns short: す may
    // not be parted from 。.
    FillCase{"the next line's first unit reaches the first place it may break", Fill(16, kAll),
             "あいうえおかきくけ\r\nす。こさしすせそたち\r\nつてと。",
             "> あいうえおかきく\r\n> けす。こさしすせ\r\n> そたちつてと。"},
    // "as published" is five columns short of the width the block tells,
    // and "by" would have fitted.
    FillCase{"a sender who balances lines leaves room at their ends", Fill(100, kAll),
             "This program is free software: you can redistribute it and/or modify\r\n"
             "it under the terms of the GNU General Public License as published\r\n"
             "by the Free Software Foundation, either version 3 of the License, or\r\n"
             "(at your option) any later version.",
             "> This program is free software: you can redistribute it and/or modify it under the terms of the GNU\r\n"
             "> General Public License as published by the Free Software Foundation, either version 3 of the\r\n"
             "> License, or (at your option) any later version."}));

INSTANTIATE_TEST_SUITE_P(RaggedLines, FilledLines, testing::Values(
    FillCase{"verse", Fill(40, kAll),
             "Because I could not stop for Death -\r\nHe kindly stopped for me -\r\n"
             "The Carriage held but just Ourselves -\r\nAnd Immortality.",
             "> Because I could not stop for Death -\r\n> He kindly stopped for me -\r\n"
             "> The Carriage held but just Ourselves -\r\n> And Immortality."},
    FillCase{"names, one a line, as wide as each other", Fill(30, kAll),
             "> Smart Array 5i\r\n> Smart Array 532\r\n> Smart Array 5312\r\n> Smart Array 641",
             "> > Smart Array 5i\r\n> > Smart Array 532\r\n> > Smart Array 5312\r\n> > Smart Array 641"}));

// Filled again at its width without a quote mark, a filled text stays as it
// is: every line of a paragraph ended because the next unit did not fit.
INSTANTIATE_TEST_SUITE_P(FilledAgain, FilledLines, testing::Values(
    FillCase{"English", Fill(40, kAll, ""),
             "The quick brown fox jumps over the lazy\r\ndog and keeps running until the end of\r\n"
             "the field, where it stops to rest.",
             "The quick brown fox jumps over the lazy\r\ndog and keeps running until the end of\r\n"
             "the field, where it stops to rest."},
    FillCase{"a quoted list item", Fill(40, kAll, ""),
             "> - A list item whose text goes on for\r\n>   more than one line of the quoted\r\n>   reply.",
             "> - A list item whose text goes on for\r\n>   more than one line of the quoted\r\n>   reply."},
    FillCase{"Japanese", Fill(40, kAll, ""),
             "明日の打ち合わせは、会議室の都合で午後三\r\n時からに変わりました。資料は前日までに共\r\n"
             "有フォルダへ置いておきます。",
             "明日の打ち合わせは、会議室の都合で午後三\r\n時からに変わりました。資料は前日までに共\r\n"
             "有フォルダへ置いておきます。"},
    // The space where the line broke stayed at its end.
    FillCase{"Japanese with a word spaced apart", Fill(40, kAll, ""),
             "このユーティリティは現在のところ XFS で\r\nしか動作しない点に注意すること。詳しくは \r\nman ページを参照。",
             "このユーティリティは現在のところ XFS で\r\nしか動作しない点に注意すること。詳しくは \r\nman ページを参照。"},
    // The space kept after 一 where the line broke before Korean is no sign
    // of a byte wrap: the lines of one width after it are words' lines.
    FillCase{"a space kept before Korean, then lines of one width", Fill(7, kAll, ""),
             "丏aa一\r\n갏aaa一 \r\n갏갏aaa\r\n一ゐ aa\r\n一갏gvm\r\naaaaaaa\r\n七 1 a",
             "丏aa一\r\n갏aaa一 \r\n갏갏aaa\r\n一ゐ aa\r\n一갏gvm\r\naaaaaaa\r\n七 1 a"}));

}  // namespace
}  // namespace zanfo::test
