/*
 * Lets the user choose how a package is paid and shows the debits that belong to it. The controls
 * work on a PackageView: they edit its cursors directly or call its chooseTerm, chooseRhythm and
 * clearTerm. With a package shown, Abo::art decides which way is open: 1 shows the rhythm menu,
 * any other value enables the term list. LinkedPaymentTerms puts the same panel on a view of its
 * own, built over a session handed in.
 */
#include "contactlenses/subscriptions/windows/payment_terms_panel.h"

#include "contactlenses/subscriptions/rules/debit_schedule.h"
#include "core/clock.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "frame/controls/grid.h"
#include "frame/field_labels.h"
#include "frame/ui.h"

namespace contactlenses {

using B = Abobzhlg;

// Places count from 1 and the empty key means no term: a list of two terms gives the keys "", "1"
// and "2". Reordering the shop's list therefore changes what a stored number refers to.
Choices paymentTermChoices(const Session& session) {
  Choices choices{{QString(), "keine Zahlungsbedingung"}};
  const QStringList terms = selectionList(session, Popdat::abozahl);
  for (int position = 0; position < terms.size(); ++position)
    choices.push_back({QString::number(position + 1), terms[position]});
  return choices;
}

PaymentTermsPanel::PaymentTermsPanel(PackageView& view, const QString& name) : view_(view) {
  setObjectName(name);
  auto* term =
      ui::combo(view_.abo, Abo::zahlbed, paymentTermChoices(view_.session))->named("comboZahlBed")->onChange([this] {
        view_.chooseTerm();
      });
  ui::enabledWhen(term, [this] { return !view_.abonochleer() && view_.abo[Abo::art] != 1; });
  auto* fixed = ui::check(view_.abo, Abo::fixchk, "fix")->named("chkfix");
  auto* clear = ui::iconButton("cmdDelZahlBed", "trash", "Zahlungsplan löschen", [this] { view_.clearTerm(); });
  ui::track(clear, [this, fixed, clear] {
    const bool shown = view_.hasDebits();
    fixed->setVisible(shown);
    clear->setVisible(shown);
  });
  auto* rhythm = ui::iconButton("Command1", "caret-down-square", "Zahlungsrhythmus", [this] { rhythmMenu(); });
  ui::visibleWhen(rhythm, [this] { return !view_.abonochleer() && view_.abo[Abo::art] == 1; });
  auto* debits =
      new Grid("grdAboBzhlg", view_.debits,
               {{.caption = "Abbuchen am", .field = B::abam, .editable = true},
                {.caption = "Betrag", .field = B::abpreis},
                {.caption = "Abbgebucht", .field = B::abdat},
                {.caption = "", .button = "heute", .clicked = [this] { view_.debits.set(B::abdat, today()); }},
                {.caption = "Einzug am", .field = B::amdat}});
  debits->setVisibleRows(6);
  // Beside the head the debits keep their columns whole; the head gives way.
  debits->setSizePolicy(QSizePolicy::Minimum, debits->sizePolicy().verticalPolicy());
  // The row number is ignored: the entry deletes the row the cursor stands on when it is chosen,
  // so eof() is asked inside the callback.
  debits->onRightClick([this](int) {
    if (!view_.hasDebits()) return;
    popup({{REMOVEITEMPOS_LOC, [this] {
              if (!view_.debits.eof()) view_.debits.newtabledelete();
            }}});
  });
  ui::fill(this, ui::group("Zahlungsbedingungen",
                           ui::column({ui::row({term, rhythm, fixed, clear, ui::stretch()}, 4), ui::grow(debits)}, 4)));
  ContainerInit(*this);
}

namespace {

// The view wants the customer's number too, which is looked up here; it is 0 when the package is
// not found.
windows::PackageArguments packageOf(const Session& session, qint64 abo_nr) {
  const auto package = session.find<Abo>(Abo::abo_nr == abo_nr);
  return {.abo_nr = abo_nr, .kd_nr = package ? (*package)[Abo::kd_nr] : 0};
}

}  // namespace

LinkedPaymentTerms::LinkedPaymentTerms(Session& joined, qint64 abo_nr)
    : view_(std::make_unique<PackageView>(joined, packageOf(joined, abo_nr))) {
  ui::fill(this, new PaymentTermsPanel(*view_, "contabozahlbed02"));
}

// The panel holds on to the view, so it goes first.
LinkedPaymentTerms::~LinkedPaymentTerms() { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }

void PaymentTermsPanel::rhythmMenu() {
  Menu menu;
  for (const RhythmGroup& group : rhythmGroups) {
    Menu items;
    for (const PaymentRhythm& rhythm : paymentRhythms) {
      // The tens digit of a code names its group: 123 / 10 is 12, and 12 % 10 puts it in group 2.
      if (rhythm.code / 10 % 10 != group.group) continue;
      // The code is copied into the callback, which runs after this loop has ended.
      items.push_back({QString(" ") + rhythm.text, [this, code = rhythm.code] { view_.chooseRhythm(code); }});
    }
    menu.push_back(submenu(group.text, items));
  }
  popup(menu);
}

}  // namespace contactlenses
