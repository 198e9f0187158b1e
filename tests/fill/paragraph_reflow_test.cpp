// Paragraphs that their sender wrapped, joined before they are filled, and
// the lines that are never joined.
#include "fill/filled_lines.h"

namespace zanfo::test {
namespace {

const std::string kWrappedAt64 = "The quick brown fox jumps over the lazy dog and keeps running on\r\n";

INSTANTIATE_TEST_SUITE_P(Joined, FilledLines, testing::Values(
    FillCase{"a paragraph its sender wrapped is filled anew", Fill(30, kAll),
             "> The quick brown fox jumps over the lazy dog and keeps running\r\n"
             "> until the end of the field, where it stops.",
             "> > The quick brown fox jumps\r\n> > over the lazy dog and keeps\r\n"
             "> > running until the end of the\r\n> > field, where it stops."},
    FillCase{"the reflow alone fills by clusters", Fill(30, kReflow), kWrappedAt64 + "until the end.",
             "> The quick brown fox jumps over\r\n> the lazy dog and keeps running\r\n> on until the end."},
    FillCase{"Japanese joins without a space", Fill(20, kAll),
             "この文章は送信者のメールソフトで折り返されています。引用する\r\n"
             "ときは段落をつなげてから折り返し直すと読みやすくなります。",
             "> この文章は送信者の\r\n> メールソフトで折り返\r\n> されています。引用す\r\n"
             "> るときは段落をつなげ\r\n> てから折り返し直すと\r\n> 読みやすくなります。"},
    // ほ fitted its line, but nothing may break before 。: the two move on
    // together.
    FillCase{"where the lines meet without a place to break", Fill(10, kBoth | kReflow),
             "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ\r\n。まみむめも",
             "> あいうえお\r\n> かきくけこ\r\n> さしすせそ\r\n> たちつてと\r\n> なにぬねの\r\n> はひふへ\r\n"
             "> ほ。まみむ\r\n> めも"},
    FillCase{"there, with hanging punctuation", Fill(10, kAll),
             "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ\r\n。まみむめも",
             "> あいうえお\r\n> かきくけこ\r\n> さしすせそ\r\n> たちつてと\r\n> なにぬねの\r\n> はひふへほ。\r\n"
             "> まみむめも"},
    FillCase{"a first line indented alone", Fill(40, kBoth | kReflow),
             "    The first line of this paragraph is indented, as some writers do, and\r\n"
             "the lines after it begin at the left edge as the sender wrapped them.",
             ">     The first line of this paragraph is\r\n> indented, as some writers do, and the\r\n"
             "> lines after it begin at the left edge as\r\n> the sender wrapped them."},
    FillCase{"a first line indented with U+3000", Fill(40, kBoth | kReflow),
             "　全角空白で字下げした段落は、送信者が折り返した行をつなげてから折り返し直し\r\n"
             "ます。二行目からは字下げしません。",
             "> 　全角空白で字下げした段落は、送信者が折\r\n> り返した行をつなげてから折り返し直しま\r\n"
             "> す。二行目からは字下げしません。"},
    FillCase{"spaces where the lines meet become one", Fill(30, kAll),
             "The quick brown fox jumps over the lazy dog and it keeps running   \r\nuntil the end of the field.",
             "> The quick brown fox jumps over\r\n> the lazy dog and it keeps\r\n"
             "> running until the end of the\r\n> field."},
    FillCase{"a list item goes on at its hang", Fill(30, kAll),
             "> - The quick brown fox jumps over the lazy dog and it runs on\r\n>   until the end of the field.",
             "> > - The quick brown fox jumps\r\n> >   over the lazy dog and it\r\n"
             "> >   runs on until the end of\r\n> >   the field."},
    // A join puts in a space that was never read: the line after is filled
    // all the same.
    FillCase{"a line after a join", Fill(30, kAll), kWrappedAt64 + "until the end.\r\nA new line that needs breaking at thirty.",
             "> The quick brown fox jumps over\r\n> the lazy dog and keeps running\r\n> on until the end.\r\n"
             "> A new line that needs breaking\r\n> at thirty."},
    // A CR LF line's breaks are CR LF, and the LF line's end stays LF.
    FillCase{"a break takes the line end of the line it breaks", Fill(30, kAll, "> ", kLinux),
             "The quick brown fox jumps over the lazy dog and keeps running on\r\nand on.\nThat is all.\r\n",
             "> The quick brown fox jumps over\r\n> the lazy dog and keeps running\r\n> on and on.\n> That is all.\r\n> "}));

INSTANTIATE_TEST_SUITE_P(Apart, FilledLines, testing::Values(
    FillCase{"a blank line ends the paragraph", Fill(30, kAll),
             "> The quick brown fox jumps over the lazy dog and keeps running\r\n> until the end.\r\n>\r\n"
             "> A new paragraph.",
             "> > The quick brown fox jumps\r\n> > over the lazy dog and keeps\r\n> > running until the end.\r\n> >\r\n"
             "> > A new paragraph."},
    FillCase{"new marks end the paragraph", Fill(30, kAll),
             "> The quick brown fox jumps over the lazy dog and keeps running\r\n> > until the end of the field.",
             "> > The quick brown fox jumps\r\n> > over the lazy dog and keeps\r\n> > running\r\n"
             "> > > until the end of the\r\n> > > field."},
    FillCase{"a list item begins a paragraph", Fill(30, kAll),
             "> The quick brown fox jumps over the lazy dog and keeps running\r\n> - until the end of the field.",
             "> > The quick brown fox jumps\r\n> > over the lazy dog and keeps\r\n> > running\r\n"
             "> > - until the end of the\r\n> >   field."},
    FillCase{"an indented line begins a block", Fill(30, kAll),
             "> The quick brown fox jumps over the lazy dog and keeps running\r\n>     until the end of the field.",
             "> > The quick brown fox jumps\r\n> > over the lazy dog and keeps\r\n> > running\r\n"
             "> >     until the end of the\r\n> >     field."},
    FillCase{"short lines stay as they are", Fill(30, kAll), "John Smith\r\n123 Main St\r\nSpringfield",
             "> John Smith\r\n> 123 Main St\r\n> Springfield"},
    FillCase{"a line with a tab", Fill(30, kAll), kWrappedAt64 + "and\ton",
             "> The quick brown fox jumps over\r\n> the lazy dog and keeps running\r\n> on\r\n> and\ton"},
    FillCase{"a line with a rule", Fill(30, kAll), kWrappedAt64 + "see === here",
             "> The quick brown fox jumps over\r\n> the lazy dog and keeps running\r\n> on\r\n> see === here"},
    FillCase{"a line with box drawing", Fill(30, kAll), kWrappedAt64 + "│ box │",
             "> The quick brown fox jumps over\r\n> the lazy dog and keeps running\r\n> on\r\n> │ box │"},
    FillCase{"table rows", Fill(80, kAll),
             "| The quick brown fox jumps over the lazy dog and keeps running on |\r\n| and | on |",
             "> | The quick brown fox jumps over the lazy dog and keeps running on |\r\n> | and | on |"},
    FillCase{"columns lined up with spaces", Fill(80, kAll),
             kWrappedAt64 + "-rw-r--r-- 1 root root   4096 Oct 11 00:28 /usr/src",
             "> " + kWrappedAt64 + "> -rw-r--r-- 1 root root   4096 Oct 11 00:28 /usr/src"},
    FillCase{"a shell's prompt", Fill(80, kAll), kWrappedAt64 + "$ ls -l /usr/src",
             "> " + kWrappedAt64 + "> $ ls -l /usr/src"},
    FillCase{"two spaces after a sentence are prose", Fill(80, kAll),
             kWrappedAt64 + "and on.  It stops.",
             "> The quick brown fox jumps over the lazy dog and keeps running on and on.  It\r\n> stops."},
    FillCase{"a header at the top", Fill(30, kAll),
             "Subject: The quick brown fox jumps over the lazy dog and runs on\r\nand on.",
             "> Subject: The quick brown fox\r\n> jumps over the lazy dog and\r\n> runs on\r\n> and on."},
    FillCase{"a signature and what follows it", Fill(30, kAll), "-- \r\n" + kWrappedAt64 + "and on.",
             "> -- \r\n> The quick brown fox jumps over\r\n> the lazy dog and keeps running\r\n> on\r\n> and on."}));

}  // namespace
}  // namespace zanfo::test
