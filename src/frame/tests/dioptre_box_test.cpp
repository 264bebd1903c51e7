/*
 * Checks how typed dioptres and curves are completed or refused, first in the plain functions
 * onDioptreStep and chrformat and then in boxes on a screen, where leaving the box sets off the
 * completion.
 */
#include "frame/controls/dioptre_box.h"

#include "core/settings.h"
#include "driver/window_test.h"

namespace {

using DioptreBox = EmptyWindowTest;

TEST(DioptreSteps, CompleteShorthandAndRefuseSlips) {
  // In quarters 1.2 is completed to 1.25, while 1.26 fits no step and gives none. In eighths -2.6
  // becomes -2.62, the two decimals shown of -2.625. Tenths drop the second decimal towards zero,
  // so -0.35 gives -0.30, and 6 leaves 1.33 as it is.
  const struct {
    int step;
    const char* typed;
    const char* result;
  } cases[] = {{4, "1.2", "1.25"},  {4, "-1.72", "-1.75"}, {4, "-0.2", "-0.25"},   {4, "1.5", "1.50"},
               {4, "0", "0.00"},    {4, "1.26", "none"},   {4, "1.55", "none"},    {4, "1.19", "none"},
               {8, "1.19", "1.12"}, {8, "-2.6", "-2.62"},  {8, "1.05", "1.00"},    {8, "1.4", "none"},
               {8, "1.9", "none"},  {10, "1.25", "1.20"},  {10, "-0.35", "-0.30"}, {6, "1.33", "1.33"}};
  for (const auto& c : cases) {
    const auto result = onDioptreStep(*Decimal::parse(QString(c.typed)), DioptreStep(c.step));
    EXPECT_EQ(result ? result->toString(2) : "none", c.result) << c.typed << " in steps of " << c.step;
  }
}

TEST_F(DioptreBox, CompletesCurvesTypedAsText) {
  // Digits without a comma are read as a curve with one digit before it: 885 becomes 8,85. With a
  // sign in front they stay whole, as in -885,00. Text that is no number comes back unchanged.
  const struct {
    const char* typed;
    bool plus, dioptres;
    const char* result;
  } cases[] = {{"89", false, false, "8,90"},  {"885", false, false, "8,85"}, {"8.", false, false, "8,00"},
               {",5", false, false, "0,5"},   {"-,5", false, true, "-0,50"}, {"2", true, false, "+2,00"},
               {"1,7", false, true, "1,75"},  {"abc", true, true, "abc"},    {"", true, true, ""},
               {"-,5", false, false, "-0,5"}, {"0", true, false, "0,00"},    {"-885", true, false, "-885,00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(chrformat(c.typed, 10, 10, c.plus, c.dioptres), QString(c.result).leftJustified(10)) << c.typed;
  }
}

TEST_F(DioptreBox, ShowsACompletedCurveWithoutItsFillingBlanks) {
  const Screen screen = host(ui::row(
      {ui::chrtextbox({}, FieldInfo::named("radius", FieldType::Text, 10), 10, 10, false), ui::textInput("txtNext")}));
  screen.type("txtradius", "89");
  EXPECT_EQ(screen.text("txtradius"), "8,90");
}

TEST_F(DioptreBox, RoundsOnlyWhatWasTyped) {
  oSettings.store(&Settings::DptGenau, 4);
  // -0.37 is not a quarter step. Passing through the box without typing must not alter such a
  // stored value.
  TextBox* box = ui::sphere({}, FieldInfo::named("sph", FieldType::Decimal, 6, 2))->withValue(-0.37_dec);
  const Screen screen = host(ui::row({ui::noticingRange(box, -20, 20), ui::textInput("txtNext")}));
  screen.press("txtsph", Qt::Key_Tab);
  EXPECT_EQ(screen.text("txtsph"), "-0,37");
  screen.type("txtsph", "1,7");
  EXPECT_EQ(screen.text("txtsph"), "+1,75");
  EXPECT_EQ(user.told(), "");

  screen.type("txtsph", "1,3");
  EXPECT_EQ(user.told(), "Der eingegebene Wert ist ungültig!\nDioptrien: in Schritten von 0,25");
  EXPECT_TRUE(box->value().isEmpty());
  // 25 is a valid step but outside -20 to 20. The range merely gives notice and the value stays,
  // whereas the wrong step above emptied the box.
  screen.type("txtsph", "25");
  EXPECT_THAT(user.told(), HasText("nicht im Auswahlbereich"));
  EXPECT_EQ(screen.text("txtsph"), "+25,00");
}

}  // namespace
