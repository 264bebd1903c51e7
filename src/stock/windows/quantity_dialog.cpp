/*
 * Asks for a direction and a number of pieces and returns them as one signed number. The article
 * is copied into a working list of one row, from which the displays above the input read. The
 * dialog itself writes nothing to the stock; its caller gets the number and does the booking.
 */
#include <QSpinBox>

#include "core/settings.h"
#include "data/procedures/branches.h"
#include "data/tables/stock/clager.h"
#include "frame/contracts/stock.h"
#include "frame/form.h"

namespace stock {
namespace {

using windows::QuantityArguments;

/// Asks how many pieces of an article come in or go out. The stock desk books them.
class QuantityDialog : public Dialog<int> {
 public:
  explicit QuantityDialog(const QuantityArguments& arguments)
      : Dialog({.name = "wTimeOut", .caption = "Warenzugan / Abgang", .headline = "Zugang/Abgang"}),
        article_(workingList<QuantityStock>({copyOf(arguments.article)})) {
    count_->setObjectName("spStuck");
    // The count starts at 1, so zero and negative numbers cannot be entered; the sign comes from
    // the direction alone.
    count_->setRange(1, 100);
    count_->setAlignment(Qt::AlignRight);
    count_->setMinimumWidth(80);
    const auto shown = [this](const FieldInfo& field) { return ui::display(article_, field); };
    QWidget* article = ui::fields({{"Filiale", branch()},
                                   {"Artikelnummer", shown(QuantityStock::art_nr)},
                                   {"Lieferant", shown(QuantityStock::handler)->wide()},
                                   {"Gruppe", shown(QuantityStock::gruppe)->wide()},
                                   {"Artikel", shown(QuantityStock::artikel)->wide()},
                                   {"Bezeichnung", shown(QuantityStock::bez)->wide()},
                                   {"VK-Preis", shown(QuantityStock::vk_preis)->named("txtPreis")->chars(10)}});
    // The row of lens values is built for contact lenses; other kinds pass a null pointer in its
    // place.
    setContent(ui::column(
        {ui::group("Artikel",
                   ui::column({article, arguments.kind == StockKind::ContactLenses ? lensValues() : nullptr})),
         ui::group("", ui::row({direction_, ui::stretch(), "Stück", count_}))}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern u. zurück"}, {Cmd::Back, "abbrechen", "abbrechen"}});
  }

 private:
  // A record without a table has no fields to copy and yields a blank row, so the dialog can still
  // be shown.
  static Row<QuantityStock> copyOf(const Record& article) {
    Row<QuantityStock> copy;
    if (article.tablePtr()) copy.copyFrom(article);
    return copy;
  }

  TextBox* branch() {
    const qint64 number = article_[QuantityStock::filiale];
    TextBox* box = ui::textInput("txtFiliale")->withValue(branchShortName(session(), number))->readOnly()->wide();
    // An article of another branch than the one this shop is set to shows its branch in bold red,
    // as a warning before pieces are booked there.
    if (number != oSettings.ShopNumber) box->setStyleSheet("color: rgb(255, 0, 0); font-weight: bold");
    return box;
  }

  QWidget* lensValues() {
    const auto shown = [this](const FieldInfo& field, int chars = 5) {
      return ui::display(article_, field)->chars(chars);
    };
    return ui::table({{"BC 1", "BC 2", "Sph", "Cyl", "Achse", "Dm", "Material"},
                      {shown(Clager::bas1), shown(Clager::bas2), shown(Clager::sta), shown(Clager::cyl),
                       shown(Clager::ax), shown(Clager::dur), shown(Clager::mat, 16)}});
  }

  // The count is selected, so that typing replaces it straight away.
  void FirstActivate() override {
    count_->setFocus();
    count_->selectAll();
  }

  void tssaveback() override {
    // Takes over text that is still being typed, so that value() below gives what the box shows.
    count_->interpretText();
    // The option values 1 and -1 serve as the sign: 5 pieces as "Zugang" give 5, as "Abgang" -5.
    finish(int(direction_->value().toInt()) * count_->value());
  }

  Cursor<QuantityStock> article_;
  OptionGroup* direction_ = ui::optionInput("opgZuAb", {{1, "Zugang"}, {-1, "Abgang"}});
  QSpinBox* count_ = new QSpinBox;
};

}  // namespace

REGISTER_WINDOW(QuantityDialog, windows::zugang, [] {
  return QuantityArguments{StockKind::ContactLenses, *Session().find<Clager>(Clager::filiale == 2)};
});

}  // namespace stock
