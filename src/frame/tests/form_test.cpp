/*
 * Tests what windows built on Form share, using a small sample window on the branches table:
 * saving, refusing input, conflicts with other changes, questions before leaving and the handling
 * of errors. Tests act through a Screen and then read the database with branch(), so a value that
 * is merely displayed does not pass for a saved one. Changes made directly through the session
 * stand for another workstation. Two plain tests at the end check the arithmetic for font and
 * window sizes.
 */
#include "data/tables/frame/filialen.h"
#include "driver/window_test.h"
#include "frame/application.h"
#include "frame/resizer.h"
#include "frame/window_place.h"

namespace {

class SampleForm : public Form {
 public:
  // The cursor is a member and is set up before this body, since the fields, the check and the
  // condition below are all bound to it.
  SampleForm() : Form({.name = "wSample", .caption = "Probe"}), branches_(session().fileselect<Filialen>()) {
    setMainTable(branches_);
    // A check refuses by throwing Refusal, whose text the user is told, and accepts by returning
    // the amount.
    const auto notNegative = [](const Value& amount) {
      if (amount.toDecimal() < 0) throw Refusal("Nicht unter Null!");
      return amount;
    };
    // The condition on the last field reads the cursor each time it is evaluated, so the tick in
    // Outlet decides anew whether Land can be edited.
    setContent(ui::fields(
        {{"Name", ui::edit(branches_, Filialen::name1)},
         {"Wechselgeld", ui::edit(branches_, Filialen::wechslgeld)->validate(notNegative)},
         {"Outlet", ui::check(branches_, Filialen::outlet, "")},
         {"Land", ui::combo(branches_, Filialen::bl, numberedChoices({"Wien", "Tirol"}))->editableWhen([this] {
            return !branches_[Filialen::outlet];
          })}}));
    // The button "Fehler" throws a standard exception on purpose, to stand for a programming error
    // in an action.
    setbuttons({{Cmd::Save, "speichern"},
                {Cmd::Next, "vor"},
                {Cmd::New, "neu"},
                {Cmd::Lts01, "Fehler", "", [] { throw std::out_of_range("index"); }},
                {Cmd::Close, "Schließen"}});
  }

 private:
  Cursor<Filialen> branches_;
};

class FormTest : public WindowTest {
 protected:
  Screen openSample() {
    auto* form = new SampleForm;
    form->open();
    return Screen(form);
  }
  // Reads the row afresh from the database. The number must exist, as the result is dereferenced
  // without a check.
  Row<Filialen> branch(int number) { return *session.find<Filialen>(Filialen::fil_nr == number); }
};

}  // namespace

