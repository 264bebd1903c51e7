/*
 * Lets the user narrow the article catalogue with three combined filters and returns the number of
 * the article chosen. A change in a filter box runs setfilter, which builds one condition from all
 * the boxes and sets it on the articles_ cursor that the grid shows. The accept button runs take,
 * which reads the article from the same cursor, so the current row of the grid is the answer.
 */
#include "contactlenses/lenschoice/rules/filter_values.h"
#include "core/messages.h"
#include "core/text.h"
#include "data/tables/stock/clartik.h"
#include "frame/contracts/contactlenses.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace contactlenses {
namespace {

/// Narrows the catalogue by supplier, goods group and product family and answers the article chosen.
class PreselectionDialog : public Dialog<qint64> {
 public:
  PreselectionDialog()
      : Dialog({.name = "wClPreSearch", .caption = "Vorauswahl", .size = {900, 520}}),
        articles_(session().newCursor<Clartik>()) {
    articles_.sortBy({Clartik::handler, Clartik::artikel, Clartik::bez});
    // The order matters, as the layout below places the boxes by their index in filters_.
    const std::pair<FieldOf<QString>, const char*> filters[] = {
        {Clartik::handler, "cboLieferant"}, {Clartik::gruppe, "cboGruppe"}, {Clartik::artikel, "cboFamilie"}};
    for (const auto& [field, name] : filters) {
      // The first entry stands for no restriction; setfilter compares with the same constant.
      auto* box = ui::comboInput(name, textChoices(QStringList{ALLBRILL_LOC} + valuesOf(field)))->chars(20);
      box->onChange([this] { setfilter(); });
      filters_.push_back({box, field});
    }
    auto* grid = new Grid("grdClartik", articles_,
                          {{.caption = "Lieferant", .field = Clartik::handler, .chars = 10},
                           {.caption = "Warengruppe", .field = Clartik::gruppe, .chars = 10},
                           {.caption = "Produktfamilie", .field = Clartik::artikel, .chars = 16},
                           {.caption = "Bezeichnung", .field = Clartik::bez, .chars = 22, .stretch = true},
                           {.caption = "Preis", .field = Clartik::vk_preis}});
    setContent(ui::column({ui::row({"Lieferfirma", filters_[0].first, "Warengruppe", filters_[1].first,
                                    "Produktfamilie", filters_[2].first, ui::stretch()}),
                           ui::grow(grid)}));
    setbuttons({{Cmd::Okay, "übernehmen", "mit diesem Artikel weiter", [this] { take(); }},
                {Cmd::Back, "abbrechen", "ohne Vorauswahl schließen"}});
  }

 private:
  QStringList valuesOf(const FieldOf<QString>& field) {
    return filterValues(session().rows<Clartik>().distinct(field));
  }

  void setfilter() {
    // Starts without a condition and adds one for each box with a real choice, joined by "and".
    // With a supplier and a family chosen both must match, and with no choice the whole catalogue
    // is shown.
    Condition filter;
    for (const auto& [box, field] : filters_) {
      const QString value = box->value().as<QString>();
      if (!value.isEmpty() && value != ALLBRILL_LOC) filter = filter && field.is(value);
    }
    articles_.setFilter(filter);
  }

  void take() {
    // An empty result leaves no current row to read, so the dialog refuses and does not finish.
    if (articles_.eof()) throw Refusal("Bitte einen Artikel wählen.");
    finish(articles_[Clartik::art_nr]);
  }

  Cursor<Clartik> articles_;
  /// Supplier, goods group and product family, each with the field it narrows.
  std::vector<std::pair<ComboBox*, FieldOf<QString>>> filters_;
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::PreselectionDialog, windows::clpresearch);
