#include "core/settings.h"
#include "core/text.h"
#include "data/outbox/dispatch.h"
#include "data/procedures/branches.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/money.h"
#include "frame/controls/branch_choice.h"
#include "frame/dialogs/window_user.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "money/invoices/rules/dunning.h"
#include "money/invoices/windows/dunning_letters.h"
#include "money/invoices/windows/invoice_controls.h"
#include "money/rules/owed_jobs.h"

namespace money {
namespace {

using R = Rechnung;

QString pageCaption(const QString& printtype) {
  if (printtype == "REP") return "Reparatur";
  if (printtype == "BU") return "Bankeinzug";
  return printtype == "ERL" || printtype == "ZS" ? "Erlag" : "Rechnung";
}

Decimal openAmount(const Record& invoice) { return invoice[R::btto] - invoice[R::bezahlt]; }

/// The branch's open invoices as they were at its opening, and their dunning letters.
class DunningWindow : public Form {
 public:
  DunningWindow() : Form({.name = "WMAHNUNG", .caption = "Mahnung", .size = {1240, 640}, .right = "rechoffen"}) {
    const Rows<R> invoices = dunnableInvoices(session());
    list_ = workingList<R>(invoices);
    list_.sortBy({R::datumrech});
    for (const auto& invoice : invoices) {
      total_ += openAmount(invoice);
      if (!printtypes_.contains(invoice[R::printtype])) printtypes_ << invoice[R::printtype];
    }
    printtypes_.sort();
    setContent(ui::column({top(), ui::grow(pages()), bottom()}));
    setbuttons({{Cmd::Save, "Speichern", "Speichern"},
                {Cmd::Back, "Zurück", "zurück"},
                {Cmd::Close, "Schließen", "Schließen"}});
    applyFilter();
  }

 private:
  QWidget* top() {
    const int own = branchShortName(session(), oSettings.ShopNumber).isEmpty() ? 0 : oSettings.ShopNumber;
    ui::comboInput("comboFiliale", branchChoices(session(), AllBranches::Offered))
        ->withValue(own)
        ->onChange([this] { applyFilter(); })
        ->keep(branch_);
    std::vector<ui::Item> items{"Filiale", branch_, ui::stretch()};
    for (int level = 1; const int days : {oSettings.MahnTg1, oSettings.MahnTg2, oSettings.MahnTg3})
      items.insert(items.end(), {ui::space(16), QString("%1. Mahnung nach %2 Tagen").arg(level++).arg(days)});
    return ui::row(items);
  }

  /// The one list moves to whichever page is in front.
  QWidget* pages() {
    auto* grid = new Grid("grdRechnung", list_,
                          {orderKindColumn(),
                           {.caption = "Rech.Dat", .field = R::datumrech},
                           {.caption = "Fällig am", .field = R::faellig},
                           {.caption = "Name",
                            .value =
                                [](const Record& row) {
                                  return joinFilled({row[R::name], row[R::vorname]});
                                },
                            .stretch = true},
                           {.caption = "Rech.Nr.", .field = R::rechnum, .chars = 12},
                           {.caption = "Betrag €", .field = R::btto, .chars = 10},
                           {.caption = "Bezahlt €", .field = R::bezahlt, .chars = 10},
                           {.caption = "Offen", .value = openAmount, .chars = 10, .alignment = Qt::AlignRight},
                           {.caption = "Mahn. 1", .field = R::mahn1dat},
                           {.caption = "Mahn. 2", .field = R::mahn2dat},
                           {.caption = "Mahn. 3", .field = R::mahn3dat},
                           {.caption = "ST", .field = R::mstufe}});
    grid->showSorted(1);
    std::vector<ui::Captioned> pages{
        {printtypes_.isEmpty() ? "Keine Offene Rechnungen vorhanden!" : "Alle", ui::grow(grid)}};
    for (const QString& printtype : printtypes_) pages.push_back({pageCaption(printtype), new QWidget});
    return ui::pages(pages)->named("pgfRechArt")->keep(pages_)->onChange([this, grid] {
      static_cast<QBoxLayout*>(pages_->currentWidget()->layout())->addWidget(grid, 1);
      applyFilter();
    });
  }

