/*
 * Edits one supplier document, or with linkdata one plain linked file, through controls bound
 * directly to the cursor's row. The constructor lays out the controls, Init() then creates the row
 * or goes to it, and Save() checks and completes it before the base class stores it. In between,
 * handlers on the controls derive further fields, mostly through the rules in supplier_document.h,
 * which also decide what is visible. Which net field accepts input and whether the shares show is
 * state of the window and is not stored with the document.
 */
#include "core/settings.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/suppliers/bestell.h"
#include "data/tables/suppliers/linkfiles.h"
#include "data/tables/suppliers/linkliefers.h"
#include "frame/access/purchase_prices.h"
#include "frame/contracts/money.h"
#include "frame/controls/branch_choice.h"
#include "frame/dialogs/pick_list.h"
#include "frame/field_labels.h"
#include "frame/form.h"
#include "money/documents/rules/supplier_document.h"
#include "money/documents/windows/linked_file_panel.h"

namespace money {
namespace {

using F = LinkedFile;

/// Records one invoice, credit note or delivery note of a supplier, or the few data of a plain linked file.
class SupplierDocumentWindow : public Form {
 public:
  // The row is chosen only later, in Init(), so conditions that depend on its values are handed to
  // the controls as functions and not evaluated here. Both tables are read through the common
  // LinkedFile fields, which lets the same panels serve either one.
  explicit SupplierDocumentWindow(const windows::SupplierDocumentArguments& arguments)
      : Form({.name = "wDokusLfs",
              .caption = arguments.linkdata       ? "Verknüpfte Datei"
                         : arguments.deliveryNote ? "Lieferschein"
                                                  : "Lieferantenbeleg",
              .modal = true}),
        arguments_(arguments),
        document_(session().fileselect(arguments.linkdata ? tableOf<Linkfiles>() : tableOf<Linkliefers>())) {
    setMainTable(document_);
    auto* file = new LinkedFilePanel(document_);
    if (arguments.linkdata) {
      // The field that names the supplier in a document is offered here as the kind of file.
      // Letters to suppliers keep a supplier's name in it, and typable() lets the box take a text
      // outside the listed choices.
      auto* kind =
          ui::combo(document_, F::kurzname, textChoices({"", "Kundenbild", "Glasbild1", "Glasbild2"}))->typable();
      setContent(ui::column(
          {ui::group("", ui::fields({{"Art", kind}, {"Bemerkung", edit(F::bem)->wide()}})), assignment(), file}));
    } else {
      setContent(ui::row({ui::column({head(), amounts(), splits()}), ui::column({assignment(), remarks(), file})}));
    }
    setbuttons({{Cmd::Save, "Übernehmen", "Änderungen übernehmen"},
                {Cmd::SaveBack, "Speichern", "Speichern und zurück"},
                {Cmd::Back, "Abbrechen", "Änderungen verwerfen und zurück"}});
    formlabelset(*this);
    tooltiplabel(*this);
  }

 private:
  // A recno of 0 means a new record, which takes its owner from the arguments and its branch from
  // the settings. A new document is an invoice dated today unless a delivery note was asked for; a
  // plain linked file gets neither kind nor date. A record that cannot be found is reported and
  // ends in false.
  bool Init() override {
    if (arguments_.recno == 0) {
      AddNew();
      document_.assign({F::kurzname.to(arguments_.kurzname), F::kd_nr.to(arguments_.kd_nr),
                        F::lf_nr.to(arguments_.lf_nr), F::filiale.to(oSettings.ShopNumber), F::zeit.to(timeText())});
      if (!arguments_.linkdata)
        document_.assign(
            {F::lfskenn.to(arguments_.deliveryNote ? "Lieferschein" : "Rechnung"), F::lfsdatum.to(today())});
    } else if (!document_.go(arguments_.recno)) {
      warn(NODATAFOUND_LOC);
      return false;
    }
    // A stored document opens with its shares visible once the second one holds an amount. If
    // everything is in the first share, the hint shows instead.
    showsSplits_ = document_[F::lfsbtto02] > 0;
    // pieces_ is set while head() is built, and the form for a plain linked file does not build
    // it.
    if (arguments_.deliveryNote && pieces_) pieces_->setFocus();
    return true;
  }

