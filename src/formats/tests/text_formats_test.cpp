/*
 * Checks the text formats in which values leave and enter the program: separated lines, DOS code
 * pages, fixed-width records and outgoing text. What they share is that a value must not break the
 * structure around it, so separators, line breaks and controls are quoted, released, blanked or
 * removed, depending on the format. Letters that a code page lacks become their closest ones or a
 * blank, and UnwrittenTexts collects the texts that lost a letter on the way.
 */
#include "core/error.h"
#include "core/files.h"
#include "core/text.h"
#include "core/unwritten_texts.h"
#include "formats/code_pages.h"
#include "formats/fixed_width.h"
#include "formats/outgoing_text.h"
#include "formats/separated_text.h"
#include "support/independent_readers.h"
#include "support/test.h"

TEST(SeparatedText, ReadsQuotesLineBreaksAndEmptyValues) {
  const QList<QStringList> expected{{"a", "b;c", ""}, {"say \"hi\"", "two\r\nlines", "5\" disk"}, {"", "open"}};
  // The byte order mark and the blank line give nothing, a lone \n ends a record as \r\n does, and
  // a quote inside an unquoted value (5" disk) is an ordinary character. The last quote is never
  // closed; its value runs to the end of the input.
  EXPECT_EQ(parseSeparated("\uFEFFa;\"b;c\";\r\n\r\n\"say \"\"hi\"\"\";\"two\r\nlines\";5\" disk\n;\"open"), expected);
  EXPECT_EQ(parseSeparated(separatedText(expected, ','), ','), expected);
}

TEST(SeparatedText, ARecordOfOneEmptyValueSurvivesWritingAndReading) {
  // Written bare, a record of one empty value would be a blank line, which the reader skips. So
  // the writer has to quote it even under WhereNeeded.
  const QList<QStringList> records{{"a", "b"}, {""}, {"c"}, {""}};
  for (const Quoting quoting : {Quoting::WhereNeeded, Quoting::Always}) {
    EXPECT_EQ(parseSeparated(separatedText(records, ';', quoting)), records);
  }
}

TEST(SeparatedText, AValueCannotAddAColumnOrALine) {
  // Without quotes the separator turns into a blank. The pair \r\n counts as one break and gives
  // one blank, while \x1d and \t give one each.
  EXPECT_EQ(separatedLine({"a;b", "c\r\nd", "e\x1d\tf\rg"}, ';', Quoting::Never), "a b;c d;e  f g\r\n");
  EXPECT_EQ(separatedLine({"a;b", "e"}), "\"a;b\";e\r\n");
  EXPECT_EQ(separatedLine({"a", ""}, ';', Quoting::Always), "\"a\";\"\"\r\n");
}

TEST(CodePages, AgreeWithAnIndependentTable) {
  QByteArray bytes;
  for (int byte = 32; byte < 256; ++byte) bytes += char(byte);
  for (const auto& [page, name] : {std::pair{CodePage::Dos850, "cp850"}, {CodePage::Dos437, "cp437"}}) {
    const QString text = decodeText(bytes, page);
    EXPECT_EQ(runPython("import sys; print(sys.argv[1].encode(sys.argv[2]).hex())", {text, name}), bytes.toHex());
    // Neither page has the euro sign, so it becomes a single blank.
    EXPECT_EQ(encodeText(text + "€", page), bytes + ' ');
  }
  EXPECT_EQ(encodeText("Mu\u0308ller Michał 😀", CodePage::Dos850), "M\x81ller Michal  ");
}

TEST(FixedWidth, NoValueShiftsItsNeighbours) {
  // The text is cut to seven columns, with its line break as a blank: "Mü ller". The number is set
  // to the right of its six: " -1.25".
  const FixedRecord record = FixedRecord().text("Mü\nller-Lang", 7).number(-1.25_dec, 6, 2).blanks(1);
  EXPECT_EQ(record.line(), "Mü ller -1.25 \r\n");
  // A text may be cut, but a number that lost a digit would be another number. 1000 does not fit
  // into three columns and is refused.
  EXPECT_THROW(FixedRecord().number(1000, 3), Refusal);

  EXPECT_EQ(splitFixed(record.toString(), {7, 6, 5}), QStringList({"Mü ller", " -1.25", ""}));
  // A line that ends early gives empty fields, so the result has as many fields as there are
  // widths.
  EXPECT_EQ(splitFixed(u"kurz", {7, 6, 5}), QStringList({"kurz", "", ""}));
}

