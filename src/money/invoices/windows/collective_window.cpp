/*
 * Edits collective invoices, an account row for the firm and a line for each person served, until
 * the invoice gets its number. An empty rechnummer marks a draft, and that one test governs the
 * fields, the person buttons, saving and deleting. The two cursors go together: when accounts_ has
 * moved to another row, listPersons must set the filter of persons_ again. For a draft, printing
 * and PDF go through saving, a question and issueCollectiveInvoice before the report; the preview
 * only saves.
 */
#include "data/tables/customers/stamm.h"
#include "data/typed_change.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/money.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/printing/print.h"
#include "money/invoices/rules/collective_invoices.h"
#include "money/invoices/windows/invoice_controls.h"

namespace money {
namespace {

using A = Sammelkonto;
using L = Sammelrech;

/// Gathers the persons served for a firm on a collective invoice, and prints that.
class CollectiveWindow : public Form {
 public:
  // Opens on the newest account of the shown customer, else on the newest draft, else on the first
  // row. Newest means the highest samkontoid, so the sorting comes first, and each locate runs
  // only when the one before found nothing.
  explicit CollectiveWindow(const windows::CustomerOrder& shown)
      : Form({.name = "wSammelRech", .caption = "Sammelrechnung", .size = {1260, 660}}),
        shown_(shown),
        accounts_(session().fileselect<A>()),
        persons_(session().fileselect<L>()) {
    accounts_.sortBy({A::samkontoid.descending()});
    if (!accounts_.locate(A::samkd_nr == shown.kd_nr) && !accounts_.locate(A::rechnummer.isEmpty())) accounts_.first();
    listPersons();

    QWidget* details = ui::column({firm(), ui::grow(persons())});
    ui::editableWhen(details, [this] { return isDraft(); });
    setContent(ui::row({ui::grow(accounts(), 2), ui::grow(details, 3)}, 10));
    const auto exists = [this] { return !accounts_.eof(); };
    const auto draft = [this] { return isDraft(); };
    setbuttons(
        {{Cmd::New, "neu", "neue Sammelrechnung für eine Firma"},
         {Cmd::Save, "speichern", "speichern", {}, {}, draft},
         {Cmd::Delete, "löschen", "noch nicht gedruckte Sammelrechnung löschen", [this] { discard(); }, {}, draft},
         {Cmd::Lts01, "Vorschau", "ansehen, ohne eine Nummer zu vergeben", [this] { preview(); }, "eye", exists},
         {Cmd::Print,
          "drucken",
          "abschließen und drucken",
          [this] {
            if (issue()) print(report(), Destination::dialog());
          },
          {},
          exists},
         {Cmd::Lts02, "PDF", "abschließen und als PDF-Datei sichern",
          [this] {
            if (issue()) saveAsPdf(report());
          },
          "file-earmark-pdf", exists},
         {Cmd::Close, "Schließen", "Schließen"}});
  }

 private:
  // False with no row as well, so that an empty list leaves the fields and the draft buttons off.
  bool isDraft() const { return !accounts_.eof() && accounts_[A::rechnummer].isEmpty(); }
  Report report() const { return collectiveReport(session(), accounts_.row(), vatRatesOfSettings()); }
  void listPersons() { persons_.setFilter(accounts_.eof() ? Condition::never() : personsOf(accounts_.row())); }

  // Stores the typed values and the sum derived from the lines in one transaction: if either step
  // fails, commit is not reached and neither stays. Form::Save runs first, so that
  // updateCollectiveSum counts the lines just written. The second callable drops what was typed
  // and rereads the stored rows.
  bool Save() override {
    if (!DataChanged()) return true;
    storeOrShowStored(
        [this] {
          tellingConflict(
              [this] {
                Transaction transaction{session()};
                Form::Save();
                updateCollectiveSum(session(), accounts_.row());
                transaction.commit();
              },
              "Die Sammelrechnung wurde inzwischen an einem anderen Arbeitsplatz geändert. Es wurde nichts "
              "gespeichert; sie wird jetzt so gezeigt, wie sie gespeichert ist.");
        },
        [this] {
          Restore();
          showStored();
        });
    showStored();
    return true;
  }

  void showStored() {
    accounts_.requery();
    persons_.requery();
  }

  // Uses the shown customer if it is marked sammel, otherwise asks for a firm; a cancelled choice
  // or the number 0 leaves everything as it was.
  void AddNew() override {
    qint64 firm = shown_.kd_nr;
    if (!session().rows<Stamm>(Stamm::kd_nr == firm && Stamm::sammel == true).exists()) {
      const auto chosen = DoFormRetVal(windows::findcustomer);
      if (!chosen || chosen->kd_nr == 0) return;
      firm = chosen->kd_nr;
    }
    const qint64 recno = openCollectiveInvoice(session(), firm).recno();
    // The cursor is read again before go, so that a row just opened is among its rows; the persons
    // can follow only after the move.
    accounts_.requery();
    accounts_.go(recno);
    listPersons();
  }

