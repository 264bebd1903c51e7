#include <QLineEdit>
#include <QVBoxLayout>

#include "frame/controls/input.h"
#include "support/test.h"

namespace {

/// Reacts to focus moves as the panels of the windows do, and says whether a reaction came once its own class was
/// gone.
class Watching : public QWidget {
 public:
  Watching(QWidget* parent, int& reactions, int& late) : QWidget(parent) {
    gone_ = false;
    auto* layout = new QVBoxLayout(this);
    for (const char* name : {"first", "second"}) {
      auto* box = new QLineEdit(this);
      box->setObjectName(name);
      layout->addWidget(box);
    }
    ui::onFocusMove(this, [&reactions, &late, &gone = gone_](QWidget*, QWidget*) {
      ++reactions;
      if (gone) ++late;
    });
  }
  ~Watching() override { gone_ = true; }

  void focus(const char* name) { findChild<QLineEdit*>(name)->setFocus(); }

 private:
  // Outlives the widget, so that a late reaction can be told without reading a destroyed member.
  inline static bool gone_ = false;
};

// A panel or window destroyed while a child of it has the focus: the focus moves as the children go, and the panel's
// reaction must not meet what is left of it.
TEST(FocusMove, NoReactionMeetsAHalfDestroyedOwner) {
  for (const bool ownerIsWindow : {false, true}) {
    int reactions = 0, late = 0;
    auto* window = new QWidget;
    new QLineEdit(window);
    Watching* watching = new Watching(ownerIsWindow ? nullptr : window, reactions, late);
    QWidget* shown = ownerIsWindow ? static_cast<QWidget*>(watching) : window;
    shown->show();
    shown->activateWindow();
    QApplication::setActiveWindow(shown);
    watching->focus("first");
    watching->focus("second");
    EXPECT_GT(reactions, 0) << ownerIsWindow;
    delete watching;
    EXPECT_EQ(late, 0) << ownerIsWindow;
    delete window;
  }
}

}  // namespace
