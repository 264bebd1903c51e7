/*
 * Checks how the theme colours and styles controls depending on where they are placed, and how
 * icons are found and exchanged. The tests build controls with the ui helpers, host them and then
 * read palettes, visibility or rendered pixels. Several depend on the order of building and
 * hosting, because a control gets its look and its visibility when it is placed.
 */
#include "frame/theme.h"
#include "core/files.h"
#include "core/paths.h"
#include "driver/window_test.h"
#include "frame/ui.h"

namespace {

using Theme = WindowTest;

// Works for labels and check boxes; the tool buttons below are asked for ButtonText instead.
QColor textColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

}  // namespace

TEST_F(Theme, TextInADarkPanelIsLightAndTakesItsOwnColourAgainOutsideIt) {
  Label* onDark = ui::label("Kunde", Label::Look::Caption);
  Label* nested = ui::label("Nr.");
  CheckBox* option = ui::checkInput("chkProbe", "Probe");
  Label* outside = ui::label("Kunde", Label::Look::Caption);
  QWidget* panel = ui::darkPanel(ui::row({onDark, ui::column({nested, option})}));
  QWidget* plain = ui::column({outside});
  const Screen screen = host(ui::column({panel, plain}));
  const QColor light = theme().gnFore01;
  EXPECT_EQ(textColour(onDark), light);
  EXPECT_EQ(textColour(nested), light);
  EXPECT_EQ(textColour(option), light);
  EXPECT_NE(textColour(outside), light);

  // A control that has been drawn already is styled anew where it is put.
  plain->layout()->addWidget(onDark);
  // Compared with a label that has been outside from the start, so the moved one must lose the
  // light colour entirely.
  EXPECT_EQ(textColour(onDark), textColour(outside));
  panel->layout()->addWidget(outside);
  EXPECT_EQ(textColour(outside), light);
}

TEST_F(Theme, TheCommandBarHasLightButtons) {
  // A tool button outside the bar, to show that the white text belongs to the bar and not to tool
  // buttons in general.
  auto* elsewhere = new QToolButton;
  elsewhere->setText("Probe");
  const Screen screen = host(ui::column({elsewhere}));
  CommandBar& bar = static_cast<Form*>(screen.widget())->contsteuerbutton();
  bar.setbuttons({{Cmd::Close, "Schließen"}});
  QToolButton* close = bar.button(Cmd::Close);
  ASSERT_TRUE(close);
  // Styling can wait until a widget is first shown; this forces it, so that the palette read next
  // is the styled one.
  close->ensurePolished();
  EXPECT_EQ(close->palette().color(QPalette::ButtonText), QColor(Qt::white));
  EXPECT_NE(elsewhere->palette().color(QPalette::ButtonText), QColor(Qt::white));
}

TEST_F(Theme, AControlShownBeforeItIsPlacedOpensNoWindowOfItsOwn) {
  Label* shown = ui::label("Kunde");
  Label* hidden = ui::label("Konzept");
  for (const auto& [label, visible] : {std::pair{shown, true}, std::pair{hidden, false}}) {
    ui::shownIf(label, visible);
    // A widget without a parent would open as a window when made visible, so the wish is kept
    // until the label is placed. Styling it now would also be too early, since its look depends on
    // its place.
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(label->testAttribute(Qt::WA_WState_Polished)) << "styled before it has its place";
  }
  const Screen screen = host(ui::column({shown, hidden}));
  EXPECT_TRUE(shown->isVisible());
  EXPECT_FALSE(hidden->isVisible());

  // A placed control follows the condition both ways.
  ui::shownIf(shown, false);
  ui::shownIf(hidden, true);
  EXPECT_FALSE(shown->isVisible());
  EXPECT_TRUE(hidden->isVisible());
}

TEST_F(Theme, AButtonSetToTheIconItShowsLeavesTheWindowAsItIs) {
  // Counts the requests for a new layout that reach the window, and lets each event through by
  // returning false.
  struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::LayoutRequest) ++count;
      return false;
    }
  } requests;
  Button* button = ui::button("cmdProbe", "Bearbeiten", [] {})->withIcon("pencil");
  const Screen screen = host(ui::column({button}));
  // Lets the requests from the first showing run out before the filter is installed, or they would
  // be counted as well.
  for (int round = 0; round < 5; ++round) settle();
  const auto picture = [&] { return button->icon().pixmap(16).toImage(); };
  const QImage pencil = picture();
  screen.widget()->window()->installEventFilter(&requests);
  button->withIcon("pencil");
  for (int round = 0; round < 3; ++round) settle();
  EXPECT_EQ(requests.count, 0);
  // The text has one leading space, and setting the icon a second time must not add another.
  EXPECT_EQ(button->text(), " Bearbeiten");

  // A different icon must still get through, so that the count of 0 cannot come from ignoring the
  // call altogether.
  button->withIcon("check-lg");
  EXPECT_NE(picture(), pencil);
  button->withIcon("pencil");
  EXPECT_EQ(picture(), pencil);
}

TEST_F(Theme, BeforeTheInstallationIsKnownAnIconIsTheBuiltInOneAndThenTheInstallationsOwn) {
  const auto picture = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
  const Folders known = folders();
  // folders() gives access to the shared setting itself, so it is emptied just for this one look
  // and put back before programPath() is needed.
  folders() = {};
  const QIcon early = icon("eyeglasses", Qt::black);
  folders() = known;
  ASSERT_FALSE(early.isNull());
  EXPECT_FALSE(QFileInfo::exists("bitmaps")) << "a look makes no folder";

  // The square fills the whole 16 by 16 box, so a black pixel at (1, 1) shows that this file was
  // drawn.
  writeFileWhole(programPath("Bitmaps/eyeglasses.svg"),
                 R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect width="16" height="16"/></svg>)");
  EXPECT_EQ(picture(icon("eyeglasses", Qt::black)).pixelColor(1, 1), QColor(Qt::black));
  EXPECT_NE(picture(icon("eyeglasses", Qt::black)), picture(early));
  EXPECT_FALSE(icon("pencil", Qt::black).isNull()) << "where the installation has none of its own";
}
