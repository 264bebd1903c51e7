/*
 * Checks that parseCatalogueList reads a small list into rows and refuses one that is nested too
 * deep.
 */
#include "suppliers/portal/rules/catalogue_files.h"

#include "support/deep_xml.h"
#include "support/test.h"

namespace suppliers {
namespace {

TEST(CatalogueFiles, AListNestedDeeperThanARealOneIsRefused) {
  const Rows<Cataloginfo> list = parseCatalogueList(R"(<catalogs><catalog companyid="7" name1="AB"/></catalogs>)");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0][Cataloginfo::name1], "AB");

  // The same root element as above, so only the depth can cause the refusal.
  const QByteArray deep = "<catalogs>" + nestedXml() + "</catalogs>";
  EXPECT_THAT(errorOf([&] { parseCatalogueList(deep); }), HasText("tiefer verschachtelt"));
}

}  // namespace
}  // namespace suppliers
