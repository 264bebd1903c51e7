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
constexpr int rowHeight = 90;
enum Page { CardIndex = 7, Suppliers = 8 };

/// What is shown beside a pair of outlines: the shape's name and size, and by page its customer or its supplier.
class ShapeDetails : public QWidget {
 public:
  explicit ShapeDetails(int slot) {
    setObjectName(QString("contformenshow%1").arg(slot));
    setFixedHeight(rowHeight);
    title_ = ui::label({}, Label::Look::Strong);
    size_ = ui::label();
    customer_ = ui::label();
    supplier_ = ui::label();
    ui::fill(this, ui::column({title_, size_, customer_, supplier_, ui::stretch()}, 2));
  }

  void show(const std::optional<Row<T>>& shape, int page) {
    title_->setText(shape ? (*shape)[T::formtext] : "");
    size_->setText(
        shape ? QString("%1 × %2 mm").arg(formatNumber((*shape)[T::formbreite]), formatNumber((*shape)[T::formhohe]))
              : "");
    customer_->setText(shape ? QString("%1 %2")
                                   .arg((*shape)[T::formname])
                                   .arg((*shape)[T::lf_nr] ? QString::number((*shape)[T::lf_nr]) : "")
                             : "");
    supplier_->setText(shape ? QStringList{(*shape)[T::formliefer], (*shape)[T::formlinie], (*shape)[T::formnum],
                                           (*shape)[T::formgros]}
                                   .join(' ')
                                   .simplified()
                             : "");
    customer_->setVisible(page == CardIndex);
    supplier_->setVisible(page == Suppliers);
  }

 private:
  Label* title_;
  Label* size_;
  Label* customer_;
  Label* supplier_;
};

/// Picks one of the stored shapes, six pairs at a time, and hands back its record number and its size.
class ShapeChoiceWindow : public Dialog<windows::ShapeChoice> {
 public:
  explicit ShapeChoiceWindow(const windows::ShapeChoiceArguments& arguments)
      : Dialog({.name = "wFormwahl", .caption = "Formwahl"}),
        shapes_(session().newCursor<T>()),
        canvas_(new Canvas("shpSlots", {2 * 96 + 6, slots * (rowHeight + 6)})),
        previews_(*canvas_, slots, {96, rowHeight}, true, Qt::Vertical) {
    canvas_->setBackground(Qt::transparent);
    canvas_->onPress([this](QPointF at) { auswahl(previews_.slotAt(at)); });
    std::vector<ui::Item> details;
    for (int slot = 1; slot <= slots; ++slot) details.push_back(details_.emplace_back(new ShapeDetails(slot)));
    details.push_back(ui::stretch());
    pages_ = new QTabBar;
    pages_->setObjectName("Pageframe1");
    for (const QString& caption :
         {"Standard", "Rund", "Rechteck", "Tropfen", "Halbbrille", "Flach", "Kartei", "Firmen"}) {
      pages_->addTab(caption);
    }
    QObject::connect(pages_, &QTabBar::currentChanged, pages_, [this] { choosePage(); });
    keepSize_ = ui::checkInput("Check1", "Größe beibehalten");
    setContent(ui::column(
        {pages_,
         ui::row({canvas_, ui::column(details, 6),
                  ui::column({ui::iconButton("Command9", "arrow-up", "zurück blättern", [this] { scroll(-1); }),
                              ui::iconButton("Command8", "arrow-down", "weiter blättern", [this] { scroll(1); }),
                              ui::stretch()},
                             6)},
                 8),
         ui::row({"Breite", ui::numberInput("Text1", 6, 2)->withValue(Decimal::fromDouble(arguments.width)), "Höhe",
                  ui::numberInput("Text2", 5, 2)->withValue(Decimal::fromDouble(arguments.height)), keepSize_,
                  ui::stretch()},
                 6)},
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
      const std::size_t at = std::size_t(scroll_ + k - 1);
      std::optional<Row<T>> shape;
      if (at < rows.size()) shape = Row<T>(rows[at]), shown_[k - 1] = rows[at].recno();
      previews_.show(k, shape ? readPointList((*shape)[T::formmemo]) : Shape());
      details_[k - 1]->show(shape, pages_->currentIndex() + 1);
    }
    previews_.highlight(chosen_, QColor(255, 128, 0), QColor(185, 185, 255));
  }

  void auswahl(int slot) {
    const bool chooses = slot > 0 && slot != chosen_ && shown_[slot - 1] != 0;
    chosen_ = chooses ? slot : 0;
    // Taking the highlight away takes the choice back.
    retval_ = chooses ? shown_[slot - 1] : 0;
    formscroll();
  }

  void scroll(int step) {
    if (step > 0 ? scroll_ >= count_ - 1 : scroll_ <= 0) return;
    scroll_ += step;
    if (chosen_ > 0) {
      chosen_ -= step;
      if (chosen_ < 1 || chosen_ > slots) chosen_ = 0, retval_ = 0;
    }
    formscroll();
  }

  void choosePage() {
    const int page = pages_->currentIndex() + 1;
    scroll_ = chosen_ = 0;
    retval_ = 0;
    if (page == CardIndex) shapes_.setFilter(T::formname != "" || T::lf_nr != 0);
    if (page == Suppliers) shapes_.setFilter(T::formliefer != "" || T::formnum != "");
    formscroll();
  }

  void handBack() {
    windows::ShapeChoice choice{.recno = retval_};
    const auto shape = retval_ ? session().findRecno<T>(retval_) : std::nullopt;
    if (shape && !keepSize_->value().toBool()) {
      choice.size = std::pair((*shape)[T::formbreite].toDouble(), (*shape)[T::formhohe].toDouble());
    }
    finish(choice);
  }

  Cursor<T> shapes_;
  Canvas* canvas_;
  ShapePreviews previews_;
  std::vector<ShapeDetails*> details_;
  QTabBar* pages_ = nullptr;
  CheckBox* keepSize_ = nullptr;
  std::array<qint64, slots> shown_{};
  int scroll_ = 0, count_ = 0, chosen_ = 0;
  qint64 retval_ = 0;
};

}  // namespace

REGISTER_WINDOW(ShapeChoiceWindow, windows::formwahl, [] { return windows::ShapeChoiceArguments{50, 32}; });

}  // namespace optics
