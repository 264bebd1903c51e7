#include "contactlenses/lenschoice/rules/data_sheets.h"

#include "core/files.h"
#include "core/paths.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

using DataSheets = ShopTest;

TEST_F(DataSheets, AreFoundInTheirFolderOnly) {
  writeFileWhole(programPath("Pdf/Unterlagen/lentica.pdf"), "%PDF-1.4");
  writeFileWhole(programPath("geheim.pdf"), "%PDF-1.4");
  EXPECT_EQ(dataSheetPath(" lentica.pdf "), programPath("Pdf/Unterlagen/lentica.pdf"));
  EXPECT_EQ(dataSheetPath("..\\..\\geheim.pdf"), "");
  EXPECT_EQ(dataSheetPath("fehlt.pdf"), "");
  EXPECT_EQ(dataSheetPath(""), "");
  EXPECT_TRUE(dataSheetShownPath("fehlt.pdf").endsWith("fehlt.pdf"));
}

}  // namespace
}  // namespace contactlenses
