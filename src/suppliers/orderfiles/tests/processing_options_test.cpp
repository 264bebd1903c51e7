/*
 * Checks the conversion between code strings and ticks on its own, then drives the window
 * wRuppDaten as a user would. The steps handed to user.inDialog act on the dialog that
 * DoFormRetVal opens afterwards with the right and left codes, and its return value shows what the
 * window answered.
 */
#include "suppliers/orderfiles/rules/processing_options.h"
#include "driver/window_test.h"
#include "frame/contracts/suppliers.h"

namespace suppliers {
namespace {

TEST(ProcessingOptions, CodesComeInTheOptionsOrderOnceEachWithoutStrangers) {
  // The blanks and the X match no option, and the second D sets a tick that is already set.
  EXPECT_EQ(codesOf(ticksOf(" ADNXD ")), "NDA");
  EXPECT_EQ(codesOf(ticksOf("C=.")), ".=C");
  EXPECT_EQ(codesOf(ticksOf("")), "");
}

class ProcessingOptionsWindowTest : public WindowTest {};

TEST_F(ProcessingOptionsWindowTest, MirrorsWhileCoupledAndSendsFiveCodesALens) {
  user.inDialog("wRuppDaten", [&](Screen window) {
    EXPECT_TRUE(window.isChecked("Check2"));
    EXPECT_FALSE(window.isChecked("Check17"));
    window.tick("Check3", false);
    EXPECT_FALSE(window.isChecked("Check18"));
    window.tick("Check1", false);
    // Check21 is option 4 of the left lens and Check6 its twin on the right; Check1, now off, was
    // what let left clicks through.
    window.tick("Check21");
    EXPECT_FALSE(window.isChecked("Check6")) << "the right lens takes nothing while it is unticked above";
    window.click("cmdTogether");
    window.tick("Check3");
    EXPECT_FALSE(window.isChecked("Check18")) << "apart";
    // Right options 0 to 5 are now ticked, six codes of which the last is cut off. The left lens
    // has just Check21, hence F and no warning.
    for (const char* box : {"Check5", "Check6", "Check7"}) window.tick(box);
    window.click("Werte übernehmen");
  });
  const auto codes = DoFormRetVal(windows::wRuppDaten, {"NDAX", ""});
  ASSERT_TRUE(codes);
  EXPECT_EQ(codes->right, "NDAMF");
  EXPECT_EQ(codes->left, "F");
  EXPECT_THAT(user.told(), HasText("Es sind rechts mehr als 5 Ausführungen gewählt"));
  EXPECT_THAT(user.told(), testing::Not(HasText("links mehr")));
}

TEST_F(ProcessingOptionsWindowTest, CancelAnswersNothing) {
  user.inDialog("wRuppDaten", [&](Screen window) {
    window.tick("Check9");
    window.click("abbrechen");
  });
  EXPECT_FALSE(DoFormRetVal(windows::wRuppDaten, {"N", "N"}));
}

}  // namespace
}  // namespace suppliers
