#pragma once

#include <optional>

#include "core/ini_file.h"
#include "data/row.h"
#include "data/tables/customers/stamm.h"

// Handing a customer to the refraction service: the DiKu companion program through its handshake section, or, for
// the firm that has its own, its refraction page in the browser.

namespace devices {

/// The keys of the DiKu section in the order in which they are written; ToDoStatus comes after them. Nothing when
/// name, first name or mobile number is missing.
std::optional<IniEntries> dikuRequest(const Row<Stamm>& customer);
inline constexpr char dikuIncomplete[] =
    "Ohne Name, Vorname und Mobilnummer können keine Daten an DiKu übergeben werden.";

/// What DiKu answered: its status other than "1", and its code and message; nothing when it did not answer.
struct DikuAnswer {
  QString code;
  QString message;
};
QString dikuReport(const std::optional<DikuAnswer>& answer);

/// The refraction page with the customer's data.
QString visionProfilePage(const QString& host, const Row<Stamm>& customer);

}  // namespace devices
