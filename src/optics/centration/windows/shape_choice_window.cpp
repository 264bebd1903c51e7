/*
 * Lets the user pick a stored shape from one list shown in two views, outlines on a canvas and
 * text rows beside them. Both views start at the same index, scroll_, and formscroll redraws them
 * together from the cursor's records. A press, a scroll step or a change of page first updates the
 * state held here and then calls formscroll. Slots count from 1, with 0 for none, while positions
 * in the record list count from 0.
 */
#include <QGridLayout>
#include <QTabBar>

#include "core/numbers.h"
#include "data/tables/optics/formtable.h"
#include "frame/contracts/optics.h"
#include "frame/form.h"
#include "optics/centration/windows/shape_previews.h"

namespace optics {
namespace {

using T = Formtable;
constexpr int slots = 6;
constexpr int rowHeight = 90, headerHeight = 24;
// Tab numbers from 1, as choosePage adds 1 to the tab bar's index: "Kartei" has index 6 and so is
// page 7.
enum Page { CardIndex = 7, Suppliers = 8 };

/// The details of one stored shape: a card-index group (customer, order, designation) and a supplier group
/// (supplier, line, model, size, measures), which the window shows or hides by page.
class ShapeDetails : public QWidget {
 public:
  ShapeDetails() {
    setObjectName("contformenshow");
    setFixedHeight(rowHeight);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(0);
    // The text number becomes part of the value's object name and also its key in texts_, by which
    // show finds it. Caption and value join the group together, so that neither is left visible
    // alone.
    const auto add = [&](std::vector<QWidget*>& group, int column, int line, int label, int text,
                         const QString& caption) {
      auto* name = ui::label(caption, Label::Look::Caption)->named(QString("Label%1").arg(label));
      auto* value = ui::label()->named(QString("Text%1").arg(text));
      layout->addWidget(name, line, column);
      layout->addWidget(value, line, column + 1);
      texts_[text] = value;
      group.insert(group.end(), {name, value});
    };
    add(cardIndex_, 0, 0, 11, 7, "Bezeichnung");
    add(cardIndex_, 0, 1, 5, 1, "Kunde");
    add(cardIndex_, 0, 2, 6, 2, "Auftrag");
    add(suppliers_, 2, 0, 7, 3, "Lieferant");
    add(suppliers_, 2, 1, 8, 4, "Linie");
    add(suppliers_, 2, 2, 9, 5, "Modell");
    add(suppliers_, 2, 3, 10, 6, "Größe");
    add(suppliers_, 2, 4, 15, 11, "Maße");
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(5, 1);
  }

  // Hides QWidget::show() for this class, so the grid sets visibility through setVisible.
  void show(const Row<T>& shape) {
    texts_[7]->setText(shape[T::formtext]);
    texts_[1]->setText(shape[T::formname]);
    texts_[2]->setText(shape[T::lf_nr] ? QString::number(shape[T::lf_nr]) : "");
    texts_[3]->setText(shape[T::formliefer]);
    texts_[4]->setText(shape[T::formlinie]);
    texts_[5]->setText(shape[T::formnum]);
    texts_[6]->setText(shape[T::formgros]);
    texts_[11]->setText(
        QString("%1 × %2 mm").arg(formatNumber(shape[T::formbreite]), formatNumber(shape[T::formhohe])));
  }
  void showGroups(bool cardIndex, bool suppliers) {
    for (QWidget* widget : cardIndex_) widget->setVisible(cardIndex);
    for (QWidget* widget : suppliers_) widget->setVisible(suppliers);
  }

