/*
 * Shows one receipt line, and lets it be corrected as long as it has no record number. Two copies
 * work together: the controls are bound to line_, while priced_ holds the last calculated state. A
 * change of quantity or price runs through calculate(), which reprices priced_ and copies the
 * result back to line_. On accepting, priced_ is answered with the typed texts added, so its
 * amounts come from the calculation and not directly from the fields.
 */
#include "money/register/windows/line_editor.h"

#include "frame/form.h"
#include "money/register/rules/receipt_lines.h"

namespace money {
namespace {

using B = Bonstati;

class LineEditor : public Dialog<ReceiptLine> {
 public:
  explicit LineEditor(const ReceiptLine& line)
      : Dialog({.name = "wPcKassaZeile", .caption = "Bonzeile"}), priced_(line), line_(workingList<B>({line})) {
    // A line not yet stored has no receipt or customer data to show, so those groups are left out.
    const bool stored = line.recno() > 0;
    auto* content = ui::row({article(), stored ? receipt() : nullptr, stored ? customer() : nullptr});
    ui::setLocked(content, stored);
    setContent(content);
    if (stored) {
      setbuttons({{Cmd::Back, "zurück"}});
    } else {
      setbuttons({{Cmd::SaveBack, "übernehmen", {}, [this] { accept(); }}, {Cmd::Back, "abbrechen"}});
    }
  }

 private:
  TextBox* shown(const FieldInfo& field, int chars) const { return ui::display(line_, field)->chars(chars); }

  QWidget* article() {
    // Quantity and price are closed as soon as either number ties the line to an order; the two
    // texts stay open.
    const auto factor = [this](const FieldInfo& field) {
      return ui::edit(line_, field)
          ->chars(10)
          ->editableWhen([this] { return line_[B::lf_nr] == 0 && line_[B::kauf_nr] == 0; })
          ->onChange([this] { calculate(); });
    };
    return ui::group("Artikel",
                     ui::fields({{"Text", ui::edit(line_, B::artikel)->chars(30)->wide()},
                                 {"Menge", factor(B::stk)},
                                 {"Preis", factor(B::preis)},
                                 {"Betrag", shown(B::betrag, 10)},
                                 {"Bemerkung", ui::edit(line_, B::bemerkung)->chars(30)->wide()},
                                 {"Rabatt % / von", ui::row({shown(B::proznachl, 6), shown(B::bttobetrag, 10)})},
                                 {"MwSt. % / Betrag", ui::row({shown(B::p_mwst, 6), shown(B::b_mwst, 10)})},
                                 {"Kassenanteil", shown(B::kk, 10)},
                                 {"Artikel-Nr. / Typ", ui::row({shown(B::art_nr, 10), shown(B::pos_typ, 4)})},
                                 {"Warengruppe", ui::row({shown(B::kurznam, 4), shown(B::gruppe, 20)})},
                                 {"Warenart", shown(B::warenart, 20)}}));
  }

  QWidget* receipt() const {
    return ui::group(
        "Bon",
        ui::fields({{"Nummer / Zeile", ui::row({shown(B::bonnum, 10), shown(B::bon_id, 8)})},
                    {"Datum", shown(B::datum, 10)},
                    {"Filiale / Kassa", ui::row({shown(B::filiale, 4), shown(B::kassa_nr, 4)->named("txtkass_nr")})},
                    {"Tagesabschluss", shown(B::losung, 10)},
                    {"Zahlart", ui::row({shown(B::zahlart, 10), shown(B::zahlart2, 8)})},
                    {"Retour", shown(B::retour, 10)},
                    {"Kassier / Verkauf", ui::row({shown(B::kassier, 4), shown(B::verk, 8)})},
                    {"Rechnung", ui::row({ui::check(line_, B::rechnung, "")->readOnly(), shown(B::rechnum, 12)})},
                    {"Art / MwSt.", ui::row({shown(B::reform, 4), shown(B::re_mwst, 10)})}}));
  }

  QWidget* customer() const {
    return ui::group("Kunde", ui::fields({{"Nr. / Auftrag", ui::row({shown(B::kd_nr, 8), shown(B::lf_nr, 8)})},
                                          {"Anrede / Titel", ui::row({shown(B::anrede, 8), shown(B::titel, 8)})},
                                          {"Vorname", shown(B::vorname, 18)},
                                          {"Name", shown(B::name, 18)},
                                          {"Straße", shown(B::strasse, 18)},
                                          {"Plz / Ort", ui::row({shown(B::plz, 5), shown(B::ort, 11)})}}));
  }

  /// A typed price takes the place of list price and discount, and the VAT follows the amount. What is refused is taken
  /// back.
  void calculate() {
    // Has to be decided before repricing, which changes priced_. With a list price of 100 and 10 %
    // discount, a new quantity is reckoned with 100 and 10, a typed price of 80 with 80 and no
    // discount.
    const bool newPrice = line_[B::preis] != priced_[B::preis];
    guarded([&] {
      reprice(priced_, line_[B::stk], newPrice ? line_[B::preis] : listPrice(priced_),
              newPrice ? 0 : priced_[B::proznachl]);
      // Comes after the repricing because the VAT is worked out from the new amount.
      priced_.set(B::b_mwst, vatOf(priced_));
    });
    // Runs after a refusal as well, and so puts the former values back into the fields. The two
    // texts are excepted: priced_ still has them as they were on opening, and copying them would
    // wipe out what was typed.
    line_.copyFrom(priced_, {B::artikel, B::bemerkung});
  }

  // The remark also decides how a receipt is printed: receiptReport() titles it "Korrekturbon" if
  // the first line's remark begins with "KB zu".
  void accept() {
    // These remarks would take the line out of the day's sums, or make it a credit.
    if (!isNotCancelled().matches(line_.record()) || line_[B::bemerkung].contains("KB zu"))
      throw Refusal("Die Bemerkung darf nicht mit \"Storno\" beginnen und nicht \"KB zu\" enthalten.");
    finish(priced_.set(B::artikel, line_[B::artikel]).set(B::bemerkung, line_[B::bemerkung]));
  }

  // Its texts stay as they were opened until accept() adds the typed ones.
  ReceiptLine priced_;
  // May hold typed values that are not calculated yet, or that are about to be refused.
  Cursor<B> line_;
};

}  // namespace

// The sample is the first stored line, so this needs a table that is not empty and shows the
// locked form.
REGISTER_WINDOW(LineEditor, contpckassazeileedit, [] { return Session().rows<B>().first().value(); });

}  // namespace money
