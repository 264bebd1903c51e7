/*
 * Tests the combo box in a real window: when it is polished, how wide and high it asks to be, and
 * how it looks and behaves while locked. Looks are judged from grabbed pixels, by fillOf for the
 * background and showsArrow for the arrow. Both measure from the right edge of the box, so they
 * depend on where the arrow is drawn. The locking tests run over the pair from bothKinds, since a
 * typable box and a listing box take their input in different ways.
 */
#include <QtWidgets>

#include "driver/input_events.h"
#include "driver/window_test.h"

namespace {

using ComboBoxes = EmptyWindowTest;

/// Counts the widgets that are styled anew after they have been polished: a container that a built widget is put into
/// does that to all its children.
class Restyles : public QObject {
 public:
  // A filter on the application sees the events of all widgets, so eventFilter has to narrow them
  // down to the root and what lies inside it.
  explicit Restyles(QWidget* root) : root_(root) { qApp->installEventFilter(this); }
  ~Restyles() override { qApp->removeEventFilter(this); }

  int count = 0;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    // A style change before the first polish is not counted, because the widget has no finished
    // style yet that would have to be done again.
    if (event->type() == QEvent::StyleChange && widget && widget->testAttribute(Qt::WA_WState_Polished) &&
        (widget == root_ || root_->isAncestorOf(widget))) {
      ++count;
    }
    // Passes the event on; returning true would swallow it and change what is being measured.
    return false;
  }

  QWidget* root_;
};

/// The colour inside a box, between its text and its arrow.
QColor fillOf(QWidget* box) {
  settle();
  // 26 pixels from the right edge is left of the strip that showsArrow searches, and right of the
  // short texts used here.
  return box->grab().toImage().pixelColor(box->width() - 26, box->height() / 2);
}

TEST_F(ComboBoxes, ATypableBoxIsPolishedOnlyInItsWindow) {
  ComboBox* box = ui::comboInput("comboAnrede", textChoices({"Herr", "Frau"}))->typable();
  const Restyles restyles(box);
  QWidget* nested = box;
  // Every level puts the box into a new parent. Had the box been polished early, these moves would
  // restyle it and show up in the count.
  for (int level = 0; level < 6; ++level) nested = ui::row({nested, "Titel"});
  EXPECT_EQ(restyles.count, 0);

  const Screen window = host(nested);
  // Typing has to work once the box is in its window, however late the box was prepared for it.
  ASSERT_TRUE(box->isEditable());
  window.type("comboAnrede", "Dr.");
  EXPECT_EQ(box->currentText(), "Dr.");
  box->showPopup();
  EXPECT_TRUE(box->view()->isVisible());
  EXPECT_EQ(box->view()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  box->hidePopup();
}

TEST_F(ComboBoxes, ABoxWithoutAWidthFollowsItsWidestEntry) {
  ComboBox* box = ui::comboInput("comboArt", textChoices({"Herr"}));
  const Screen window = host(box);
  const int narrow = box->sizeHint().width();
  box->setChoices(textChoices({"Herr", "Frau Magister"}));
  const int wide = box->sizeHint().width();
  EXPECT_GT(wide, narrow);
  QFont larger = box->font();
  larger.setPointSizeF(larger.pointSizeF() * 1.5);
  box->setFont(larger);
  EXPECT_GT(box->sizeHint().width(), wide);
  // An empty font drops the box's own one, so the inherited font applies again. With the short
  // list back as well, the hint must return to the first width; a width remembered from the larger
  // font or the longer entry would fail here.
  box->setFont({});
  box->setChoices(textChoices({"Herr"}));
  EXPECT_EQ(box->sizeHint().width(), narrow);
}

TEST_F(ComboBoxes, ABoxIsAsHighAsItsKindOfBoxMakesIt) {
  ComboBox* plain = ui::comboInput("comboArt", textChoices({"Herr", "Frau Magister"}));
  ComboBox* typable = ui::comboInput("comboAnrede", textChoices({"Herr", "Frau"}))->typable();
  ComboBox* sized = ui::comboInput("comboZahlart", textChoices({"bar", "Karte"}))->chars(20);
  ComboBox* empty = ui::comboInput("comboLeer", textChoices({}));
  ComboBox* larger = ui::comboInput("comboGross", textChoices({"Herr"}));
  QFont font = larger->font();
  font.setPointSizeF(font.pointSizeF() * 1.5);
  larger->setFont(font);
  // The icon belongs to the second entry, not the one shown first, and at 24 pixels it may need
  // more height than the text.
  ComboBox* withIcon = ui::comboInput("comboBild", textChoices({"Herr", "Frau"}));
  withIcon->setIconSize({24, 24});
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::red);
  withIcon->setItemIcon(1, QIcon(pixmap));
  const Screen window = host(ui::column({plain, typable, sized, empty, larger, withIcon}));
  for (ComboBox* box : {plain, typable, sized, empty, larger, withIcon}) {
    SCOPED_TRACE(box->objectName().toStdString());
    // The qualified call goes past any override in ComboBox and gives Qt's own height for the same
    // content, font and icon size.
    EXPECT_EQ(box->sizeHint().height(), box->QComboBox::sizeHint().height());
    EXPECT_EQ(box->minimumSizeHint().height(), box->QComboBox::sizeHint().height());
  }
}

