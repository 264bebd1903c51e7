// Part of every test program that drives windows: each registered window of its area opens on a new installation and on
// the sample shop, shows all its pages and fits a small screen. With ZELTO_PICTURES it leaves their pictures.

#include <QtWidgets>

#include "core/files.h"
#include "driver/window_test.h"

namespace {

std::vector<QString> windowsOfThisProgram() {
  const QString area = QFileInfo(QCoreApplication::applicationFilePath()).baseName().remove("_tests");
  std::vector<QString> names;
  for (const WindowEntry& entry : registeredWindows()) {
    if (area == "walks" || entry.file.contains("src/" + area + '/')) names.push_back(entry.name);
  }
  return names;
}

/// The notebooks that are visible in a widget and lie in no other one.
QList<QTabWidget*> outerNotebooks(const QWidget& widget) {
  QList<QTabWidget*> notebooks;
  for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible()) continue;
    auto* notebook = qobject_cast<QTabWidget*>(child);
    notebooks << (notebook ? QList{notebook} : outerNotebooks(*child));
  }
  return notebooks;
}

void turnPages(const QWidget& widget, const QString& name, const std::function<void(const QString&)>& look) {
  for (QTabWidget* notebook : outerNotebooks(widget)) {
    const int start = notebook->currentIndex();
    for (int index = 0; index < notebook->count(); ++index) {
      if (!notebook->isTabEnabled(index) || !notebook->isTabVisible(index)) continue;
      notebook->setCurrentIndex(index);
      settle();
      const QString page = name + '-' + safeFileName(notebook->tabText(index)).replace(' ', '_');
      if (index != start) look(page);
      turnPages(*notebook->currentWidget(), page, look);
    }
    notebook->setCurrentIndex(start);
  }
}

template <class Shop>
class EveryWindow : public Shop, public testing::WithParamInterface<QString> {
 protected:
  void openAndLook(bool withSample) {
    const QString name = GetParam();
    const auto look = [&](Screen screen) {
      const auto lookAtPage = [&](const QString& page) {
        EXPECT_LE(screen.widget()->minimumSizeHint().width(), smallScreen.width()) << page << " is too wide";
        EXPECT_LE(screen.widget()->minimumSizeHint().height(), smallScreen.height()) << page << " is too high";
        if (withSample) screen.picture(page);
      };
      const QString openedAs = screen.widget()->property("openedAs").toString();
      if (openedAs != name) return;
      const QSize opened = screen.widget()->window()->size();
      EXPECT_TRUE(opened.boundedTo(smallScreen) == opened)
          << name << " opens at " << opened.width() << " x " << opened.height();
      lookAtPage(name);
      turnPages(*screen.widget(), name, lookAtPage);
    };
    this->user.cancelsTheRest(look);
    const WindowEntry& entry = *std::ranges::find(registeredWindows(), name, &WindowEntry::name);
    const Screen screen(openWindow(name, withSample && entry.sample ? entry.sample() : std::any()).form);
    settle();
    if (screen.isOpen()) look(screen);
  }
};

using OnNewShop = EveryWindow<EmptyWindowTest>;
using OnSampleShop = EveryWindow<WindowTest>;

TEST_P(OnNewShop, Opens) { openAndLook(false); }
TEST_P(OnSampleShop, Opens) { openAndLook(true); }

const auto byName = [](const testing::TestParamInfo<QString>& info) { return info.param.toStdString(); };
INSTANTIATE_TEST_SUITE_P(EveryWindow, OnNewShop, testing::ValuesIn(windowsOfThisProgram()), byName);
INSTANTIATE_TEST_SUITE_P(EveryWindow, OnSampleShop, testing::ValuesIn(windowsOfThisProgram()), byName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OnNewShop);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OnSampleShop);

}  // namespace
