/*
 * Sends keys to real message boxes right after they open and checks that typing ahead neither
 * answers them nor lands in another field. TypeAhead puts a real User in place of the scripted
 * one, and whenShown() plans the keys before the box opens. The box counts as readable after a
 * short time on the test's clock; until then it must stay open, and Enter after that closes it.
 */
#include <QtWidgets>

#include "core/clock.h"
#include "driver/input_events.h"
#include "driver/window_test.h"
#include "frame/controls/text_box.h"
#include "frame/ui.h"

namespace {

/// The real message boxes, worked with keys as a person typing ahead works them.
class TypeAhead : public EmptyWindowTest {
 protected:
  TypeAhead() { replaceUser(&person); }
  // Puts the scripted user back, since `person` is a member and ends with this object.
  ~TypeAhead() override { replaceUser(&user); }

  /// A number that is refused, and a text behind it that may tell something when it is left.
  Screen form(const std::function<void()>& leavingText = [] {}) {
    number = ui::textInput("txtNummer")->validate([](const Value& typed) {
      if (typed.toText() == "999") throw Refusal("Das Hörgerät wurde nicht gefunden!");
      return typed;
    });
    text = ui::textInput("txtText")->onLeave(leavingText);
    return host(ui::column({number, text, ui::textInput("txtFarbe")}));
  }
  /// While the next message is open: `keys` right after it has appeared, then, a moment later, Enter.
  void whenShown(const std::function<void(QWidget* box)>& keys) {
    // Has to be called before the message opens. The open box runs its own event loop, in which
    // this timer fires, while the code that opened it is still waiting.
    QTimer::singleShot(0, [this, keys] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_TRUE(box);
      keys(box->focusWidget());
      Screen(box).picture("message-typed-ahead");
      // Noted before the clock moves on, so it tells whether the early keys alone closed the box.
      stillOpen = box->isVisible();
      // Moves the test's clock by 400 ms instead of waiting, after which Enter counts as an
      // answer.
      shop.clock.set(now().addMSecs(400));
      sendKey(box->focusWidget(), Qt::Key_Return);
    });
  }
  // The last argument of the press marks it as auto-repeat, as from a key held down since before
  // the box opened. The release follows because a button is clicked when Space is let go.
  static void held(QWidget* widget, Qt::Key key) {
    QKeyEvent repeated(QEvent::KeyPress, key, Qt::NoModifier, " ", true);
    QApplication::sendEvent(widget, &repeated);
    QKeyEvent released(QEvent::KeyRelease, key, Qt::NoModifier, " ");
    QApplication::sendEvent(widget, &released);
  }

  User person;
  TextBox *number = nullptr, *text = nullptr;
  bool stillOpen = false;
};

TEST_F(TypeAhead, KeysTypedOnBeforeAMessageCouldBeSeenDoNotAnswerIt) {
  const Screen window = form();
  number->setFocus();
  sendText(number, "999");
  whenShown([](QWidget* button) {
    held(button, Qt::Key_Space);
    sendText(button, " Oticon");
    sendKey(button, Qt::Key_Return);
  });
  // Tab leaves the field, 999 is refused, and the message opens and closes within this call.
  sendKey(number, Qt::Key_Tab);
  settle();
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(QApplication::activeModalWidget());
  EXPECT_TRUE(window.hasFocus("txtNummer"));
  EXPECT_EQ(window.text("txtText"), "");

  whenShown([](QWidget* button) {
    sendText(button, "n");
    sendKey(button, Qt::Key_Escape);
  });
  // Neither "n" nor Escape may answer no; the later Enter takes the default button, hence true.
  EXPECT_TRUE(confirm("Soll die Standardwarengruppe verwendet werden?"));
  EXPECT_TRUE(stillOpen);
}

TEST_F(TypeAhead, AMessageOnLeavingAFieldGivesTheFocusBackToIt) {
  int textsLeft = 0;
  const Screen window = form([&] { ++textsLeft; });
  const auto told = [] { warn("Die Farbe fehlt."); };
  // Comes on top of the counter set in form() and does not replace it, as the count of 1 below
  // shows.
  text->onLeave(told);
  text->setFocus();
  sendText(text, "Oticon");
  whenShown([](QWidget* button) { sendText(button, " Real"); });
  sendKey(text, Qt::Key_Tab);
  settle();
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(window.hasFocus("txtText"));
  EXPECT_EQ(window.text("txtFarbe"), "");
  EXPECT_EQ(textsLeft, 1) << "going back is no leaving of the next field";
}

}  // namespace