 private:
  std::map<int, Label*> texts_;
  std::vector<QWidget*> cardIndex_, suppliers_;
};

/// A one-column list of the shapes of the selection, a detail panel in each row of the slots' height, without scroll
/// bars or highlight: it shows the rows from the first one of the slots on, and so scrolls with them.
class ShapeDetailsGrid : public QFrame {
 public:
  ShapeDetailsGrid() {
    setObjectName("Grid1");
    setFrameShape(QFrame::StyledPanel);
    header_ = ui::label("  Formen", Label::Look::Strong)->named("Grid1Header");
    header_->setFixedHeight(headerHeight);
    header_->setStyleSheet("background: palette(button); border-bottom: 1px solid palette(mid);");
    std::vector<ui::Item> items{header_};
    for (int row = 0; row < slots; ++row) {
      auto* line = new QFrame;
      line->setObjectName(QString("Grid1Row%1").arg(row + 1));
      // The selector names this one frame, which keeps the border off the labels inside it.
      line->setStyleSheet(QString("#%1 { border-bottom: 1px solid palette(midlight); }").arg(line->objectName()));
      ui::fill(line, rows_.emplace_back(new ShapeDetails));
      items.push_back(line);
    }
    items.push_back(ui::stretch());
    ui::fill(this, ui::column(items, 0));
    setMinimumWidth(340);
  }

  /// The rows of the selection from that one on.
  void show(const std::vector<Record>& shapes, int first) {
    // With six shapes and first = 4, rows 0 and 1 are filled and the other four are hidden,
    // keeping their old texts unseen.
    for (int row = 0; row < slots; ++row) {
      const std::size_t at = std::size_t(first + row);
      rows_[row]->setVisible(at < shapes.size());
      if (at < shapes.size()) rows_[row]->show(Row<T>(shapes[at]));
    }
  }
  void showGroups(bool cardIndex, bool suppliers) {
    for (ShapeDetails* row : rows_) row->showGroups(cardIndex, suppliers);
  }

 private:
  Label* header_;
  std::vector<ShapeDetails*> rows_;
};

/// Picks one of the stored shapes, six pairs at a time, and hands back its record number and its size.
class ShapeChoiceWindow : public Dialog<windows::ShapeChoice> {
 public:
  // Each slot is rowHeight - 6 = 84 high and ShapePreviews adds a gap of 6, so the outlines repeat
  // every 90 like the text rows. The width 2 * 96 + 6 = 198 holds a shape, the gap and its mirror
  // image.
  explicit ShapeChoiceWindow(const windows::ShapeChoiceArguments& arguments)
      : Dialog({.name = "wFormwahl", .caption = "Formwahl"}),
        shapes_(session().newCursor<T>()),
        canvas_(new Canvas("shpSlots", {2 * 96 + 6, slots * rowHeight})),
        previews_(*canvas_, slots, {96, rowHeight - 6}, true, Qt::Vertical) {
    canvas_->setBackground(Qt::transparent);
    canvas_->onPress([this](QPointF at) { auswahl(previews_.slotAt(at)); });
    grid_ = new ShapeDetailsGrid;
    // The slots stand level with the rows of the list.
    auto* header = new QWidget;
    header->setFixedHeight(headerHeight + 1);
    pages_ = new QTabBar;
    pages_->setObjectName("Pageframe1");
    for (const QString& caption :
         {"Standard", "Rund", "Rechteck", "Tropfen", "Halbbrille", "Flach", "Kartei", "Firmen"}) {
      pages_->addTab(caption);
    }
    // Connected after the tabs are added, since adding the first one already emits currentChanged.
    QObject::connect(pages_, &QTabBar::currentChanged, pages_, [this] { choosePage(); });
    keepSize_ = ui::checkInput("Check1", "Größe beibehalten");
    setContent(ui::column(
        {pages_,
         ui::row({ui::column({header, canvas_, ui::stretch()}, 0), grid_,
                  ui::column({ui::iconButton("Command9", "arrow-up", "zurück blättern", [this] { scroll(-1); }),
                              ui::iconButton("Command8", "arrow-down", "weiter blättern", [this] { scroll(1); }),
                              ui::stretch()},
                             6)},
                 8),
         ui::named("frmGroesse",
                   ui::row({"Breite", ui::numberInput("Text1", 6, 2)->withValue(Decimal::fromDouble(arguments.width)),
                            "Höhe", ui::numberInput("Text2", 5, 2)->withValue(Decimal::fromDouble(arguments.height)),
                            keepSize_, ui::stretch()},
                           6))},
        8));
    setbuttons({{Cmd::Save, "Änderungen speichern", "Übernehmen", [this] { handBack(); }},
                {Cmd::SaveBack, "speichern und zurück", "speichern", [this] { handBack(); }},
                {Cmd::Close, "Schließen", "Schließen", [this] { Release(); }}});
    formscroll();
  }