TEST(OutgoingText, EncodesFirstThenClearsControlsThenReleases) {
  const OutgoingFormat plain{};
  const OutgoingFormat interchange{.reserved = "+:'?", .release = '?'};
  const OutgoingFormat unquoted{.reserved = ";"};
  const OutgoingFormat freeText{.removed = "\r\n"};
  const OutgoingFormat dos{.page = CodePage::Dos850};
  struct Case {
    QString text;
    OutgoingFormat format;
    QString written;
  };
  // The order shows in the full-width signs: ＋ and ； become blanks and never turn into a live + or
  // ; behind the release step. Reserved characters get the release character in front, or become a
  // blank where the format has none. In freeText the pair \r\n is removed as a whole, but a lone
  // \r or \n still leaves a blank, so "a\r\nb\nc\rd" gives "ab c d".
  for (const Case& c : std::vector<Case>{{"Kowalski Michał", plain, "Kowalski Michal"},
                                         {"Kowalski Michał", interchange, "Kowalski Michal"},
                                         {"Łódź Dvořák Đorđe İnce", plain, "Lódz Dvorák Dorde Ince"},
                                         {"Müßig €", plain, "Müßig €"},
                                         {"Müßig €", dos, "Müßig  "},
                                         {"a😀b", plain, "a b"},
                                         {"a\r\nb\tc\x7F", plain, "a  b c "},
                                         {"a+b:c'd?e", interchange, "a?+b?:c?'d??e"},
                                         {"ł?＋", interchange, "l?? "},
                                         {"a;b\nc", unquoted, "a b c"},
                                         {"a\r\nb\nc\rd", freeText, "ab c d"},
                                         {"\"x\"", {.reserved = "\"", .release = '"'}, "\"\"x\"\""},
                                         {"Rene\u0301 Mu\u0308ller", plain, "René Müller"},
                                         {"Rene\u0301 Mu\u0308ller", dos, "René Müller"},
                                         {"q\u0303 ；", unquoted, "q  "},
                                         {"GROẞ STRAẞE", plain, "GROß STRAßE"},
                                         {"GROẞ", dos, "GROß"}})
    EXPECT_EQ(outgoingText(c.text, c.format), c.written) << c.text;

  EXPECT_EQ(outgoingBytes("Mü😀ł", plain), QByteArray("M\xFC l"));
  // The predicate says which characters the target can hold. With ASCII alone ẞ falls back to SS,
  // while the pages above have ß and take that.
  EXPECT_EQ(closestLetters(U'ẞ', [](char32_t code) { return code < 0x80; }), "SS");
  EXPECT_EQ(outgoingBytes("Mü😀ł", dos), QByteArray("M\x81 l"));
  // The emoji is two UTF-16 units but fills one column. Counted as two, it would shorten the
  // padding and move the X.
  EXPECT_EQ(FixedRecord().text("a😀b\tc", 6).text("X", 1).toString(), "a b c X");
}

TEST(OutgoingText, AFormulaStaysATextOnlyForASpreadsheet) {
  const OutgoingFormat opened{.reserved = ";", .formulas = Formulas::AsText};
  struct Case {
    QString text, written;
  };
  // The apostrophe goes before texts that start with =, +, - or @, unless the whole text is a
  // number: "+1.25" stays, the phone number does not. The tab has become a blank before the first
  // character is judged, so "\t=2+5" needs no apostrophe.
  for (const Case& c : std::vector<Case>{{"=2+5", "'=2+5"},
                                         {"+43 664 1234", "'+43 664 1234"},
                                         {"-Rabatt", "'-Rabatt"},
                                         {"@SUM(A1)", "'@SUM(A1)"},
                                         {"=A1;B1", "'=A1 B1"},
                                         {"\t=2+5", " =2+5"},
                                         {"-12,50", "-12,50"},
                                         {"+1.25", "+1.25"},
                                         {"Huber=Maier", "Huber=Maier"},
                                         {"", ""}}) {
    EXPECT_EQ(outgoingText(c.text, opened), c.written) << c.text;
    EXPECT_EQ(outgoingText(c.text, {}), QString(c.text).replace('\t', ' ')) << "an import keeps " << c.text;
  }
}

TEST(OutgoingText, ATextThatLosesALetterIsNamedToTheActionThatWroteIt) {
  const UnwrittenTexts action;
  for (const QString& name : {QString("Huber Müller"), QString("Michał"), QString("Rene\u0301")}) {
    outgoingText(name, {});
    encodeText(name, CodePage::Dos437);
  }
  EXPECT_TRUE(action.texts().isEmpty()) << "a letter written as its closest one is no loss";
  {
    // While trial lives, losses go to it and not to action, so "محمد" alone is missing from the
    // list below.
    const UnwrittenTexts trial(UnwrittenTexts::Kept::Elsewhere);
    toWindows1252(u"محمد");
  }
  outgoingText("محمد العلي", {});
  encodeText("Anna 😀 Berg", CodePage::Dos850);
  toWindows1252(u"李 小龍");
  outgoingText("محمد العلي", {.page = CodePage::Dos850});
  // Texts are listed whole, in the order of their first loss. The first one is lost twice, in two
  // code pages, but named once.
  EXPECT_EQ(action.texts(), (QStringList{"محمد العلي", "Anna 😀 Berg", "李 小龍"}));
  EXPECT_THAT(action.message(), testing::AllOf(HasText("nicht aufnehmen"), HasText("\nAnna 😀 Berg\n")));
}