  // The check on the amounts comes before any field is changed, so a refused save leaves the row
  // as the user entered it.
  bool Save() override {
    const bool entered = document_[F::lfsek] != 0 || document_[F::lfsnetto] != 0 || document_[F::lfsbtto] != 0;
    // Only new documents are checked. In an existing one the amounts may be hidden from the user
    // and still be stored properly, so changing its remark must not raise the question.
    if (!arguments_.linkdata && arguments_.recno == 0 && hasAmounts(document_.row()) &&
        !mayStorePurchasePrice(*this, entered, "Die Beträge dieses Belegs sind nicht erfasst.")) {
      return false;
    }
    // Marks the row as a supplier document, or as a plain file when linkdata is set.
    document_.set(F::lfs, !arguments_.linkdata);
    // A document that was never split has no total yet and takes its gross amount: 216 gross gives
    // a total of 216. A total that came from the shares is kept.
    if (!arguments_.linkdata && document_[F::lfsbttoges] == 0) document_.set(F::lfsbttoges, document_[F::lfsbtto]);
    // Goods for one pair need a pair number. A 2 is a deliberate choice and stays, anything else
    // becomes 1. It is repeated here because the goods box sets it only when its value changes.
    if (isForOnePair(document_.row()) && document_[F::brille] != 2) document_.set(F::brille, 1);
    return Form::Save();
  }

  TextBox* edit(const FieldInfo& field, const QString& tip = {}) { return ui::edit(document_, field)->tip(tip); }
  // Turns a rule on a row into a condition without arguments. The row is read at each call, so
  // visibility follows what has been entered.
  std::function<bool()> when(bool (*holds)(const Row<F>&)) {
    return [this, holds] { return holds(document_.row()); };
  }

  // The empty text is added to the list so that a choice can be taken back.
  ComboBox* listBox(const FieldInfo& field, const FieldOf<QString>& list) {
    return ui::combo(document_, field, textChoices(selectionList(session(), list) << ""));
  }

  QWidget* head() {
    auto* supplier =
        ui::combo(document_, F::kurzname, textChoices(session().rows<Firmen>().distinct(Firmen::kurzname) << ""))
            ->named("comboLieferfirma")
            ->typable()
            ->onChange([this] { proposeBonus(); });
    // The goods kind of the document is also that of its first share, so a change is passed on
    // there together with the matching account.
    auto* goods = listBox(F::lfsart, Popdat::liefware)->tip("Formularart")->onChange([this] {
      if (isForOnePair(document_.row()) && document_[F::brille] != 2) document_.set(F::brille, 1);
      bookWholeAsGoodsKind();
    });
    auto* pair =
        ui::options(document_, F::brille, numberedChoices({"Brille 1", "Brille 2"}))->visibleWhen(when(isForOnePair));
    // One lens has one side: two pieces of Brillengläser, or one piece of Fassungen, hide this
    // row.
    auto* side = ui::row({edit(F::seite)->named("txtreli")->upperCase(), "R=rechts", "L=links"});
    ui::visibleWhen(side, when(isForOneLens));
    return ui::group(
        "Beleg",
        ui::fields({{"Art des Belegs",
                     listBox(F::lfskenn, Popdat::liefschart)->named("comboLiefKenn")->tip("Art der Lieferung")},
                    {"Warenart", ui::row({goods, pair})},
                    {"Lieferant", supplier},
                    {"Name bei div. Lieferant", edit(F::nambeidiv, "Name, wenn Lieferant 'Diverses'")},
                    {"Kundennr. bei Lieferant", edit(F::kundnr, "Kundennummer")->chars(16)},
                    {"Rechnungs-/Lfs. Nummer",
                     ui::row({edit(F::lfsnum, "Lieferscheinnummer")->chars(16)->onChange([this] { checkNumber(); }),
                              "intern", edit(F::lfsintern, "interne Nummer")->chars(12)})},
                    {"Rechnungs-/Lfs. Datum", edit(F::lfsdatum, "Lieferscheindatum")},
                    {"Stück/Anzahl", ui::row({edit(F::lfsstk, "Stück der Lieferung")->keep(pieces_), side})}}));
  }

