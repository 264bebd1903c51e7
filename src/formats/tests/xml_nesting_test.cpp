/*
 * Checks on both sides of the limit that nestsTooDeep counts levels and not elements, and that it
 * answers alike for bytes and for a QString.
 */
#include "formats/xml_nesting.h"
#include "support/deep_xml.h"
#include "support/test.h"

TEST(XmlNesting, OnlyElementsDeeperThanARealFileAreTooDeep) {
  // The empty element lies one level below its parents: with deepestXml - 1 of them it is just
  // allowed, with deepestXml it is too deep.
  const auto emptyBelow = [](int depth) {
    return QByteArray("<a>").repeated(depth) + "<b/>" + QByteArray("</a>").repeated(depth);
  };
  // Many elements, but only three levels; the tags inside the comment do not count.
  const QByteArray wide = "<list>" + QByteArray("<row><a/><b>1</b><!-- <c><c> --></row>").repeated(100'000) + "</list>";
  const struct {
    QByteArray xml;
    bool tooDeep;
  } cases[] = {
      {nestedXml(deepestXml), false},
      {nestedXml(deepestXml + 1), true},
      {emptyBelow(deepestXml - 1), false},
      {emptyBelow(deepestXml), true},
      {nestedXml(), true},
      {QByteArray("<a>").repeated(1'000'000), true},  // not even closed
      {QByteArray("<a>").repeated(deepestXml) + "<", false},
      {wide, false},
      {"", false},
  };
  for (const auto& [xml, tooDeep] : cases) {
    EXPECT_EQ(nestsTooDeep(xml), tooDeep) << xml.left(60).toStdString();
    EXPECT_EQ(nestsTooDeep(QString::fromLatin1(xml)), tooDeep) << xml.left(60).toStdString();
  }
}
