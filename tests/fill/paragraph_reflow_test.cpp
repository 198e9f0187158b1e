// Paragraphs that their sender wrapped, joined before they are filled, and
// the lines that are never joined.
#include "fill/filled_lines.h"

namespace zanfo::test {
namespace {

// The line takes 64 columns and brings its own CR LF, so a case appends the next line directly;
// kJapaneseAt72 has none, and its cases add one. At a width of 30 it fills two lines of exactly 30
// columns and leaves "on" over. That remainder shows what happened to the line after it: "on until
// the end." means the two were joined, while "on" by itself means they were kept apart. At 80 the
// line fits whole, with 16 columns left, so a joined line shows by its first words moving up.
// Changing the sentence shifts the expected breaks of each case that uses it.
const std::string kWrappedAt64 = "The quick brown fox jumps over the lazy dog and keeps running on\r\n";
// A line of a Japanese paragraph wrapped at 72 columns.
const std::string kJapaneseAt72 = "明日の打ち合わせは、会議室の都合で午後三時からに変わりました。資料は前日";

// Two lines at a width that would hold them joined: the first is as wide as
// its sender's lines, so that only what the second is keeps them apart.
FillCase Apart(const char* what, const std::string& first, const std::string& second) {
  // The expected text is both lines unchanged, each after its own quote mark, so a join shows as
  // words of the second line moving up. For example, kJapaneseAt72 takes 72 columns and １．会議室の変更
  // takes 16: joined, they would make one line of 88. Each argument must fit 100 columns by
  // itself, or the fill would break it and the case would fail for a reason that has nothing to do
  // with joining. Neither may carry a line end, since the CR LF is put between them here:
  // kWrappedAt64 as the first would leave an empty line between the two.
  return {what, Fill(100, kAll), first + "\r\n" + second, "> " + first + "\r\n> " + second};
}

// A join drops the line end and the marks or hang of the second line, and the fill then writes
// them anew on each line it makes. Between words one space goes in, however many ended the first
// line; between Japanese characters none does. An indented first line followed by one at the left
// edge keeps its indentation to itself, unlike a lone indented line, which carries it on. In the
// path case the token takes 39 columns of 40, but 41 with its two spaces, so it breaks after
// "key-" at column 34. A text that ends in a line end gets one more quote mark after it.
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
    // The path fits a line after the first, not the first with its
    // indentation: there it is wider than its line, and breaks inside.
    FillCase{"a token that begins an indented first line", Fill(40, kBoth | kReflow),
             "  /usr/share/doc/fzf/examples/key-bind.sh is where the examples\r\nlive, one file for each shell.",
             ">   /usr/share/doc/fzf/examples/key-\r\n> bind.sh is where the examples live, one\r\n"
             "> file for each shell."},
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

// A line kept apart is still filled by itself, with its own marks, indentation or hang: the
// indented line carries its four spaces on to "field.". At 30 the sign of no join is a short "on"
// or "running" with room left after it. The address lines would fit together, 10 and 11 columns
// with a space making 22, yet stay as they are. Three spaces inside a line make it columns, which
// must keep their places, but the two after "and on." do not: that case does join, and marks the
// limit of the rule. With the signature, even a full line of 64 columns after "-- " takes in
// nothing.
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

// The Apart cases give the second line an opening that starts something new: a header, a number, a
// bracket, a symbol or an article heading. The FillCase entries begin almost alike but are
// sentences, and must join. 第２条 before U+3000 is a heading, before の it is not; １． before a digit
// is part of a number, and 〇月 is a blank date. Their widths are tight: 72 columns and the 28 of
// the date sentence make exactly 100, and 72 with the 8 of １．５倍 exactly 80, so の begins the next
// line. A looser rule for openings would break these, a stricter one the Apart cases.
INSTANTIATE_TEST_SUITE_P(JapaneseMail, FilledLines, testing::Values(
    Apart("headers with an ASCII colon", "件名: 来週の打ち合わせの日程と会議室の変更についてのお願いで",
          "日付: 2026年12月14日"),
    Apart("a header with a full-width colon and no blank", "件名：来週の打ち合わせの日程と会議室の変更についてのお願いで",
          "送信日時：2026年12月14日 10:00"),
    Apart("English names in Japanese mail", "差出人: 山田太郎 <yamada@example.jp> 宛先: 鈴木花子 <suzuki@example.jp>",
          "CC：佐藤一郎"),
    Apart("１．", kJapaneseAt72, "１．会議室の変更"), Apart("１）", kJapaneseAt72, "１）会議室の変更"),
    Apart("（１）", kJapaneseAt72, "（１）会議室の変更"), Apart("【…】", kJapaneseAt72, "【重要】会議室の変更"),
    Apart("★", kJapaneseAt72, "★会議室の変更"), Apart("☆", kJapaneseAt72, "☆会議室の変更"),
    Apart("◎", kJapaneseAt72, "◎会議室の変更"), Apart("▼", kJapaneseAt72, "▼会議室の変更"),
    Apart("〇", kJapaneseAt72, "〇会議室の変更"), Apart("㉑", kJapaneseAt72, "㉑会議室の変更"),
    Apart("㊿", kJapaneseAt72, "㊿会議室の変更"), Apart("一、", kJapaneseAt72, "一、会議室の変更"),
    Apart("第２条", kJapaneseAt72, "第２条　会議室の変更"),
    Apart("a table of contents", "1.1. 興味あるテキストモードのプログラムパッケージのリスト",
          "1.2. 有用な文書パッケージのリスト"),
    Apart("columns lined up with U+3000", "項目名　　値　　説明：打ち合わせの場所と時間と資料の置き場所について",
          "名前　　山田　　担当者"),
    FillCase{"an article named in a sentence is no heading", Fill(100, kAll),
             kJapaneseAt72 + "\r\n第２条の規定によります。", "> " + kJapaneseAt72 + "第２条の規定によります。"},
    FillCase{"a date left blank is no list item", Fill(100, kAll),
             kJapaneseAt72 + "\r\n〇月〇日までにお願いします。", "> " + kJapaneseAt72 + "〇月〇日までにお願いします。"},
    FillCase{"a number is no list item", Fill(80, kAll), kJapaneseAt72 + "\r\n１．５倍の広さの会議室です。",
             "> " + kJapaneseAt72 + "１．５倍\r\n> の広さの会議室です。"},
    FillCase{"a version that ends a sentence is no section", Fill(80, kAll), kWrappedAt64 + "2.6. It stops.",
             "> The quick brown fox jumps over the lazy dog and keeps running on 2.6. It stops."}));

// Code must keep its lines, while prose that only mentions code must still join, so the two kinds
// stand side by side. "export FZF_PATH=" is kept apart, but "k=1000 and K=1024" goes on as a
// sentence; "; do" marks a loop, but "run;" at the end of a line does not. The indented command
// takes exactly 76 columns up to "8", so "-v" moves down and repeats the four spaces: the line is
// filled alone, and the sentence after it stays at the left edge. In the assignment sentence
// "just" ends exactly at column 100, so one column more or less in the text moves the break.
INSTANTIATE_TEST_SUITE_P(Code, FilledLines, testing::Values(
    FillCase{"an indented command, then a sentence", Fill(76, kAll),
             "    cmake --build build/release --config Release --target zanfo --parallel 8 -v\r\nand then run it.",
             ">     cmake --build build/release --config Release --target zanfo --parallel 8\r\n>     -v\r\n"
             "> and then run it."},
    Apart("an assignment, then a shell's condition",
          "FZF_KEYBINDINGS_PATH=/usr/share/doc/fzf/examples/key-bindings.bash", "if [ -f $FZF_KEYBINDINGS_PATH ]; then"),
    Apart("an exported assignment", "The key bindings are read from the file that this variable names when", "export FZF_PATH=/usr/share"),
    Apart("a shell's keyword alone", "  source /usr/share/doc/fzf/examples/key-bindings.bash && echo done as well", "fi"),
    Apart("a block's brace", "If the file is there, the function below reads it in and sets up the keys:",
          "static int read_bindings(const char *path) {"),
    Apart("semicolons that no sentence writes", "The loop below runs the command once for every file it finds there,",
          "for f in *.txt; do wc -l \"$f\"; done"),
    Apart("a shell's expansion", "The path that the key bindings are read from is the one in the variable",
          "${FZF_PATH:-/usr/share}"),
    FillCase{"a sentence that names options is prose", Fill(100, kAll),
             "Notice that -f and -c are reversed from what you might expect; that is, -f is\r\n"
             "not the same as --force.",
             "> Notice that -f and -c are reversed from what you might expect; that is, -f is not the same as\r\n"
             "> --force."},
    FillCase{"a sentence that begins with an assignment is prose", Fill(100, kAll),
             "The sizes are given in powers of ten and of two, with the letters written as\r\n"
             "k=1000 and K=1024, just like b=bit.",
             "> The sizes are given in powers of ten and of two, with the letters written as k=1000 and K=1024, just\r\n"
             "> like b=bit."},
    FillCase{"a sentence with a semicolon is prose", Fill(80, kAll),
             "The first file holds the key bindings for the shell that most users run;\r\nthe second holds them for the others.",
             "> The first file holds the key bindings for the shell that most users run; the\r\n"
             "> second holds them for the others."}));

}  // namespace
}  // namespace zanfo::test