  QWidget* amounts() {
    // Runs on leaving the bonus field, which comes after the amount it applies to: 200 and then 10
    // fill in 180. Where no amount before the bonus was entered, the net amount stays as typed.
    const auto computeNet = [this] { document_.set(F::lfsnetto, netAfterBonus(document_.row())); };
    // What the shop paid for goods: shown to those who see purchase prices.
    auto* sums = ui::fields(
        {{"Netto vor Bonus",
          guardingPurchasePrice(edit(F::lfsek, "EK-Preis")->editableWhen([this] { return entry_ != Entry::NetOnly; }))},
         {"Bonus in %", edit(F::lfsbonus, "Bonus")->onLeave(computeNet)},
         {"Nettobetrag",
          guardingPurchasePrice(edit(F::lfsnetto, "Nettobetrag abzüglich event. Bonus oder Nachlass")
                                    ->editableWhen([this] { return entry_ != Entry::BeforeBonusOnly; }))},
         {"Bruttobetrag",
          guardingPurchasePrice(ui::row({edit(F::lfsbtto, "Lieferschein Btto Betrag")->onLeave([this] {
                                           // Emptying the gross amount also empties the first
                                           // share. bookWholeAsGoodsKind() fills that share only
                                           // while it is 0, so a leftover amount would block the
                                           // next gross amount.
                                           if (document_[F::lfsbtto] == 0) document_.set(F::lfsbtto01, 0);
                                         }),
                                         ui::iconButton("cmdSplit", "chevron-down", "auf Konten aufteilen",
                                                        [this] {
                                                          // The whole amount is booked to the first share
                                                          // before the table appears, so the user starts from
                                                          // a complete booking and only moves parts of it to
                                                          // other accounts.
                                                          bookWholeAsGoodsKind();
                                                          showsSplits_ = true;
                                                        })}))},
         {"", purchasePricesSignIn()}});
    // Builds the line for one discount level; the name serves as caption and as part of the tips.
    const auto discount = [this](const QString& name, const FieldInfo& days,
                                 const FieldInfo& percent) -> ui::Captioned {
      return {name, ui::row({edit(days, name), "Tage", edit(percent, "Prozente für " + name), "%"})};
    };
    auto* payment = ui::fields(
        {{"Bez./Einzug bis",
          ui::row({edit(F::lfsbezbis, "Bezahlen bis")->named("txtBezBis"), ui::check(document_, F::einzug, "Einzug")})},
         discount("Skonto 1", F::skonto0101, F::skonto0102),
         discount("Skonto 2", F::skonto0201, F::skonto0202),
         {"Bezahlt am", ui::row({edit(F::lfsbezdat, "Bezahltdatum")->named("txtBezdat"),
                                 ui::button("cmdBez", "bez.", [this] { document_.set(F::lfsbezdat, today()); })})}});
    // The terms of payment lie inside the card for the amounts, so both conditions have to hold
    // for them. An invoice shows both, a delivery note the sums alone, and any other kind of
    // document hides the whole card.
    ui::visibleWhen(payment, when(hasPaymentTerms));
    auto* card = ui::group("Beträge", ui::row({sums, payment}, 20));
    ui::visibleWhen(card, when(hasAmounts));
    return card;
  }

  QWidget* splits() {
    std::vector<std::vector<ui::Item>> lines{{"Warenart", "Konto", "Teilbetrag"}};
    for (size_t index = 0; index < accountSplits.size(); ++index) {
      const AccountSplit& split = accountSplits[index];
      // The handlers run long after the loop has ended and so capture split and index by value.
      // Choosing a goods kind replaces the account on its line, and clearing the kind clears the
      // account.
      lines.push_back({listBox(split.goods, Popdat::liefware)->onChange([this, split] {
                         document_.assign(bookedAs(session(), split, document_[split.goods]));
                       }),
                       edit(split.account),
                       guardingPurchasePrice(edit(split.amount, "Teilbetrag Brutto")->onLeave([this, index] {
                         // With 300 gross, 100 in the first share and 50 typed into the second,
                         // leaving the second sets the total to 150 and proposes 300 - 150 = 150
                         // for the third, provided that one is still 0.
                         document_.assign(afterShare(document_.row(), index));
                       }))});
    }
    lines.push_back({{}, "Gesamt", guardingPurchasePrice(edit(F::lfsbttoges))});
    // Its room is kept, so that the window need not grow when the shares appear.
    auto* shares = ui::table(lines);
    QSizePolicy policy = shares->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    shares->setSizePolicy(policy);
    // Shares and hint have opposite conditions on the same flag, so exactly one of them shows.
    ui::visibleWhen(shares, [this] { return showsSplits_; });
    Label* hint = ui::label("Mit dem Knopf neben dem Bruttobetrag teilen Sie den Beleg auf bis zu vier Konten auf.",
                            Label::Look::Note);
    ui::visibleWhen(hint, [this] { return !showsSplits_; });
    // The shares are of the gross amount, and nothing without it.
    return guardingPurchasePrice(ui::group("Aufteilung auf Konten", ui::column({hint, shares})));
  }