  void discard() {
    if (!confirm("Soll diese Sammelrechnung gelöscht werden?", YOL_LOC, Answer::No)) return;
    // Drops unsaved input before the row is deleted, so that no pending change is left for it.
    Restore();
    discardCollectiveInvoice(session(), accounts_.row());
    accounts_.requery();
    listPersons();
  }

  void preview() {
    // Saves first so that the report holds what was just typed; no number is given.
    Save();
    print(report(), Destination::screen());
  }

  // Answers whether the report may be printed. A numbered invoice answers true at once, so
  // printing it again asks nothing and gives no second number. For a draft the input is saved
  // before the question; answering no leaves it a draft with its changes stored.
  bool issue() {
    if (!isDraft()) return true;
    Save();
    if (!confirm(
            "Die Sammelrechnung erhält jetzt ihre Nummer und kann danach nicht mehr geändert werden.\nAbschließen?"))
      return false;
    issueCollectiveInvoice(session(), accounts_.row());
    accounts_.requery();
    return true;
  }

  // Needs a current account: both keys of the new line are copied from it.
  void addPerson(Row<L> person) {
    persons_.append(person.set(L::samkd_nr, accounts_[A::samkd_nr]).set(L::samkontoid, accounts_[A::samkontoid]));
  }

  /// What is typed is stored first, so that the sum of the new line counts it.
  void takeOrder() {
    Save();
    try {
      money::takeOrder(session(), accounts_.row(), shown_.order);
    } catch (const Refusal&) {
      // The window shows the stored state again before the same refusal goes on to the caller.
      showStored();
      throw;
    }
    showStored();
  }

  QWidget* accounts() {
    auto* grid = new Grid("grdSammelGrid", accounts_,
                          {{.caption = "Firma", .field = A::samfaname, .chars = 16, .stretch = true},
                           {.caption = "Nummer", .field = A::rechnummer, .chars = 11},
                           {.caption = "Datum", .field = A::rechdat},
                           {.caption = "Betrag", .field = A::rechbetrag, .chars = 9}});
    // Changes are settled while their row is still the current one, and the answer goes back to
    // the grid; the persons are listed for the row reached.
    return grid->onLeavingRow([this] { return settleChanges(); })->onRowChanged([this] { listPersons(); });
  }

  QWidget* firm() {
    const auto edit = [this](const FieldInfo& field, int chars = 12) {
      return ui::edit(accounts_, field)->chars(chars);
    };
    return ui::group(
        "Firma", ui::fields({{"Anrede / Name",
                              ui::row({edit(A::samanrede, 8), edit(A::samfaname)->wide(), edit(A::samfanam2)->wide()})},
                             {"Straße", ui::row({edit(A::samstr)->wide(), edit(A::samstr2)->wide()})},
                             {"Plz / Ort", ui::row({edit(A::samplz, 8), edit(A::samort)->wide()})},
                             {"Ansprechperson", edit(A::kontaktper)->wide()},
                             {"Telefon / E-Mail", ui::row({edit(A::telefon, 18), edit(A::email)->wide()})}}));
  }

  QWidget* persons() {
    auto* grid = new Grid("grdsammelposdata", persons_,
                          {{.caption = "Name", .field = L::empname, .chars = 16, .stretch = true, .editable = true},
                           {.caption = "Pers.Nr.", .field = L::persnr, .chars = 8, .editable = true},
                           {.caption = "Best.Nr.", .field = L::bestnr, .chars = 9, .editable = true},
                           {.caption = "Nummer Re", .field = L::prodnum_r, .chars = 11, .editable = true},
                           {.caption = "Nummer Li", .field = L::prodnum_l, .chars = 11, .editable = true},
                           {.caption = "Setpreis", .field = L::setpreis, .chars = 9, .editable = true}});
    // The grid has to take in the appended line before a cell of it can be edited; column 0 is the
    // name.
    const auto add = [this, grid] {
      addPerson({});
      grid->catchUp();
      grid->editCell(0);
    };
    QWidget* buttons = ui::row({ui::button("cmdAuftrag", "Auftrag übernehmen", [this] { takeOrder(); })
                                    ->primary()
                                    ->tip(customerAndOrder(session(), shown_.kd_nr, shown_.order))
                                    ->visibleWhen([this] { return bool(shown_.order); }),
                                ui::button("cmdNeuePerson", "neue Person", add)->withIcon("plus-lg"),
                                ui::button("cmdPersonWeg", "entfernen", [this] { persons_.newtabledelete(); })
                                    ->withIcon("trash")
                                    ->enabledWhen([this] { return !persons_.eof(); })});
    ui::enabledWhen(buttons, [this] { return isDraft(); });
    return ui::column({ui::grow(grid), ui::row({buttons, ui::stretch(), "Summe", amountDisplay("txtSumme", [this] {
                                                  return persons_.sum(L::setpreis);
                                                })})});
  }

  windows::CustomerOrder shown_;
  Cursor<A> accounts_;
  Cursor<L> persons_;
};

}  // namespace

REGISTER_WINDOW(CollectiveWindow, windows::sammelrech, [] {
  return windows::CustomerOrder{100001, {OrderKind::Spectacles, 100009}};
});

}  // namespace money
