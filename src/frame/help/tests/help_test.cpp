/*
 * Drives the help window as a user would, addressing boxes and buttons by name, and checks the
 * result in the window, in the table and in the link that is opened. What is to happen inside the
 * dialog is handed to user.inDialog before the click or the DoForm that opens it. Two tests come
 * in through a button of the presets window; the third opens the help directly with gcLastObjekt
 * set beforehand.
 */
#include "data/installation/open_shop.h"
#include "data/tables/frame/helpdata.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/help/help_context.h"
#include "platform/opener.h"

namespace {

using Help = EmptyWindowTest;

TEST_F(Help, OpensOnTheCallersAreaAndKeepsNotesWithTheirTopic) {
  const Screen presets = open(windows::feldvorgaben);
  user.inDialog("help", [](Screen help) {
    EXPECT_THAT(help.text("edtinfo"), HasText("Auswahllisten"));
    help.type("edteiginfo", "Anreden pflegt Anna.");
    help.choose("comboTbez", "Textbausteine");
    EXPECT_EQ(help.text("edteiginfo"), "");
    help.click("zurück");
  });
  presets.click("cmdHilfe");
  user.inDialog("help", [](Screen help) {
    EXPECT_EQ(help.text("edteiginfo"), "Anreden pflegt Anna.");
    help.close();
  });
  presets.click("cmdHilfe");
}

TEST_F(Help, ANoteThatAnotherWorkstationChangedMeanwhileIsShownAsItStoredIt) {
  const Screen presets = open(windows::feldvorgaben);
  user.inDialog("help", [this](Screen help) {
    {
      // A second connection changes the note in all rows while the help is already open with the
      // older text.
      const auto otherWorkstation = openShopDatabase();
      Session(*otherWorkstation).rows<Helpdata>().update({Helpdata::eiginfo.to("Anreden pflegt Berta.")});
    }
    help.type("edteiginfo", "Anreden pflegt Anna.");
    // This click must not close the window: the stored text is read from it afterwards, and a
    // second click ends the dialog.
    help.click("zurück");
    EXPECT_THAT(user.told(), HasText("inzwischen an anderer Stelle geändert"));
    EXPECT_EQ(help.text("edteiginfo"), "Anreden pflegt Berta.");
    help.click("zurück");
  });
  presets.click("cmdHilfe");
  EXPECT_FALSE(session.rows<Helpdata>(Helpdata::eiginfo == "Anreden pflegt Anna.").exists());
}

TEST_F(Help, PreselectsTheContextOnceAndOpensItsPage) {
  session.rows<Helpdata>(Helpdata::title == "linsenauftrag").update({Helpdata::kontext.to("https://example.org/cl")});
  const RecordingOpener opener;
  gcLastObjekt = "linsenauftrag";
  user.inDialog("help", [](Screen help) {
    help.click("cmdWebHilfe");
    help.close();
  });
  DoForm(windows::help, {"wHauptForm"});
  EXPECT_EQ(opener.opened, QStringList{"https://example.org/cl"});
  // The preset name is used up by one opening.
  EXPECT_EQ(gcLastObjekt, "main");
}

}  // namespace
