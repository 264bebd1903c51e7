/*
 * Offers categories for the caller's customer and order, and the palette that gives them their
 * colours; the two are stored in different ways. A chosen category stays in its option group until
 * Save() writes it to the caller's cursors, so "Abbrechen" drops it. A new colour or a reset is
 * stored at once through the window's own session, and "Abbrechen" does not take it back. The
 * swatches paint from palette_, so whatever stores a colour must also change it there.
 */
#include "core/colours.h"
#include "data/tables/customers/category.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_head.h"
#include "frame/access/access.h"
#include "frame/contracts/customers.h"
#include "frame/form.h"

#include <QAbstractButton>

namespace customers {
namespace {

constexpr int categories = 7;

/// Something that a category colours, with its column of the palette.
struct Area {
  const char* caption;
  Field<Category, qint64> palette;
  /// The name of its category 1.
  const char* first = "Category 1";
};

// The two areas belong to OrderHead::cat1 and OrderHead::cat2, in this order. A kind without a
// case of its own gets the spectacle areas.
std::array<Area, 2> areasOf(OrderKind kind) {
  switch (kind) {
    case OrderKind::ContactLenses: return {{{"Dioptrien", Category::catcl1}, {"Linsendaten", Category::catcl2}}};
    case OrderKind::HearingAids:
      return {{{"Audiogramm", Category::cathg1}, {"1=Hörgerätedaten/2=Otoplastik", Category::cathg2}}};
    default:
      return {{{"Auftrag Brille 1", Category::catcolor1}, {"Auftrag Brille 2", Category::catcolor2, "wenn leer"}}};
  }
}

/// Chooses the colour categories of the caller's customer and order, and edits the shop's palette.
class CategoryWindow : public Form {
 public:
  explicit CategoryWindow(const windows::CategoryArguments& arguments)
      : Form({.name = "wcategory", .caption = "Client-category", .modal = true}),
        palette_(session().rows<Category>().all()) {
    // The categories must reach the records that the caller has open, so its session is used when
    // it passes one. The palette comes from the window's own session in either case.
    Session& records = arguments.records ? *arguments.records : session();
    std::vector<ui::Item> cards{
        card("Optiongroup1", {"Stammfarbe", Category::catcolor}, records.fileselect<Stamm>(), Stamm::cat)};
    if (arguments.order && !arguments.customerOnly) {
      const AnyCursor order = records.fileselect(orderTable(arguments.order.kind));
      const auto areas = areasOf(arguments.order.kind);
      cards.push_back(orderSection(ui::row({card("Optiongroup2", areas[0], order, OrderHead::cat1),
                                            card("Optiongroup3", areas[1], order, OrderHead::cat2)})));
    }
    setContent(ui::row(cards));
    setbuttons({{Cmd::Lts01, "Reset", "Farben zurücksetzen", [this] { reset(); }, "arrow-counterclockwise"},
                {Cmd::SaveBack, "Speichern", "Speichern und zurück"},
                {Cmd::Close, "Abbrechen", "Änderungen verwerfen und zurück"}});
  }

 private:
  struct Chosen {
    OptionGroup* options;
    AnyCursor record;
    FieldInfo field;
  };

  QWidget* card(const QString& name, const Area& area, const AnyCursor& record, const FieldInfo& field) {
    // The position in the list is both the stored category and the row of the palette. After
    // "standard" (0) and the area's own name (1) the size is 2, so the loop goes on with "Category
    // 2" and ends with "Category 6".
    QStringList names{"standard", area.first};
    while (names.size() < categories) names << QString("Category %1").arg(names.size());
    auto* options = ui::optionInput(name, numberedChoices(names, 0))->stacked()->withValue(record.value(field));
    chosen_.push_back({options, record, field});
    std::vector<ui::Item> swatches;
    // A palette with fewer than seven rows gets fewer swatches, as palette_ must not be read past
    // its end.
    for (int category = 0; category < std::min<int>(categories, int(palette_.size())); ++category) {
      swatches.push_back(swatch(area.palette, category));
      // Gives the option the height of its swatch, so that the two columns stay level.
      options->button(category)->setFixedHeight(swatches.back().widget->minimumHeight());
    }
    return ui::group(area.caption, ui::row({ui::column({options}), ui::column(swatches, 4)}));
  }

  // The control's name is the column name followed by the category: "catcolor2" is category 2 of
  // the column catcolor.
  QWidget* swatch(Field<Category, qint64> column, int category) {
    auto* button = ui::button(QString("%1%2").arg(column.name).arg(category), "click to change color",
                              [=, this] { changeColour(column, category); });
    button->setFixedHeight(28);
    ui::track(button, [=, this] {
      const QColor colour = colourOfNumber(palette_[category][column]);
      // Dark colours get white text. Pure red has a grey value of 87 and gets it; pure yellow has
      // 215 and keeps the default text colour.
      setColours(button, colour, qGray(colour.rgb()) < 150 ? QColor(Qt::white) : QColor());
    });
    return button;
  }

  /// Its room is kept while it is hidden, so that the window need not grow.
  QWidget* orderSection(QWidget* cards) {
    // Without the right, expanded_ stays false and the cards stay hidden.
    auto* opener =
        ui::button("cmdAuftrfarbe", "Auftrag Farbe", [this] { expanded_ = granted("statistk"); })->withIcon("palette");
    auto* closed = ui::column({ui::stretch(), ui::row({ui::stretch(), opener, ui::stretch()}), ui::stretch()});
    ui::visibleWhen(closed, [this] { return !expanded_; });
    ui::visibleWhen(cards, [this] { return expanded_; });
    auto* section = ui::row({ui::grow(closed), ui::grow(cards)});
    // The size hint depends on the style, so the cards are polished before they are measured.
    cards->ensurePolished();
    section->setMinimumWidth(cards->sizeHint().width());
    return section;
  }

  void changeColour(Field<Category, qint64> column, int category) {
    // Just the customer column needs this right; the columns for orders can be changed without it.
    if (column.hash == Category::catcolor.hash && !granted("setcolor")) return;
    // A reference into palette_, so that set() below changes the swatch's colour together with the
    // row to be stored.
    Row<Category>& row = palette_[category];
    if (const auto colour = chooseColour(colourOfNumber(row[column])))
      // Forced: the colour is the choice made now; the latest one stands.
      session().update(row.set(column, colourNumber(*colour)), Force::Yes);
  }

  void reset() {
    if (!granted("setcolor")) return;
    Transaction transaction{session()};
    // Read again and held: a colour that another workstation has changed since the window opened is reset too.
    Rows<Category> palette = session().rows<Category>().held();
    // Only catcolor goes back to its default in catset; the colours of the order areas stay as
    // they are.
    for (Row<Category>& row : palette) row.set(Category::catcolor, row[Category::catset]);
    session().update(palette);
    transaction.commit();
    // Taken over after the commit, so that the swatches show what has been stored.
    palette_ = palette;
  }

  bool Save() override {
    for (const Chosen& chosen : chosen_) {
      // A cursor without a current record has nothing to take the category and is passed over.
      if (!chosen.record.eof()) chosen.record.setValue(chosen.field, chosen.options->value());
    }
    return true;
  }

  // Leaves without calling Save(), which is what drops the chosen categories.
  void tsclose() override { Release(); }

  Rows<Category> palette_;
  std::vector<Chosen> chosen_;
  bool expanded_ = false;
};

}  // namespace

REGISTER_WINDOW(CategoryWindow, windows::category, [] {
  return windows::CategoryArguments{100001, {OrderKind::Spectacles, 100001}};
});

}  // namespace customers
