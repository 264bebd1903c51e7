/*
 * Picks a size from the menu of the "Sizer" control and checks how the placed controls and their
 * fonts grow.
 */
#include "frame/resizer.h"

#include "driver/window_test.h"

namespace {

using Resizing = EmptyWindowTest;

TEST_F(Resizing, TheSizeMenuScalesPlacedControlsAndFontsButNotLines) {
  struct Drawing : Form {
    Drawing() : Form({.name = "wDrawing", .caption = "Zeichnung", .size = {800, 600}}) {
      setContent(ui::canvas({800, 600}, {{{100, 40, 200, 24}, ui::textInput("txtMass")},
                                         {{0, 80, 400, 2}, ui::named("linie", new QFrame)}}),
                 0);
    }
  };
  auto* form = new Drawing;
  form->open();
  const Screen screen(form);
  const int points = screen.control("txtMass")->font().pointSize();

  user.willChoose({"Größe 125%"});
  screen.rightClick("Sizer");
  // At 125 % the numbers 100, 40, 200, 24 become 125, 50, 250, 30.
  EXPECT_EQ(screen.control("txtMass")->geometry(), QRect(125, 50, 250, 30));
  // Position and length grow, but the thickness stays 2.
  EXPECT_EQ(screen.control("linie")->geometry(), QRect(0, 100, 500, 2));
  EXPECT_GT(screen.control("txtMass")->font().pointSize(), points);
  // The form grows to 1000 by 750; QRect's bottom right corner is the last pixel inside, hence 999
  // and 749.
  EXPECT_EQ(screen.control("Sizer")->geometry().bottomRight(), QPoint(999, 749));
}

}  // namespace