  QWidget* bottom() {
    const auto repair = [this] {
      repairInvoiceTotals(session());
      Release();
    };
    return ui::row(
        {ui::label()->named("lblAnzahl")->showing([this] {
           return "Anzahl der offenen Rechnungen: " + QString::number(list_.count());
         }),
         ui::space(16), "offen gesamt", amountDisplay("txtSumme", [this] { return total_; }), ui::stretch(),
         ui::button("cmdPflege", "Pflege Rechnung", repair)->visibleWhen([] { return oSettings.yolproject == 1; }),
         "Auftrag", ui::edit(list_, R::lf_nr),
         ui::button("cmdFax", "Mahnung drucken", [this] { dun(); })
             ->withIcon("printer")
             ->tip("Faxliste drucken")
             ->primary()
             ->enabledWhen([this] { return !list_.eof(); })});
  }

  void applyFilter() {
    Condition shown;
    if (const qint64 branch = branch_->value().toInt()) shown &= R::filiale == branch;
    if (const int page = pages_->currentIndex(); page > 0) shown &= R::printtype == printtypes_[page - 1];
    list_.setFilter(shown);
  }

  /// The letters that were recorded and never known printed, by a kill, a window closed or a printout that failed,
  /// come before the next.
  void FirstActivate() override { outbox::finish(session(), {kinds::dunningLetter}, run()); }

  /// The letter is printed once its level is taken, so that of desks that dun one invoice at once only one prints. A
  /// letter recorded and not known printed is printed first, and no further one is recorded over it.
  void dun() {
    const Row<R> invoice = list_.row();
    for (const outbox::Job& owed : outbox::owedJobs(session(), {kinds::dunningLetter}))
      if (kinds::dunningLetter.subjectOf(owed) == InvoiceKey{invoice[R::rech_id]}) {
        // The user asks for it to be printed: one never begun is printed now, one in doubt asked about.
        outbox::Run printNow = run();
        printNow.policy.offer = outbox::Offer::Skipped;
        return (void)outbox::finish(session(), std::vector{owed}, printNow);
      }
    if (!session().rows<Stamm>(Stamm::kd_nr == invoice[R::kd_nr]).exists())
      informBriefly("Daten in Stamm nicht gefunden!", 2000);
    if (!dunningData(session(), invoice)) return inform("Es wurde kein zugehöriger Auftrag gefunden!", "Info");
    if (!confirm("Mahndatum eintragen und Mahnstufe erhöhen?")) return Release();

    const qint64 days = daysSinceLastLetter(invoice);
    const QString tooSoon = "Die letzte Mahnung ist erst %1 her!\ndennoch die nächste Mahnung eintragen?";
    if (days < daysBetweenLetters && !confirm(tooSoon.arg(days))) return;
    Dunned recorded;
    storeOrShowStored(
        [&] {
          recorded = recordDunning(session(), invoice);
          list_.assign(recorded.changed);
        },
        [&] { list_.assign(storedDunning(session(), invoice)); });
    // Past the last level nothing is recorded, and its letter, which went out before, is printed again as a copy.
    if (!recorded.letter) {
      if (const auto letter = recordedLetter(session(), invoice[R::rech_id]))
        printDunningLetter(session(), *letter, Letter::Copy, run().user.tell);
      return;
    }
    // Begun with the level, in its transaction.
    outbox::finish(session(), std::vector{*recorded.letter}, run());
  }

  /// The run of the letters, whose user is told in notes.
  static outbox::Run run() { return {.user = windowUser(Told::AsNote)}; }

  Cursor<R> list_;
  Decimal total_;
  QStringList printtypes_;
  ComboBox* branch_ = nullptr;
  Pages* pages_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(DunningWindow, windows::mahnung);

}  // namespace money