/// A box that takes typing and one that only lists, which lock alike.
std::array<ComboBox*, 2> bothKinds() {
  return {ui::comboInput("comboAnrede", textChoices({"Herr", "Frau"}))->chars(20)->typable(),
          ui::comboInput("comboZahlart", textChoices({"bar", "Karte"}))->chars(20)};
}

TEST_F(ComboBoxes, ALockedBoxLooksLockedAndTakesNoInputUntilItIsUnlocked) {
  const std::array boxes = bothKinds();
  const Screen window = host(ui::column({boxes[0], boxes[1]}));
  for (ComboBox* box : boxes) {
    SCOPED_TRACE(box->objectName().toStdString());
    // Starting on the first choice leaves a second one below it, so a Down key that got through
    // the lock would change the value.
    box->setValue(box->choices()[0].value);
    const QColor open = fillOf(box);
    EXPECT_EQ(open, QColor(Qt::white));
    ui::setLocked(box, true);
    const QColor locked = fillOf(box);
    EXPECT_NE(locked, open);

    box->setFocus();
    settle();
    // The input goes to whatever widget has the focus, which in a typable box can be the line edit
    // inside it and not the box itself.
    sendText(QApplication::focusWidget(), "Dr.");
    sendKey(QApplication::focusWidget(), QKeyCombination(Qt::Key_Down));
    // Committing would take over any text that had slipped in, so the checks below cover the value
    // as well as the display.
    box->commit();
    EXPECT_EQ(box->currentText(), box->choices()[0].text);
    EXPECT_EQ(box->value(), box->choices()[0].value);

    // A box that is locked or unlocked while it is hidden has its look when it is shown again.
    box->hide();
    ui::setLocked(box, false);
    box->show();
    EXPECT_EQ(fillOf(box), open);
    box->hide();
    ui::setLocked(box, true);
    box->show();
    EXPECT_EQ(fillOf(box), locked);

    ui::setLocked(box, false);
    EXPECT_EQ(fillOf(box), open);
    // The same key that was ignored under the lock now moves on to the second choice, which shows
    // that unlocking restores input and not just the colour.
    sendKey(box, QKeyCombination(Qt::Key_Down));
    EXPECT_EQ(box->value(), box->choices()[1].value);
  }
}

/// Whether a dark mark, the arrow, is drawn in the place of the arrow at the right end of a box.
bool showsArrow(QWidget* box) {
  settle();
  const QImage image = box->grab().toImage();
  // Searches the strip from 18 to 3 pixels before the right edge and leaves out two pixels at the
  // border, whose dark line could pass for an arrow.
  for (int x = box->width() - 18; x < box->width() - 2; ++x) {
    for (int y = 2; y < box->height() - 2; ++y) {
      if (qGray(image.pixel(x, y)) < 100) return true;
    }
  }
  return false;
}

TEST_F(ComboBoxes, ALockedBoxShowsNoArrowAndOpensNoListFromItsPlace) {
  const std::array boxes = bothKinds();
  const Screen window = host(ui::column({boxes[0], boxes[1]}));
  for (ComboBox* box : boxes) {
    SCOPED_TRACE(box->objectName().toStdString());
    // Remembered because losing the arrow must not change the size the box asks for, or the layout
    // around it would shift with each lock.
    const QSize size = box->sizeHint();
    EXPECT_TRUE(showsArrow(box));
    ui::setLocked(box, true);
    EXPECT_FALSE(showsArrow(box));
    EXPECT_EQ(box->sizeHint(), size);
    // A click on the arrow's place opens no list.
    sendClick(box, {box->width() - 9, box->height() / 2});
    EXPECT_FALSE(box->view()->isVisible());
    ui::setLocked(box, false);
    EXPECT_TRUE(showsArrow(box));
    // The same click at the same spot opens the list once the box is unlocked, so the miss above
    // was due to the lock and not to a wrong position.
    sendClick(box, {box->width() - 9, box->height() / 2});
    EXPECT_TRUE(box->view()->isVisible());
    box->hidePopup();
  }
}

}  // namespace
