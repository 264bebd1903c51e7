#pragma once

#include "data/cursor.h"
#include "data/tables/insurers/ka_ab.h"
#include "frame/ui.h"

namespace money {

/// The fields of one person of a claim: the insured person, or the main insured person.
struct ClaimPerson {
  QString heading;
  Field<KaAb, qint64> gesch;
  Field<KaAb, QString> name, vorname, strasse, plz, ort, vers_nr;
  Field<KaAb, QDate> gebdat;
  /// The names of its controls: "Ka" or "M".
  QString prefix;
};
extern const ClaimPerson insuredPerson;
extern const ClaimPerson mainInsuredPerson;

/// A person's block of the claim window. What is typed for a co-insured person also fills the main insured person's
/// empty surname, street, post code and town.
class ClaimPersonPanel : public QWidget {
 public:
  ClaimPersonPanel(const Cursor<KaAb>& claim, const ClaimPerson& person, const QStringList& salutations);

 private:
  void passOn(const Field<KaAb, QString>& field);

  Cursor<KaAb> claim_;
  const ClaimPerson& person_;
};

}  // namespace money
