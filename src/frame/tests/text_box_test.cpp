/*
 * Checks that a text box's picker runs by its button and by Alt+Down alike, and that locking the
 * box stops both ways.
 */
#include <QToolButton>

#include "driver/window_test.h"
#include "frame/ui.h"

using TextBoxTest = WindowTest;

TEST_F(TextBoxTest, APickerShowsItsButtonInTheShownBoxAndIsOffWhileTheBoxIsLocked) {
  int picked = 0;
  TextBox* box = ui::textInput("txtPlz")->withPicker("Auswählen", [&] { ++picked; });
  const Screen screen = host(ui::column({ui::row({box})}));
  const QList<QToolButton*> buttons = box->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 1);
  ASSERT_TRUE(buttons[0]->isVisible());
  buttons[0]->click();
  EXPECT_EQ(picked, 1);
  screen.press("txtPlz", Qt::ALT | Qt::Key_Down);
  EXPECT_EQ(picked, 2);

  // The button is disabled, and the shortcut, which does not need the button, must be refused too:
  // the count stays 2.
  ui::setLocked(box, true);
  EXPECT_FALSE(buttons[0]->isEnabled());
  screen.press("txtPlz", Qt::ALT | Qt::Key_Down);
  EXPECT_EQ(picked, 2);
}
