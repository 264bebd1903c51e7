#include "formats/separated_text.h"
#include "support/test.h"

TEST(SeparatedText, ReadsQuotesLineBreaksAndEmptyValues) {
  const QList<QStringList> expected{{"a", "b;c", ""}, {"say \"hi\"", "two\r\nlines", "5\" disk"}, {"", "open"}};
  EXPECT_EQ(parseSeparated("\uFEFFa;\"b;c\";\r\n\r\n\"say \"\"hi\"\"\";\"two\r\nlines\";5\" disk\n;\"open"), expected);
  EXPECT_EQ(parseSeparated(separatedText(expected, ','), ','), expected);
}

TEST(SeparatedText, AValueCannotAddAColumnOrALine) {
  EXPECT_EQ(separatedLine({"a;b", "c\r\nd", "e"}, ';', Quoting::Never), "a b;c d;e\r\n");
  EXPECT_EQ(separatedLine({"a;b", "e"}), "\"a;b\";e\r\n");
  EXPECT_EQ(separatedLine({"a", ""}, ';', Quoting::Always), "\"a\";\"\"\r\n");
}
