/*
 * Edits the price factor that a stock keeps for one supplier and line. The constructor resolves
 * the stock from its table name, opens a cursor on that stock's factor table and binds the fields
 * to it. Init then places the cursor on the matching row or appends a new one, so the fields and
 * the delete button work on the cursor's current row.
 */
#include "core/text.h"
#include "frame/contracts/stock.h"
#include "frame/form.h"
#include "stock/rules/prices.h"

namespace stock {
namespace {

using windows::FactorArguments;

// Throws while the members are still being initialised, so no cursor is opened for a stock that
// has no factor table.
const Stock& pricedStock(const QString& tableName) {
  const Stock* stock = stockOfTable(tableName);
  if (!stock || !stock->factors) throw Refusal("Für dieses Lager gibt es keine Preisfaktoren.");
  return *stock;
}

/// Shows the price factor of one line of a supplier, and creates it when it is missing.
class FactorWindow : public Form {
 public:
  explicit FactorWindow(const FactorArguments& arguments)
      : Form({.name = "wFaktor", .caption = "Vorhand. Faktor ändern ?", .modal = true}),
        arguments_(arguments),
        stock_(pricedStock(arguments.stock)),
        factor_(session().fileselect(stock_.factors)) {
    // The lambda below takes a copy of this flag, because it is called after the constructor has
    // returned.
    const bool hasMarkUp = stock_.layout == Layout::Items;
    TextBox* markUp = ui::edit(factor_, FactorFields::aufschlag)->chars(8);
    markUp->visibleWhen([=] { return hasMarkUp; });
    ComboBox* factor = ui::combo(factor_, FactorFields::fakto, textChoices(priceListNames()))->typable()->chars(8);
    factor->validate([](const Value& typed) { return checkedFactor(typed.toText()); });
    factor->onFocus([factor] { factor->lineEdit()->selectAll(); });
    // Picking a price list leads on to the mark-up. Stocks of another layout hide that field, so
    // they get no such jump.
    if (hasMarkUp) connect(factor, &QComboBox::activated, markUp, [markUp] { markUp->setFocus(); });

    const auto shown = [](const char* name, const QString& text) {
      return ui::textInput(name)->withValue(text)->readOnly()->wide();
    };
    const auto edit = [this](const FieldInfo& field) { return ui::edit(factor_, field)->chars(8); };
    auto* remove = ui::button("cmdLoeschen", "Faktor löschen", [this] { removeFactor(); })->withIcon("trash");
    setContent(
        ui::column({ui::group("", ui::fields({{"Lieferant", shown("txtLieferant", arguments.supplier)},
                                              {hasMarkUp ? "Linie" : "Gruppe", shown("txtLinie", arguments.line)},
                                              {"Faktor", factor},
                                              {"Aufschlag", markUp},
                                              {"Bonus", edit(FactorFields::bonus)},
                                              {"Netto", edit(FactorFields::netto)},
                                              {"Bonus Outlet", edit(FactorFields::outbonus)},
                                              {"Netto Outlet", edit(FactorFields::outnto)}})),
                    ui::row({ui::stretch(), remove->enabledWhen([this] { return !factor_.isNew(); })})}));
    setbuttons({{Cmd::SaveBack, "speichern", "Speichern"}, {Cmd::Back, "zurück", "Abbrechen"}});
  }

 private:
  // Without a supplier there is no key to look for, so the window gives a notice and does not
  // open.
  bool Init() override {
    if (isBlank(arguments_.supplier)) {
      inform(FAKTOR_LOC);
      return false;
    }
    if (factor_.locate(isFactorOf(stock_, arguments_.supplier, arguments_.line))) return true;
    factor_.append(newFactor(stock_, arguments_.supplier, arguments_.line));
    // Set for a new row alone: a factor that was found keeps its stored bonus, whatever the
    // arguments say.
    factor_.set(FactorFields::bonus, arguments_.bonus);
    setWindowTitle("Neuen Faktor bestimmen ?");
    contsteuerbutton().setHeadline(windowTitle());
    return true;
  }

  void removeFactor() {
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    factor_.newtabledelete();
    tssaveback();
  }

  void tsclose() override { tsback(); }

  // stock_ has to stay declared ahead of factor_: members are initialised in this order, and
  // factor_ opens the table that stock_ names.
  FactorArguments arguments_;
  const Stock& stock_;
  Cursor<FactorFields> factor_;
};

}  // namespace

REGISTER_WINDOW(FactorWindow, windows::wFaktor, [] { return FactorArguments{"lager", "DANUBIA", "Wachau"}; });

}  // namespace stock
