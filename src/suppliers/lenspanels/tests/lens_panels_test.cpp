/*
 * Drives the lens panels as a user would, by control name, and checks what they report. The panels
 * under test receive callbacks or a shared state object from the test, which records the calls in
 * local variables and compares them after the clicks. The control names are thus part of what is
 * tested: renaming one breaks the lookups here.
 */
#include <QLabel>
#include <QMouseEvent>

#include "driver/window_test.h"
#include "frame/controls/text_box.h"
#include "suppliers/lenspanels/windows/lens_panels.h"

namespace suppliers {
namespace {

class LensPanels : public WindowTest {};

TEST_F(LensPanels, TheReorderPassesItsPiecesAndNamesTheRepurchaseChoice) {
  std::vector<std::tuple<int, int, bool>> orders;
  // The first callback records the pieces for right and left and the state of the repurchase
  // choice.
  auto* panel = new ReorderPanel({[&](int right, int left, bool change) { orders.emplace_back(right, left, change); },
                                  [] { return qint64(1000001); }});
  const Screen screen = host(panel);
  screen.type("Tsspinner1", "2");
  screen.type("Tsspinner2", "1");
  // Ordered before the checkbox is touched; the `true` expected for this order is therefore its
  // starting state.
  screen.click("bestellen");
  panel->findChild<QWidget*>("chkStkEdit")->show();
  screen.tick("chkStkEdit", false);
  EXPECT_EQ(screen.text("chkStkEdit"), "Nachkauf Stk belassen");
  screen.click("bestellen");
  screen.tick("chkStkEdit");
  EXPECT_EQ(screen.text("chkStkEdit"), "Nachkauf Stk ändern");
  // Two clicks on the button, two orders: ticking the box again changes its caption but orders
  // nothing.
  EXPECT_EQ(orders, (std::vector<std::tuple<int, int, bool>>{{2, 1, true}, {2, 1, false}}));
}

TEST_F(LensPanels, TheArticleLineChoosesByClickAndDoubleClickOnItsHint) {
  int chosen = 0;
  auto* panel = new ArticleLinePanel({{}, [&] { ++chosen; }});
  panel->setArticle("Aqua Day", "19,90", "30er-Box");
  const Screen screen = host(panel);
  EXPECT_EQ(screen.text("lblBez"), "Aqua Day");
  screen.click("lblSelect");
  screen.doubleClick("lblSelect");
  // A lower bound, because the test leaves open how many choices a double click triggers.
  EXPECT_GE(chosen, 2);
  screen.click("lblBez");  // no catalogue list: nothing to view
}

TEST_F(LensPanels, TheShortLensViewAddsTheFullOneOnceAndAlignsItsBottom) {
  auto* host = new QWidget;
  host->resize(700, 400);
  int made = 0;
  QStringList modes;
  auto* panel = new SubscriptionLensesPanel({[&] {
                                               ++made;
                                               auto* full = new QWidget;
                                               full->resize(600, 150);
                                               return full;
                                             },
                                             [&](const QString& mode) { modes << mode; }},
                                            host);
  panel->setGeometry(10, 200, 600, 80);
  panel->setValue("txtre_bez", "Aqua Day");
  // The local variable `host` hides the fixture's method, hence `this->`.
  const Screen screen = this->host(host);
  EXPECT_EQ(screen.text("txtre_bez"), "Aqua Day");
  EXPECT_FALSE(screen.isEditable("txtre_bez"));
  screen.doubleClick("txtre_bez");
  screen.doubleClick("txtli_sta");
  // Two double clicks on different fields: the full view is made once, the mode is reported both
  // times.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(modes, (QStringList{"lang", "lang"}));
  // The factory above gives its widget no name, so the panel has to set this one.
  const QWidget* full = host->findChild<QWidget*>("contabolinsendaten1");
  ASSERT_TRUE(full);
  // The panel covers 200 to 279, so a full view 150 high that ends with it begins at 130 and grows
  // upwards.
  EXPECT_EQ(full->geometry().bottom(), panel->geometry().bottom());
  EXPECT_EQ(full->x(), panel->x());
}

TEST_F(LensPanels, TheLegendExplainsFiveSymbolsWithTheOverviewsTip) {
  const Screen screen = host(new ServiceLegend);
  for (const char* symbol : {"shpSepa", "shpHome", "shpOrder", "shpLetter", "shpnoservices"}) {
    EXPECT_EQ(screen.control(symbol)->toolTip(), "Qavo aktiv") << symbol;
  }
  EXPECT_THAT(screen.texts(), HasText("Ware wird beim Lieferanten geordert"));
  screen.picture("service_legend");
}

TEST_F(LensPanels, TheSliderTellsItsHostAboutTheKnobAndStopsWhenLeft) {
  SliderPanel::Motion motion;
  auto* slider = new SliderPanel(motion);
  host(slider);
  // Sends the event straight to the knob at the point (4, 7) inside it. The left button counts as
  // held for a press and as let go otherwise.
  const auto mouse = [&](QEvent::Type type) {
    QMouseEvent event(type, QPointF(4, 7), slider->knob()->mapToGlobal(QPointF(4, 7)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
    QCoreApplication::sendEvent(slider->knob(), &event);
  };
  mouse(QEvent::MouseButtonPress);
  // The test reads its own `motion`, so the slider must work on that object and not on a copy.
  EXPECT_EQ(motion.moveshape, "Tsshape2");
  EXPECT_EQ(motion.moveit, 1);
  EXPECT_EQ(std::pair(motion.imageleft, motion.imagetop), std::pair(4, 7));
  QEvent leave(QEvent::Leave);
  // Goes to the slider, not to the knob: leaving the panel stops the motion while the button has
  // not been released yet.
  QCoreApplication::sendEvent(slider, &leave);
  EXPECT_EQ(motion.moveit, 0);
  mouse(QEvent::MouseButtonRelease);
  EXPECT_EQ(motion.moveshape, "no data");
}

}  // namespace
}  // namespace suppliers
