/*
 * Checks that the labels of a container take caption, place, tooltip and hiding from rows in the
 * database, and that a label without a row gets one. The rows must be inserted before panel() is
 * called, because ContainerInit applies them while the panel is being built.
 */
#include "frame/field_labels.h"

#include "data/tables/frame/formlabel.h"
#include "data/tables/frame/forms.h"
#include "driver/window_test.h"

namespace {

class FieldLabels : public EmptyWindowTest {
 protected:
  void addRow(const QString& label, const QString& caption, const std::vector<Assignment>& more) {
    Row<Formlabel> row{Formlabel::form.to("CONTPROBE"), Formlabel::lblname.to(label),
                       Formlabel::lblcaption.to(caption)};
    row.assign(more);
    session.insert(row);
  }
  // The container's name in upper case, CONTPROBE, is the key of the rows that addRow writes.
  static QWidget* panel() {
    QWidget* fields = ui::fields({{"im Code", ui::textInput("txtName")},
                                  {"", ui::row({ui::textInput("txtPlz"), ui::textInput("txtOrt")})},
                                  {"Telefon", ui::textInput("txtTel")->tip("mit Vorwahl")}});
    ContainerInit(*ui::named("contProbe", fields));
    return fields;
  }
};

TEST_F(FieldLabels, ComeFromTheirRowsAndMissingRowsAreAppendedOnce) {
  addRow("LBLNAME", "  Zuname", {Formlabel::sideleft.to(1), Formlabel::lbltooltip.to("laut Ausweis")});
  // A second row for the same label; the first one wins.
  addRow("LBLNAME", "doppelt", {Formlabel::sideleft.to(1)});
  addRow("LBLPLZ", "Plz", {Formlabel::sideleft.to(80)});
  addRow("LBLORT", "Ort", {Formlabel::sidetop.to(1)});
  // The first panel is built just to have its missing rows appended. The second then finds them,
  // and the counts of 1 below show that nothing was appended twice.
  delete panel();
  const Screen screen = host(panel());

  EXPECT_EQ(screen.text("LBLNAME"), "Zuname");
  EXPECT_EQ(screen.text("LBLPLZ"), "Plz");
  EXPECT_LT(screen.control("LBLORT")->y(), screen.control("txtOrt")->y());
  EXPECT_THAT(screen.texts(), HasText("Telefon"));
  EXPECT_EQ(screen.control("txtName")->toolTip(), "laut Ausweis");
  // No row was given for this box beforehand, so the tooltip set in the code stays.
  EXPECT_EQ(screen.control("txtTel")->toolTip(), "mit Vorwahl");
  screen.press("txtPlz", Qt::Key_Tab);
  EXPECT_TRUE(screen.hasFocus("txtOrt"));

  EXPECT_EQ(session.rows<Formlabel>(Formlabel::form == "CONTPROBE" && Formlabel::lblname == "LBLTEL").count(), 1);
  EXPECT_EQ(session.rows<Forms>(Forms::formname == "CONTPROBE" && Forms::definition == 10).count(), 1);
}

TEST_F(FieldLabels, MarkedOnesHideWhileTheUserWorksOutsideTheirContainer) {
  addRow("LBLNAME", "Zuname", {Formlabel::sideleft.to(1), Formlabel::hideme.to(true)});
  const Screen screen = host(ui::column({panel(), ui::textInput("txtOutside")}));
  // txtTel is the last box of the panel, so leaving it takes the focus to txtOutside. Leaving
  // txtName leads to the next box inside, and the label is shown again.
  screen.type("txtTel", "1");
  EXPECT_FALSE(screen.isVisible("LBLNAME"));
  screen.type("txtName", "Huber");
  EXPECT_TRUE(screen.isVisible("LBLNAME"));
}

}  // namespace
