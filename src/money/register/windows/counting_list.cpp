/*
 * Lets the cashier enter how many of each note and coin there are, and hands the count back on
 * "übernehmen". All controls work on the one map in count_: a typed number is written to it at
 * once, and the row amounts and the total are reckoned from it by callbacks. Nothing therefore has
 * to be collected from the fields at the end.
 */
#include "money/register/windows/counting_list.h"

#include "core/numbers.h"
#include "core/variants.h"
#include "frame/form.h"

namespace money {

// The sample count registered below gives 150 + 70 + 24 + 3.40 = 247.40.
Decimal CashCount::zahlsumme() const {
  Decimal sum;
  for (const auto& [worth, count] : pieces) sum += worth * count;
  return sum;
}

namespace {

class CountingList : public Dialog<CashCount> {
 public:
  explicit CountingList(CashCount count)
      : Dialog({.name = "wZaehlliste", .caption = "Zählliste"}), count_(std::move(count)) {
    const bool francs = isCountry(Country::Switzerland);
    using Worths = std::vector<Decimal>;
    const Worths notes = francs ? Worths{1000, 200, 100, 50, 20, 10} : Worths{500, 200, 100, 50, 20, 10, 5};
    const Worths coins = francs ? Worths{5, 2, 1, 0.5_dec, 0.2_dec, 0.1_dec, 0.05_dec}
                                : Worths{2, 1, 0.5_dec, 0.2_dec, 0.1_dec, 0.05_dec, 0.02_dec, 0.01_dec};
    auto* sum = ui::label({}, Label::Look::Large)->named("lblZahlsumme")->showing([this] {
      return formatMoney(count_.zahlsumme());
    });
    setContent(
        ui::column({ui::row({denominations("Scheine", notes), denominations("Münzen", coins)}),
                    ui::lightPanel(ui::row({ui::label("Bargeldsumme", Label::Look::Strong), ui::stretch(), sum}))}));
    setbuttons({{Cmd::SaveBack, "übernehmen", "Zählung für das Tagesende übernehmen", [this] { finish(count_); }},
                {Cmd::Back, "abbrechen"}});
  }

 private:
  QWidget* denominations(const QString& title, const std::vector<Decimal>& worths) {
    std::vector<std::vector<ui::Item>> rows{{"Wert", "Stück", "Betrag"}};
    for (const Decimal worth : worths) {
      // Control names use the worth in cents to stay free of decimal points: 0.05 gives txtStk5,
      // 50 gives txtStk5000.
      const QString cents = (worth * 100).toString(0);
      // Reading with [] adds a missing worth with 0 pieces, so the answer also holds denominations
      // that were left blank; they add nothing to the sum.
      TextBox* pieces = ui::numberInput("txtStk" + cents, 5, 0)->blankZero()->withValue(count_.pieces[worth]);
      pieces->validate([](const Value& typed) {
        if (typed.toInt() < 0) throw Refusal("Die Stückzahl darf nicht negativ sein.");
        return typed;
      });
      // The worth is captured by value because the loop variable is gone when the handler runs.
      pieces->onChange([this, pieces, worth] { count_.pieces[worth] = pieces->value().toInt(); });
      auto* amount = ui::numberInput("txtSumme" + cents, 10)->blankZero()->showing([this, worth] {
        return worth * count_.pieces[worth];
      });
      rows.push_back({ui::label(formatMoney(worth))->aligned(Qt::AlignRight | Qt::AlignVCenter), pieces, amount});
    }
    return ui::group(title, ui::column({ui::table(rows, 6), ui::stretch()}));
  }

  CashCount count_;
};

}  // namespace

REGISTER_WINDOW(CountingList, zaehlliste, [] { return CashCount{{{50, 3}, {10, 7}, {2, 12}, {0.2_dec, 17}}}; });

}  // namespace money
