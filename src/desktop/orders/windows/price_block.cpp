/*
 * Builds the price table of one order on the cursor of its charges and keeps the calculated
 * amounts in step with it. An edit of the charges in edit mode runs preisberech(), which writes
 * the calculated record back and starts a timer; when that fires, the account positions are
 * rebuilt. The labels for the totals work out their amounts from the charges record whenever they
 * are shown, so they hold no copy. The discount can lead either way: its amount yields the
 * percentage or, with the box ticked, the percentage yields the amount.
 */
#include "desktop/orders/windows/price_block.h"

#include <QScopedValueRollback>
#include "accounts/positions/rules/rebuild.h"

#include "accounts/prices/rules/payment_state.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/spectacle_fields.h"

namespace desktop {
namespace {

using Look = Label::Look;

QString captionOf(PositionType type, OrderKind kind) {
  switch (type) {
    case PositionType::Service: return kind == OrderKind::Spectacles ? "Refraktion" : "Anpassung";
    case PositionType::Work: return "Arbeit";
    case PositionType::TradeGoods: return "Handelsware";
    case PositionType::InsurerShare: return "− Kasse";
    case PositionType::Deductible: return "+ Selbstbehalt";
    case PositionType::Discount: return "− Nachlass";
    case PositionType::Deposit: return "− Anzahlung";
    default: return "Sonstiges";
  }
}

/// The goods groups of the kind's line of business and the general ones.
Condition groupsOf(OrderKind kind) {
  // The kind serves as an index after subtracting 1, so its values have to run from 1 to 3; kind 2
  // picks "K". The arrays of names and captions in the constructor depend on the same numbering.
  const char* businesses[] = {"O", "K", "H"};
  return Wgruppen::warenart.beginsWith(businesses[int(kind) - 1]) || Wgruppen::warenart.beginsWith("A");
}

/// Those that a charge offers.
Condition groupsOf(const ChargeFields& charge, OrderKind kind) {
  Condition offered = Wgruppen::zeiggruppe.beginsWith(QChar(charge.groupLetter)) && groupsOf(kind);
  // The insurer's share and the deductible have one letter.
  return charge.groupLetter == 'K' ? offered && Wgruppen::pos_typ == positionCode(charge.type) : offered;
}

// The empty first choice lets a charge go without a group. Filtering here lets one wide result
// serve the lists of all charges, while rows already read with the narrower condition simply pass
// the test again.
Choices groupChoices(const Rows<Wgruppen>& groups, const Condition& offered) {
  Choices choices{{"", "", {"Standard"}}};
  for (const auto& group : groups) {
    if (offered.matches(group))
      choices.push_back({group[Wgruppen::kurznam], group[Wgruppen::kurznam], {group[Wgruppen::gruppe]}});
  }
  return choices;
}

}  // namespace

PriceBlock::PriceBlock(Desktop& desk, const QString& name, OrderKind kind)
    : Block(desk, name), kind_(kind), charges_(desk.session.fileselect(chargesTable(kind))) {
  const bool isSpectacles = kind == OrderKind::Spectacles;
  const char* goodsNames[] = {"txtBrillenSum", "txtPr_Cl_ReLi", "txtSystem3"};
  const char* goodsCaptions[] = {"davon Brillen ", "davon Linsen ", "davon Systeme "};
  Label* goods = ui::label({}, Look::Note)->named(goodsNames[int(kind) - 1]);
  goods->showing([this, caption = goodsCaptions[int(kind) - 1]] { return caption + formatMoney(totals().goods); });
  Label* paid = ui::label({}, Look::Note)->named("tsbeschriftung3")->showing([&desk] {
    return accounts::paymentStatus(desk.head().record()) == accounts::PaymentStatus::Paid ? "Bezahlt" : "Offen";
  });

  std::vector<Line> lines = goodsLines();
  // One statement for the lists of all charges; each list is read again when it opens.
  const Rows<Wgruppen> groups = Session().rows<Wgruppen>(groupsOf(kind)).all();
  // The order of allChargeFields decides what stands above each total: the subtotal comes right
  // after Other and the amount right after Discount. It also sets the path of the Enter key,
  // because chargeLine() links each amount box to the one before. Every line has to fill four
  // columns, hence the spans.
  for (const ChargeFields& charge : allChargeFields) {
    lines.push_back(chargeLine(charge, groups));
    if (charge.type == PositionType::Other) {
      lines.push_back({ui::spanning(2, ui::label("Zwischensumme", Look::Strong)), goods,
                       total("txtZwiSumme", Look::Strong, [this] { return totals().subtotal(); })});
    } else if (charge.type == PositionType::Discount) {
      lines.push_back(
          {ui::spanning(3, ui::label("Betrag", Look::Strong)),
           total(isSpectacles ? "txtBetrag2" : "txtBetrag", Look::Strong, [this] { return totals().amount(); })});
    }
  }
  lines.push_back({ui::spanning(2, ui::label("Rest", Look::Heading)), paid,
                   total("txtRest", Look::Heading, [this] { return totals().rest(); })});
  setContent(ui::table(lines, 2));

  // With no interval set, the timer fires once control is back in the event loop. Several starts
  // before that lead to a single rebuild. Edit mode is tested again on firing, as it may have
  // ended since the start.
  rebuild_.setSingleShot(true);
  rebuild_.callOnTimeout(this, [this] {
    if (this->desk.editsOrder()) guarded([this] { accounts::fillkonto(this->desk.session, this->desk.shownOrder()); });
  });
  // Only edits recalculate, not other changes of the cursor. Values that preisberech() itself sets
  // may come back here, where its calculating_ flag ends the call at once.
  charges_.changed().listen(this, [this](AnyCursor::Change change) {
    if (change == AnyCursor::Change::Edited && this->desk.editsOrder()) preisberech();
  });
  // A percentage held during one edit must not govern the discount in the next.
  desk.editModeChanged.listen(this, [this] { keepsPercentage_->setValue(false); });
}

std::vector<PriceBlock::Line> PriceBlock::goodsLines() {
  std::vector<Line> lines;
  const auto add = [&](const QString& caption, const FieldInfo& text, const QString& name,
                       std::function<Decimal()> amount) {
    lines.push_back({caption, ui::spanning(2, ui::edit(charges_, text)->chars(8)->wide()),
                     total(name, Look::Plain, std::move(amount))});
  };
  // For spectacles the two sides stand for the two pairs: side value 0 takes the first entry of
  // bothPairs and is captioned "Brille 1".
  for (const Side side : bothSides) {
    const QString number = QString::number(int(side) + 1);
    const QString where = side == Side::Right ? " rechts" : " links";
    if (kind_ == OrderKind::Spectacles) {
      const Pair pair = bothPairs[int(side)];
      add("Brille " + number, pairFields(pair).lineText, "txtBrille" + number + "sum",
          [this, pair] { return accounts::pairTotal(charges_.record(), pair); });
    } else if (kind_ == OrderKind::ContactLenses) {
      // The amount function keeps a reference to these fields, so they have to outlive this
      // method.
      const ContactLensFields& lens = contactLensFields(side);
      add("Linse" + where, lens.lineText, QString("txt") + lens.amount.name,
          [this, &lens] { return charges_.record()[lens.amount]; });
    } else {
      add("System" + where, side == Side::Right ? Hgauftr::sys1bez : Hgauftr::sys2bez, "txtSystem" + number,
          [this, side] { return accounts::systemTotal(charges_.record(), side); });
    }
  }
  return lines;
}

// The group's callback refers to the charge long after this method has returned, so the charge
// must come from a lasting table such as allChargeFields.
PriceBlock::Line PriceBlock::chargeLine(const ChargeFields& charge, const Rows<Wgruppen>& groups) {
  const Condition offered = groupsOf(charge, kind_);
  ComboBox* group =
      ui::combo(charges_, charge.shortName, groupChoices(groups, offered))
          ->chars(2)
          ->refetching([offered] { return groupChoices(Session().rows<Wgruppen>(offered).all(), offered); })
          ->tip("Warengruppe")
          ->onChange([this, &charge] { takeGroup(charge); });
  ui::Item text = wideBox(charges_, charge.text);
  TextBox* amount = amountBox(charges_, charge.amount);
  // Enter runs down the amounts, Tab through all fields.
  if (lastAmount_) {
    lastAmount_->onEnter([amount] {
      amount->setFocus(Qt::TabFocusReason);
      amount->selectAll();
    });
  }
  lastAmount_ = amount;

  if (charge.type == PositionType::Discount) {
    // A discount typed as an amount unticks the box; otherwise the next calculation would
    // overwrite it from the percentage.
    text = ui::grow(ui::row({text, discountPercentage()}, 4));
    amount->validate([this](const Value& typed) { return keepsPercentage_->setValue(false), typed; });
  }
  Label* caption = ui::label(captionOf(charge.type, kind_), Look::Caption);
  if (charge.type == PositionType::Deposit) {
    // A plus sign in the deposit's group code turns the line from a deduction into an additional
    // payment, in its caption only.
    caption->showing([this, usual = caption->text()] {
      return charges_[OrderCharges::anzkurz].contains('+') ? "+ Aufzahlung" : usual;
    });
  }
  return {caption, group, text, amount};
}

QWidget* PriceBlock::discountPercentage() {
  percentage_->chars(6)->blankZero()->tip("Nachlass in Prozent");
  percentage_->validate([](const Value& typed) {
    // The sign is ignored, so -100 and 100 are both accepted and 100.5 is refused.
    if (typed.toDecimal().abs() > 100) throw Refusal("Ein Nachlass kann höchstens 100 % betragen!");
    return typed;
  });
  percentage_->onChange([this] {
    // The box has to be ticked first, because preisberech() turns the percentage into a discount
    // only when it is.
    keepsPercentage_->setValue(true);
    preisberech();
  });
  ui::track(percentage_, [this] {
    const Decimal percent = totals().discountPercent().rounded();
    // While the box is unticked, the percentage follows the discount amount. Ticked, what was
    // typed stays and is not replaced by a rounded value calculated back from the amount.
    if (!keepsPercentage_->isChecked() && percent != percentage_->value().toDecimal()) percentage_->setValue(percent);
  });
  return ui::row({percentage_, keepsPercentage_->tip("Der Prozentsatz bleibt, wenn sich Preise ändern")}, 3);
}

Label* PriceBlock::total(const QString& name, Look look, std::function<Decimal()> amount) {
  Label* label = ui::label({}, look)->named(name)->aligned(Qt::AlignRight | Qt::AlignVCenter);
  // Its digits stand under those of the boxes.
  label->setContentsMargins(0, 1, 5, 1);
  return label->showing([amount] { return formatMoney(amount()); });
}

// Looks for the chosen code among the groups this charge offers, since the code alone does not say
// which charge is meant. If none is found, an empty row supplies the values. The group's own name
// stands in for a blank rechtext, and its price is taken only if the amount is zero, so an amount
// of 20 already entered survives a change of group.
void PriceBlock::takeGroup(const ChargeFields& charge) {
  const auto found =
      desk.session.find<Wgruppen>(groupsOf(charge, kind_) && Wgruppen::kurznam == charges_[charge.shortName]);
  const Row<Wgruppen> group = found.value_or(Row<Wgruppen>());
  charges_.set(charge.text, group[isBlank(group[Wgruppen::rechtext]) ? Wgruppen::gruppe : Wgruppen::rechtext]);
  if (charges_[charge.amount].isZero()) charges_.set(charge.amount, group[Wgruppen::preis]);
}

void PriceBlock::preisberech() {
  // Setting fields below can trigger this method again through the change listener; the flag stops
  // that recursion.
  if (calculating_ || charges_.eof()) return;
  const QScopedValueRollback guard(calculating_, true);
  charges_.assign(accounts::preisberech(desk.session, kind_, desk.head().record(), charges_.record()));
  // The rebuild still sees the discount set below, as the timer cannot fire before the event loop
  // is reached. Outside edit mode, as when showOrder() calls, its callback does nothing.
  rebuild_.start();
  if (!keepsPercentage_->isChecked()) return;
  // This comes after the calculated record has been assigned, so that the percentage applies to
  // the new totals and not to the previous ones.
  charges_.set(OrderCharges::nachl, totals().discountOf(percentage_->value().toDecimal()));
}

}  // namespace desktop