  // Used in both forms. The customer number is only displayed, because it comes from the caller or
  // the stored record; the order can be typed or picked from that customer's orders.
  QWidget* assignment() {
    return ui::group(
        "Zuordnung",
        ui::fields(
            {{"Kundennummer", ui::display(document_, F::kd_nr)->blankZero()},
             {"Auftrag",
              ui::row({edit(F::lf_nr)->blankZero(), ui::button("cmdAuftraege", "Aufträge", [this] { pickOrder(); })})},
             {"Filiale", ui::combo(document_, F::filiale, branchChoices(session()))},
             {"Angelegt am / um", ui::row({ui::display(document_, F::datum), ui::display(document_, F::zeit)})}}));
  }

  QWidget* remarks() {
    return ui::group("Bemerkung", ui::column({edit(F::bem, "Bemerkung")->wide(), ui::memo(document_, F::liefbem)}));
  }

  // Looks up the bonus of the chosen supplier for the present goods kind and settles which net
  // field takes input. A bonus of 5 with schonweg leaves only the net amount open, 5 without it
  // only the amount before the bonus, and no bonus leaves both open.
  void proposeBonus() {
    const auto supplier = session().find<Firmen>(Firmen::kurzname.is(document_[F::kurzname]));
    const Decimal bonus = supplier ? bonusOf(*supplier, document_[F::lfsart]) : 0;
    // The supplier is dereferenced only when the bonus is above 0, which cannot happen unless one
    // was found. The order of the two conditions must stay as it is.
    entry_ = bonus <= 0 ? Entry::Both : (*supplier)[Firmen::schonweg] ? Entry::NetOnly : Entry::BeforeBonusOnly;
    if (bonus > 0) document_.set(F::lfsbonus, bonus);
  }

  // The goods kind and account of the first share are replaced every time, but its amount only
  // while it is 0, so that a share already reduced by the user survives a change of goods kind.
  void bookWholeAsGoodsKind() {
    document_.assign(bookedAs(session(), accountSplits[0], document_[F::lfsart]));
    if (document_[F::lfsbtto01] == 0) document_.set(F::lfsbtto01, document_[F::lfsbtto]);
  }

  // Gives notice and does not prevent saving. Only the number is compared, so a document of
  // another supplier with the same number brings it up as well.
  void checkNumber() {
    const QString number = document_[F::lfsnum];
    if (!number.isEmpty() && session().rows<Linkliefers>(F::lfsnum == number).exists()) {
      inform("Zur INFO: Rechnungsnummer bereits vorhanden!!", "Info");
    }
  }

  void pickOrder() {
    const auto lines = session().newCursor<Bestell>(Bestell::kd_nr == document_[F::kd_nr]);
    // Without a customer number there is nothing to choose from, even if orders with the number 0
    // were found.
    if (document_[F::kd_nr] == 0 || lines.isEmpty()) return inform(NODATAFOUND_LOC);
    // Starts the list on the order already entered, or on the first one if that order is not among
    // the customer's.
    if (!lines.locate(Bestell::lf_nr == document_[F::lf_nr])) lines.first();
    if (popupedit(lines,
                  {{.caption = "Auftrag", .field = Bestell::lf_nr}, {.caption = "Datum", .field = Bestell::datum}})) {
      document_.set(F::lf_nr, lines[Bestell::lf_nr]);
    }
  }

  /// Which net amount the supplier's documents show, once a supplier with a bonus has been chosen.
  enum class Entry { Both, BeforeBonusOnly, NetOnly };

  windows::SupplierDocumentArguments arguments_;
  // The file panel is given this cursor too and assigns the linked file to the same row, so both
  // are saved together.
  Cursor<F> document_;
  // Set by proposeBonus() and read by the conditions on the two net fields. It is not stored, so a
  // reopened document accepts both until a supplier is chosen again.
  Entry entry_ = Entry::Both;
  // Set from the stored shares in Init() and switched on by the split button; nothing switches it
  // off while the window is open.
  bool showsSplits_ = false;
  TextBox* pieces_ = nullptr;
};

}  // namespace

// The value 1 leads Init() to look for a stored record, where 0 would start a new one.
REGISTER_WINDOW(SupplierDocumentWindow, windows::dokuslfs,
                [] { return windows::SupplierDocumentArguments{.recno = 1}; });

}  // namespace money
