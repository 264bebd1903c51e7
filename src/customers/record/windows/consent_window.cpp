/*
 * Shows one stored customer's consents to advertising as tick boxes bound to his record and leaves
 * saving and going back to the base window. Printing is the only path added here: it finds the
 * report, asks where it should go, saves, and then builds the declaration from the record.
 */
#include "customers/record/windows/stored_customer_window.h"
#include "frame/contracts/customers.h"
#include "frame/printing/print.h"

namespace customers {
namespace {

constexpr qint64 declarationReport = 10510;

/// Records what the customer consents to, and prints the declaration for him to sign.
class ConsentWindow : public StoredCustomerWindow {
 public:
  explicit ConsentWindow(const windows::CustomerFormArguments& arguments)
      : StoredCustomerWindow({.name = "wDsgv", .caption = "Datenschutz-Einwilligung"}, arguments.kd_nr) {
    setContent(ui::group(
        {}, ui::column(
                {customerHeading(), ui::label("Der Kunde möchte Erinnerungen und Angebote erhalten"),
                 ui::check(stamm_, Stamm::werbja, "per Brief"), ui::check(stamm_, Stamm::werbsms, "per SMS"),
                 ui::check(stamm_, Stamm::werbmail, "per E-Mail"),
                 ui::label("Die Erklärung wird mit diesen Angaben zur Unterschrift gedruckt.", Label::Look::Note)})));
    setbuttons({{Cmd::Print, "Drucken", "Speichern und die Erklärung drucken", [this] { print(); }},
                {Cmd::SaveBack, "Speichern", "Speichern und zurück"},
                {Cmd::Back, "Abbrechen", "Änderungen verwerfen und zurück"}});
  }

 private:
  // A missing report is refused before anything is asked, and without a destination the record
  // stays unsaved.
  void print() {
    const auto entry = session().find<Lilarepolist>(Lilarepolist::rep_id == declarationReport);
    if (!entry) throw Refusal(REPORTNOTFOUND_LOC);
    const std::optional<Destination> destination = askDestination(*entry);
    // Save() must come first and succeed, or the customer would sign a declaration that differs
    // from the stored consents. The leading :: is needed because this member hides the free
    // function of the same name.
    if (destination && Save())
      ::print([&] { return lilaReportOf(declarationReport, ReportData().set("stamm", stamm_.record())); },
              *destination);
  }
};

}  // namespace

REGISTER_WINDOW(ConsentWindow, windows::dsgv, [] { return windows::CustomerFormArguments{100002}; });

}  // namespace customers
