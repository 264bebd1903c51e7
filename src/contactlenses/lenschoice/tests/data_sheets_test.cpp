/*
 * Checks that a data sheet is found by its trimmed name, and only inside its folder.
 */
#include "contactlenses/lenschoice/rules/data_sheets.h"

#include "core/files.h"
#include "core/paths.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

using DataSheets = ShopTest;

TEST_F(DataSheets, AreFoundInTheirFolderOnly) {
  writeFileWhole(programPath("Pdf/Unterlagen/lentica.pdf"), "%PDF-1.4");
  // This file exists, so the refusal of "..\\..\\geheim.pdf" below comes from its place and not
  // from its absence.
  writeFileWhole(programPath("geheim.pdf"), "%PDF-1.4");
  const std::optional<Folder::Entry> sheet = dataSheet(" lentica.pdf ");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->folder.pathOf(sheet->name), programPath("Pdf/Unterlagen/lentica.pdf"));
  EXPECT_FALSE(dataSheet("..\\..\\geheim.pdf"));
  EXPECT_FALSE(dataSheet("fehlt.pdf"));
  EXPECT_FALSE(dataSheet(""));
  EXPECT_TRUE(dataSheetShownPath("fehlt.pdf").endsWith("fehlt.pdf"));
}

}  // namespace
}  // namespace contactlenses
