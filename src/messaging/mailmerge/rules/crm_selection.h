#pragma once

#include "data/session.h"

// The recipients of one mailing of a mailing concept: the customers whose orders of one kind were sold in a period,
// with conditions on article kinds, amount, age and consent, or one given customer with one given order.

namespace messaging {

struct CrmSelection {
  /// 1 spectacles, 2 contact lenses, 3 hearing aids.
  int tnorderart = 1;
  /// The name of the kind's order table in the caller's session; only the program's own ones are taken.
  QString tcalias;
  /// "C" a working list, "T" a table file.
  QString tccursorortable = "C";
  QString tccursorortabletext;
  QString tclangtext;
  QString tckurztext;
  QString tcmailtext;
  QString tcmailrep;
  QString tcletterorsms;
  QString tmmemotext;
  Decimal tnminbetrag;
  /// The kinds, in capitals, that a spectacle pair's kind must equal.
  QStringList tcartikelart;
  QDate tdvondat;
  QDate tdbisdat;
  int tnvonalter = 0;
  int tnbisalter = 999;
  qint64 tnmklf_nr = 0;
  qint64 tnsort = 0;
  /// 0 selects over all customers.
  qint64 tnkd_nr = 0;
  qint64 tnlf_nr = 0;
  bool tlwerbja = false;
};

struct CrmResult {
  /// With "C", and for hearing aids over all customers also `curhoer`.
  AnyCursor cursor;
  /// With "T": the table file written.
  QString table;
  /// For hearing aids over all customers, the read-only list that such a selection always delivers.
  AnyCursor curhoer;
};

CrmResult SelectForCrm(const Session& session, const CrmSelection& selection);

/// The age of a customer on a day; without birth date, the year's number.
int customerAge(QDate born, QDate day);

}  // namespace messaging