 private:
  void formscroll() {
    const std::vector<Record> rows = shapes_.records();
    count_ = int(rows.size());
    shown_.fill(0);
    for (int k = 1; k <= slots; ++k) {
      // With scroll_ at 4, slot 2 shows index 5. Past the end of the selection the slot's entry in
      // shown_ stays 0, and the empty outline wipes what was drawn there before.
      const std::size_t at = std::size_t(scroll_ + k - 1);
      std::optional<Row<T>> shape;
      if (at < rows.size()) shape = Row<T>(rows[at]), shown_[k - 1] = rows[at].recno();
      previews_.show(k, shape ? readPointList((*shape)[T::formmemo]) : Shape());
    }
    grid_->show(rows, scroll_);
    previews_.highlight(chosen_, QColor(255, 128, 0), QColor(185, 185, 255));
  }

  // Slot 0, an empty slot and the slot already chosen all clear the choice. The test for slot > 0
  // has to come first, because slot - 1 is used as an index.
  void auswahl(int slot) {
    const bool chooses = slot > 0 && slot != chosen_ && shown_[slot - 1] != 0;
    chosen_ = chooses ? slot : 0;
    // Taking the highlight away takes the choice back.
    retval_ = chooses ? shown_[slot - 1] : 0;
    formscroll();
  }

  void scroll(int step) {
    // Scrolling down stops once the last shape stands in the first slot, scrolling up at the first
    // shape. An empty selection does not move either way.
    if (step > 0 ? scroll_ >= count_ - 1 : scroll_ <= 0) return;
    scroll_ += step;
    if (chosen_ > 0) {
      // The choice stays with its shape, not its slot: after a step down, slot 3 becomes slot 2. A
      // choice that leaves the view, as slot 1 does on that step, is dropped.
      chosen_ -= step;
      if (chosen_ < 1 || chosen_ > slots) chosen_ = 0, retval_ = 0;
    }
    formscroll();
  }

  void choosePage() {
    const int page = pages_->currentIndex() + 1;
    grid_->showGroups(page == CardIndex, page == Suppliers);
    scroll_ = chosen_ = 0;
    retval_ = 0;
    if (page == CardIndex) shapes_.setFilter(T::formname != "" || T::lf_nr != 0);
    if (page == Suppliers) shapes_.setFilter(T::formliefer != "" || T::formnum != "");
    formscroll();
  }

  // With nothing chosen the record number is 0 and the size stays unset. The size also stays unset
  // when the box is ticked or the record is no longer found.
  void handBack() {
    windows::ShapeChoice choice{.recno = retval_};
    const auto shape = retval_ ? session().findRecno<T>(retval_) : std::nullopt;
    if (shape && !keepSize_->value().toBool()) {
      choice.size = std::pair((*shape)[T::formbreite].toDouble(), (*shape)[T::formhohe].toDouble());
    }
    finish(choice);
  }

  Cursor<T> shapes_;
  // Has to be declared before previews_, which is built from *canvas_: members are initialised in
  // the order of their declaration.
  Canvas* canvas_;
  ShapePreviews previews_;
  ShapeDetailsGrid* grid_ = nullptr;
  QTabBar* pages_ = nullptr;
  CheckBox* keepSize_ = nullptr;
  std::array<qint64, slots> shown_{};
  int scroll_ = 0, count_ = 0, chosen_ = 0;
  // Record number of the chosen shape, 0 whenever chosen_ is 0; code that changes one has to keep
  // the other in step.
  qint64 retval_ = 0;
};

}  // namespace

REGISTER_WINDOW(ShapeChoiceWindow, windows::formwahl, [] { return windows::ShapeChoiceArguments{50, 32}; });

}  // namespace optics
