/*
 * Gives the pages for insurers' and collective invoices their shared payment part: editable fields
 * for the chosen invoice and the payment dialog. The two tables differ in their columns, so these
 * come in through fields_. Edits and dialog payments both go through store(), and book() then
 * lists the rows anew.
 */
#include "money/invoices/windows/billing_page.h"

#include "data/tables/money/kassenabrech.h"
#include "frame/edited_in_place.h"
#include "frame/windows.h"
#include "money/invoices/rules/payments.h"

namespace money {
namespace {

// Both tables have it under the same name.
constexpr FieldOf<QString> bemerk = Kassenabrech::bemerk;

}  // namespace

BillingPage::BillingPage(Session& session, OverviewFilter& filter, const TablePtr& table, Fields fields,
                         windows::PaymentArguments::Mode mode)
    : OverviewPage(session, filter), list_(AnyCursor::workingList(table)), fields_(fields), mode_(mode) {}

QWidget* BillingPage::payment(const QString& prefix, std::vector<ui::Captioned> moreDates) {
  // The handler copies field, since it runs long after this function and its references are gone.
  const auto booked = [&](const FieldInfo& field, const char* name) {
    return ui::edit(list_, field)->named("txt" + prefix + name)->onChange([this, field] {
      book({.typed = {{field, list_.value(field)}}});
    });
  };
  QWidget* amounts = ui::fields({{"Betrag", ui::display(list_, fields_.amount)->named("txt" + prefix + "Btto")},
                                 {"bezahlt", booked(fields_.paid, "Bezahlt")},
                                 {"offener Betrag", amountDisplay("txt" + prefix + "OffenBetrag", [this] {
                                    return list_.record()[fields_.amount] - list_.record()[fields_.paid];
                                  })}});
  moreDates.insert(moreDates.begin(), {"bezahlt am", booked(fields_.paidOn, "BezDat")});
  MemoBox* note = ui::memo(list_, bemerk)->named("edt" + prefix + "Bemerk")->lines(2);
  // Stores without listing anew, as this runs while the user is still typing.
  note->onChange([this] {
    store({.typed = {bemerk.to(list_.record()[bemerk])}});
    // The row in the list is now as stored, so that the next key compares with it.
    list_.ftableupdate();
  });
  return ui::group("",
                   ui::column({ui::row({amounts, ui::fields(moreDates)}, 16), ui::fields({{"Bemerkung", note}})}, 6));
}

// Keeps the chosen invoice across a new list. If it has dropped out, for instance because it is
// now paid, or the list was empty, the first row is chosen.
void BillingPage::showRows(std::vector<Record> rows) {
  const qint64 current = list_.eof() ? 0 : list_.recno();
  list_.setRecords(std::move(rows));
  if (!list_.go(current)) list_.first();
  showCurrent();
}

/// The list shows the row as it is stored now when another workstation's change kept this one from being stored.
void BillingPage::store(const PaymentChange& change) {
  storeOrShowStored(
      [&] {
        storeBilledPayment(session_, list_.record(), change, {fields_.amount, fields_.paid, fields_.paidOn});
      },
      [this] { listAgain(); });
}

// Lists anew because a payment can take the row out of the filter or change the totals.
void BillingPage::book(const PaymentChange& change) {
  store(change);
  listAgain();
}

void BillingPage::pay() {
  if (!hasChosen(list_)) return;
  // A function rather than a value, so the dialog can be filled again from the row as it is after
  // a refusal.
  const auto shown = [this]() -> windows::PaymentArguments {
    const Record& row = list_.record();
    return {.mode = mode_,
            .invoice = row[fields_.number] + "  " + row[fields_.addressee],
            .amount = row[fields_.amount],
            .present = {row[fields_.paidOn], row[fields_.paid]}};
  };
  payUntilStored(shown, [this](const windows::PaymentEntry& payment) {
    // The amount is added to what is stored, while the date replaces the stored one.
    book({.added = payment.amount, .typed = {fields_.paidOn.to(payment.bezdat)}});
    return true;
  });
}

}  // namespace money
