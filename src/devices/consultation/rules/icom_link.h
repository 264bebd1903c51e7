#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "data/row.h"
#include "data/tables/customers/stamm.h"
#include "suppliers/icom/rules/icom_functions.h"

// The consultation link i.Com: the customer and the spectacle order handed over, and the order that i.Com has made of
// them fetched back. Every operation sets the web service and the login anew, since the link keeps no state between
// calls.

namespace devices {

/// Where the web service is, and who logs in.
struct IcomLogin {
  QString address, user, password;
};
/// From the workstation's settings.
IcomLogin icomLogin();

/// The main window of the i.Com program, "i.Com - Messen, beraten und bestellen".
class IcomProgram {
 public:
  virtual ~IcomProgram() = default;
  /// Brings the window to the front; false when there is none.
  virtual bool showWindow() = 0;
  /// Starts the program. Throws Error when it cannot be started.
  virtual void start() = 0;
  /// False when the window has not come within the time.
  virtual bool awaitWindow(std::chrono::seconds timeout) = 0;
};
/// The program whose file the setting of the combined unit names.
std::unique_ptr<IcomProgram> icomProgram();

/// The code of a failed call: the result names an error and is no b2bOptic document.
std::optional<QString> failureCode(const QString& result);

/// `icomstart`, the stationary module: customer and order to the web service, the program's window to the front, and
/// the client activated for them. A failed call is an Error with the link's own message, and what follows it is
/// not done.
void icomstart(suppliers::IcomFunctions& icom, const IcomLogin& login, const Row<Stamm>& customer, qint64 lf_nr,
               IcomProgram& program);

/// `icomreaddata`: the b2bOptic order of i.Com for the spectacle order. An Error with the link's message when the
/// link or the order query fails.
QString icomreaddata(suppliers::IcomFunctions& icom, const IcomLogin& login, qint64 lf_nr);

/// The mobile module: the customer into the section "iComMobile" of "einstellungen.ini" in the folder, with the
/// request last; other keys of the file stay. A Refusal when the folder is not there.
void writeIcomMobile(const QString& storedFolder, const Row<Stamm>& customer);

}  // namespace devices
