#include "frame/contracts/suppliers.h"
#include "launcher/settings/windows/program_pages.h"
#include "launcher/settings/windows/settings_form.h"

namespace launcher {
namespace {

/// This workstation's access to the catalogue portal, which is the same for all suppliers.
class PortalDataWindow : public SettingsForm {
 public:
  explicit PortalDataWindow(const windows::PortalDataArguments& arguments)
      : SettingsForm({.name = "wPortaldata", .caption = "Portaldaten", .right = "lieferant"}) {
    const QString number = QString("Kundennummer der Filiale %1 bei %2: %3")
                               .arg(arguments.filiale)
                               .arg(arguments.kurzname, arguments.kundnr);
    setContent(ui::column(
        {portalCard(settings_), arguments.kundnr.isEmpty() ? nullptr : ui::label(number, Label::Look::Note)}));
  }
};

}  // namespace

REGISTER_WINDOW(PortalDataWindow, windows::portaldata);

}  // namespace launcher
