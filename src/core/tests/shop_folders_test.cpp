/*
 * Checks that a folder named by a setting is made with its parents, can be used at once, and is
 * refused with an error where it cannot be made.
 */
#include <QTemporaryDir>

#include "core/error.h"
#include "core/files.h"
#include "core/shop_folders.h"
#include "support/test.h"

namespace {

using testing::ThrowsMessage;

TEST(ShopFolders, AFolderThatASettingNamesIsMadeAndAnEmptyOrBlockedOneRefused) {
  const QTemporaryDir root;
  const QString below = root.filePath("exchange/orders/");
  const Folder made = madeChosenFolder(below);
  made.write("order.xml", "<order/>");
  EXPECT_EQ(readFile(root.filePath("exchange/orders/order.xml")), "<order/>");
  // Asking again for a folder that exists keeps its content.
  EXPECT_EQ(madeChosenFolder(below).read("order.xml"), "<order/>");

  EXPECT_THAT([] { madeChosenFolder(""); },
              ThrowsMessage<Error>(testing::StrEq("Das Verzeichnis  kann nicht angelegt werden.")));
  // A file stands where the parent folder would have to be.
  writeFileWhole(root.filePath("taken"), "a file");
  EXPECT_THAT([&] { madeChosenFolder(root.filePath("taken/orders")); },
              ThrowsMessage<Error>(testing::HasSubstr("kann nicht angelegt werden")));
}

}  // namespace
