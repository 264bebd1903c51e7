/*
 * Opens the desktop under different names of the combined system and checks that its two link
 * members exist only for the first two, whatever their case.
 */
#include "core/settings.h"
#include "desktop/shell/tests/desktop_test.h"

namespace desktop {
namespace {

class IcomMembers : public ShellTest {};

TEST_F(IcomMembers, TheDesktopLinksToIcomOnlyWhenTheCombinedSystemIsIt) {
  for (const auto& [system, linked] : {std::pair{"icom", true}, {"ICOMMOBILE", true}, {"", false}, {"VISU", false}}) {
    // Set before each opening, with the window closed after each case, so that no desktop carries
    // over a link.
    oSettings.KombiSystem = system;
    show();
    EXPECT_EQ(bool(desk().icom.iCom), linked) << system;
    EXPECT_EQ(bool(desk().icom.oXMLCom), linked) << system;
    screen.close();
  }
}

}  // namespace
}  // namespace desktop