TEST_F(FormTest, SavesWhatIsStillBeingTyped) {
  const Screen form = openSample();
  form.choose("bl", "Tirol");
  // The focus is still in the box when the shortcut comes, so saving has to take over the pending
  // text itself.
  form.typeOnly("name1", "Größl & Söhne");
  form.press(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(branch(1)[Filialen::name1], "Größl & Söhne");
  // Choices are numbered from 1, which makes Tirol 2.
  EXPECT_EQ(branch(1)[Filialen::bl], 2);
}

// Another workstation changed what is typed here meanwhile: the user reads it by the captions, never the columns.
TEST_F(FormTest, AConflictNamesTheFieldsByTheirCaptions) {
  const Screen form = openSample();
  form.typeOnly("name1", "Größl & Söhne");
  form.typeOnly("wechslgeld", "250");
  // Written after the window has read the row and past the window, so that its save meets values
  // it does not know.
  session.rows<Filialen>(Filialen::fil_nr == 1)
      .update({Filialen::name1.to("Huber"), Filialen::wechslgeld.to(Decimal(350))});
  form.press(Qt::CTRL | Qt::Key_S);
  const QString told = user.told();
  EXPECT_THAT(told, testing::AllOf(HasText("inzwischen an anderer Stelle geändert"), HasText("Name, Wechselgeld")));
  for (const char* name : {"filialen", "name1", "wechslgeld"}) EXPECT_FALSE(told.contains(name)) << name;
}

TEST_F(FormTest, AnAmountIsShownGroupedAndEditedPlain) {
  session.rows<Filialen>(Filialen::fil_nr == 1).update({Filialen::wechslgeld.to(8000)});
  const Screen form = openSample();
  EXPECT_EQ(form.text("wechslgeld"), "8.000,00");
  form.press("wechslgeld", Qt::Key_End);
  // The box drops the grouping point once the cursor is in it. Three Backspaces then take away
  // ",00" and leave 8000, which is grouped again on leaving; with the point still there, editing
  // could break the number.
  EXPECT_EQ(form.text("wechslgeld"), "8000,00");
  for (int key = 0; key < 3; ++key) form.press(Qt::Key_Backspace);
  form.press(Qt::Key_Tab);
  EXPECT_EQ(form.text("wechslgeld"), "8.000,00");
  form.press(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(branch(1)[Filialen::wechslgeld], 8000);
}

TEST_F(FormTest, RefusedInputHoldsTheCursorAndTheCommands) {
  const Screen form = openSample();
  // Three different refusals: text that cannot be parsed, the check of the window itself, and a
  // number that the column cannot hold.
  const std::pair<QString, QString> cases[] = {
      {"abc", "keine gültige Zahl"}, {"-1", "Nicht unter Null!"}, {"99999999999", "zu groß"}};
  for (const auto& [typed, message] : cases) {
    form.type("wechslgeld", typed);
    EXPECT_THAT(user.told(), HasText(message));
    EXPECT_TRUE(form.hasFocus("wechslgeld"));
    // The wrong text stays in place so that the user can correct it.
    EXPECT_EQ(form.text("wechslgeld"), typed);
  }
  // A command would first have to take over the refused value, so even closing is held up until
  // the input is corrected.
  form.click("Schließen");
  EXPECT_TRUE(form.isOpen());
  // A decimal point is accepted and shown as a comma. Return then moves on to the next field,
  // which shows that the cursor is free again.
  form.type("wechslgeld", "12.5", Qt::Key_Return);
  EXPECT_EQ(form.text("wechslgeld"), "12,50");
  EXPECT_TRUE(form.hasFocus("outlet"));
}

TEST_F(FormTest, ATextWithAZeroCharacterIsRefusedWhereItIsPasted) {
  const Screen form = openSample();
  const QString stored = branch(1)[Filialen::name1];
  // The zero character sits in the middle, where cutting the text short at it would lose the rest
  // unnoticed.
  QGuiApplication::clipboard()->setText(QString("Größl") + QChar(0) + " & Söhne");
  form.press("name1", QKeySequence::SelectAll);
  form.press(QKeySequence::Paste);
  form.press(Qt::Key_Tab);
  EXPECT_THAT(user.told(), HasText("Nullzeichen"));
  EXPECT_TRUE(form.hasFocus("name1"));
  form.press(Qt::CTRL | Qt::Key_S);
  // The refused text must not reach the database through the shortcut either.
  EXPECT_EQ(branch(1)[Filialen::name1], stored);
}

TEST_F(FormTest, DeclaredStateFollowsEveryAction) {
  const Screen form = openSample();
  form.tick("outlet", true);
  EXPECT_FALSE(form.isEditable("bl"));
  // Unticking has to unlock the field again, so both directions of the condition are checked.
  form.tick("outlet", false);
  EXPECT_TRUE(form.isEditable("bl"));
}

TEST_F(FormTest, AsksBeforeChangesAreLeft) {
  const Screen form = openSample();
  form.type("name1", "Neu");
  user.willAnswer("Abbrechen");
  form.click("vor");
  // "Abbrechen" gives up the move and keeps the typed text, while "Ja" saves it first.
  EXPECT_EQ(form.text("name1"), "Neu");
  user.willAnswer("Ja");
  form.click("vor");
  EXPECT_EQ(branch(1)[Filialen::name1], "Neu");
  form.click("vor");
  EXPECT_EQ(form.text("name1"), branch(2)[Filialen::name1]);

  form.click("neu");
  form.press(Qt::Key_Escape);
  EXPECT_FALSE(form.isOpen());
  // A new record left with Escape must not leave a third row behind.
  EXPECT_EQ(session.rows<Filialen>().count(), 2);
}

TEST_F(FormTest, AFailedSaveKeepsTheWindowAndItsInput) {
  const Screen form = openSample();
  form.type("name1", "Meiner");
  // Changes the same field behind the window's back, so the save that "Ja" starts on closing must
  // fail. Closing anyway would lose what the user typed.
  session.rows<Filialen>(Filialen::fil_nr == 1).update({Filialen::name1.to("Deiner")});
  user.willAnswer("Ja");
  form.close();
  EXPECT_TRUE(form.isOpen());
  EXPECT_EQ(form.text("name1"), "Meiner");
}

TEST_F(FormTest, AnUnexpectedErrorEndsOnlyTheAction) {
  const Screen form = openSample();
  form.click("Fehler");
  EXPECT_THAT(user.told(), HasText("Programmfehler"));
  // Empty lines are skipped, so the count of 15 covers only the written lines of the one error.
  const QStringList block = takeErrorLog().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(block.size(), 15);
  EXPECT_EQ(block[3], "Fehlermeldung           : index");
  EXPECT_TRUE(form.isOpen());
}

TEST_F(FormTest, ADatabaseFailureIsShownInGermanAndLoggedWithTheEnginesOwnWords) {
  // The first text is for the user, the second comes from the database engine and appears, in
  // brackets, in the log alone.
  guarded([] { throw DataError("Es wurde nichts gespeichert.", "ERROR: deadlock detected"); });
  EXPECT_EQ(user.told(), "Es wurde nichts gespeichert.");
  EXPECT_THAT(takeErrorLog(), HasText("Es wurde nichts gespeichert. (ERROR: deadlock detected)"));
}

TEST_F(FormTest, AnUnknownWindowIsReported) {
  EXPECT_EQ(DoForm("gibtsnicht.win"), nullptr);
  EXPECT_EQ(user.told(), NOMODULE_LOC);
}

TEST_F(FormTest, NobodyIsAskedInsideATransaction) {
  const Transaction transaction{session};
  // A message waits for the user, and the transaction would stay open for as long as that takes.
  // The call is therefore refused as a programming error.
  EXPECT_THROW(inform("zu früh"), std::logic_error);
}

TEST(Resizer, FontsShrinkMoreSlowlyThanTheWindow) {
  EXPECT_DOUBLE_EQ(fontFactor({1000, 800}, {1250, 1000}), 1.25);
  // Shrinking to 0.8 of the size takes the fonts down to 0.85, whereas growing by a quarter above
  // is followed in full.
  EXPECT_DOUBLE_EQ(fontFactor({1000, 800}, {800, 640}), 0.85);
  EXPECT_EQ(scaledFontSize(9, {400, 300}, {790, 700}), 9);
}

TEST(WindowPlace, AWindowOpensWithinTheScreenUnlessItsContentNeedsMore) {
  const QSize room{1366, 728};
  // The title bar takes 32 of the 728 pixels, which leaves 696 for the content. The smallest size
  // outranks that limit: a content that needs 710 opens at 710.
  const struct {
    QSize design, smallest, opens;
  } cases[] = {
      {{1240, 690}, {800, 500}, {1240, 690}},  // fits as designed
      {{1240, 760}, {800, 500}, {1240, 696}},  // with its title bar as high as the room beside the task bar
      {{1600, 900}, {800, 500}, {1366, 696}},  // too wide and too high
      {{1240, 760}, {900, 710}, {1240, 710}},  // content that needs more than the room keeps its size
      {{600, 400}, {800, 500}, {800, 500}},  // a design smaller than its content
  };
  for (const auto& [design, smallest, opens] : cases) {
    EXPECT_EQ(openingSize(design, smallest, room), opens) << design.width() << " x " << design.height();
  }
}
