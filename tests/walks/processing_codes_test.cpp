/*
 * Ticks processing options for a lens order and checks that no more than five of them arrive as
 * code letters for the right and the left lens.
 */
#include "driver/window_test.h"
#include "frame/contracts/optics.h"

namespace {

class ProcessingCodes : public WindowTest {};

TEST_F(ProcessingCodes, TheLensOrderTakesFiveCodesALensFromRuppsOptions) {
  user.inDialog("glaservorgab", [](Screen presets) { presets.click("Weiter"); });
  user.inDialog("glaeser", [&](Screen lenses) {
    user.inDialog("wRuppDaten", [](Screen options) {
      // Six boxes are ticked, one more than a lens takes, so five letters arrive and a message for
      // each side reports the surplus.
      for (const char* box : {"Check2", "Check3", "Check4", "Check5", "Check6", "Check7"}) options.tick(box);
      options.click("Werte übernehmen");
    });
    lenses.click("cmdRuppDaten");
    EXPECT_EQ(lenses.text("txtausfr"), "NDAMF");
    EXPECT_EQ(lenses.text("txtausfl"), "NDAMF") << "the left boxes followed";
    const QString told = user.told();
    EXPECT_THAT(told, HasText("Es sind rechts mehr als 5 Ausführungen gewählt"));
    EXPECT_THAT(told, HasText("Es sind links mehr als 5 Ausführungen gewählt"));
    // Cancelling must discard the unticked box, so the codes stay the same five letters.
    user.inDialog("wRuppDaten", [](Screen options) {
      options.tick("Check2", false);
      options.click("abbrechen");
    });
    lenses.click("cmdRuppDaten");
    EXPECT_EQ(lenses.text("txtausfr"), "NDAMF");
    lenses.picture("lens_order_processing_codes");
    lenses.click("abbrechen");
  });
  DoFormRetVal(windows::glaeser, {100014});
}

}  // namespace
