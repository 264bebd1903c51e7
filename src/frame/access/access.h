#pragma once

#include <QString>
#include <optional>

// The one gate in front of protected functions.

/// Whether the user may go on. A right that is not asked is granted without a dialog; a key that the catalogue lacks
/// is refused with a message.
bool granted(const QString& right);

/// Whether `granted` would let the user go on without a dialog: the right is free, or the superuser holds it. For
/// what only some may see, such as purchase prices, where a dialog at every list would be in the way.
bool grantedWithoutAsking(const QString& right);

/// Who has passed the gate. All empty when nobody was asked; "GENERAL" for the master password.
struct Operator {
  QString cEmpKurz;
  /// "Berger Anna".
  QString cBearbeiter;
  QString cBearbVorname;
};

struct AccessRequest {
  /// A key of `pwsource`, or: "message", any employee's own password; "dsgvolosch", the daily deletion code; "", the
  /// master password alone.
  QString right = "login";
  /// Shows the dialog for a free right too, without the password, to record who does the work.
  bool protocol = false;
  /// "ANAMNESE" asks for the employee only. With "dsgvolosch" it is part of the code.
  QString specialText = "X";
};

/// Nothing when refused or cancelled: `askAccess({"anpassung", true})`.
std::optional<Operator> askAccess(const AccessRequest& request);

/// While it lives, the right that a step has just been granted is granted again without a dialog, to the same
/// operator: the step goes on into a window that asks the same right, as a menu row guarded by the shop does.
class GrantedWithin {
 public:
  GrantedWithin(QString right, Operator passed);
  ~GrantedWithin();
  GrantedWithin(const GrantedWithin&) = delete;
  GrantedWithin& operator=(const GrantedWithin&) = delete;
};

/// Whether the shop uses the superuser mode, in which the rights of one employee are not asked again.
bool isSuperuserOffered();
/// Asks for the right and switches the mode on, or switches it off and forgets the user.
void toggleSuperuser();
