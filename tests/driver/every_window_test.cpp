// Part of every test program that drives windows: each registered window of its area opens on a new installation and on
// the sample shop, shows all its pages, fits a small screen and shows the captions of its buttons and lists, and the
// headers and cells of its grids, whole. With ZELTO_PICTURES it leaves their pictures.

#include <QtWidgets>

#include "core/files.h"
#include "driver/window_test.h"
#include "frame/controls/grid.h"
#include "frame/controls/grid_delegate.h"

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

/// What a style leaves for the caption of a button beside its frame and padding, or beside the mark of a tick box.
int roomForCaption(QAbstractButton& button, QStyle::SubElement contents) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  return button.style()->subElementRect(contents, &option, &button).width();
}

int roomForCaption(QPushButton& button) { return roomForCaption(button, QStyle::SE_PushButtonContents); }
int roomForCaption(QCheckBox& box) { return roomForCaption(box, QStyle::SE_CheckBoxContents); }
int roomForCaption(QRadioButton& option) { return roomForCaption(option, QStyle::SE_RadioButtonContents); }

/// What a style leaves for the shown entry of a list beside its frame, padding and arrow.
int roomForCaption(QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.currentText = combo.currentText();
  // The entry is drawn a pixel inside the field on either side.
  return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width() - 2;
}

QString caption(const QAbstractButton& button) { return button.text(); }
/// A list that takes typing scrolls its text like a text box.
QString caption(const QComboBox& combo) { return combo.isEditable() ? QString() : combo.currentText(); }

int captionWidth(const QAbstractButton& button) {
  const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
  return button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width() + icon;
}

int captionWidth(const QComboBox& combo) { return combo.fontMetrics().horizontalAdvance(caption(combo)); }

/// The visible controls whose caption or shown entry is wider, by their font, than the room they have for it.
template <class Control>
QStringList cutCaptions(const QWidget& window) {
  QStringList cut;
  for (Control* control : window.findChildren<Control*>()) {
    if (!control->isVisible() || caption(*control).isEmpty()) continue;
    const int needed = captionWidth(*control), room = roomForCaption(*control);
    if (needed > room)
      cut << QString("%1 \"%2\" (%3 px in %4)").arg(control->objectName(), caption(*control)).arg(needed).arg(room);
  }
  return cut;
}

/// Whether a cell may end in "…": in a column that stretches, in a text column without a width of its own, which
/// yields to its neighbours, and for a text longer than the characters that its column was given. Numbers, dates and
/// texts within their column's width show whole.
bool mayShorten(const GridModel& model, int column, const QString& text) {
  const GridColumn& shown = model.columns()[column];
  const FieldType type = shown.field ? shown.field->type : FieldType::Text;
  const bool isText = type == FieldType::Text || type == FieldType::Memo;
  if (shown.stretch) return true;
  if (!isText) return false;
  return shown.chars == 0 ? shown.share == 0 : text.size() > shown.chars;
}

/// The captions of lists, and the single-line cells of their visible rows, that are wider, by their font, than the
/// room that their columns leave them.
QStringList cutGridTexts(const QWidget& window) {
  QStringList cut;
  // A grid declares no signals of its own, so other tables match `findChildren<Grid*>` as well.
  for (QTableView* table : window.findChildren<QTableView*>()) {
    auto* grid = dynamic_cast<Grid*>(table);
    if (!grid || !grid->isVisible()) continue;
    const auto* header = static_cast<const GridHeader*>(grid->horizontalHeader());
    const GridModel& model = grid->rows();
    QFont captionFont = header->font();
    captionFont.setBold(true);
    const int line = grid->fontMetrics().height();
    // The style sheet pads a caption by 5 pixels on either side; a sorting list keeps room for its arrow.
    const int captionPadding = 10 + (header->sorts() ? line * 2 / 3 + 4 : 0);
    const int cellPadding = 2 * GridDelegate::padding(grid->fontMetrics());
    for (int column = 0; column < model.columnCount(); ++column) {
      if (header->isSectionHidden(column)) continue;
      const int width = header->sectionSize(column);
      const QString caption = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
      const int needed = QFontMetrics(captionFont).horizontalAdvance(caption);
      if (needed > width - captionPadding) {
        cut << QString("%1 header \"%2\" (%3 px in %4)")
                   .arg(grid->objectName(), caption)
                   .arg(needed)
                   .arg(width - captionPadding);
      }
      for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, column);
        if (!grid->visualRect(index).intersects(grid->viewport()->rect()) || grid->rowHeight(row) >= 2 * line) continue;
        const GridCell cell = model.cell(index);
        if (cell.isButton || cell.checked || cell.text.isEmpty() || mayShorten(model, column, cell.text)) continue;
        QFont font = grid->font();
        font.setBold(cell.look.bold);
        const int text = QFontMetrics(font).horizontalAdvance(QString(cell.text).replace('\n', ' '));
        const int room = width - cellPadding - (cell.icon.isNull() ? 0 : line + cellPadding / 2);
        if (text > room) {
          cut << QString("%1 \"%2\" in \"%3\" (%4 px in %5)")
                     .arg(grid->objectName(), cell.text, caption)
                     .arg(text)
                     .arg(room);
        }
      }
    }
  }
  return cut;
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
        const QWidget& window = *screen.widget();
        const QStringList cut = cutCaptions<QPushButton>(window) + cutCaptions<QComboBox>(window) +
                                cutCaptions<QCheckBox>(window) + cutCaptions<QRadioButton>(window) +
                                cutGridTexts(window);
        EXPECT_TRUE(cut.isEmpty()) << page << " cuts " << cut.join(", ");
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
