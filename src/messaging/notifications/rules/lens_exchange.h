#pragma once

#include "core/folder.h"
#include "data/session.h"

namespace messaging {

/// A contact-lens order whose subscription calls for a lens exchange in a month, with its customer; the columns of
/// the data file for mail merge, in their order.
struct LensExchange {
  FIELDS(LensExchange);
  TEXT_FIELD(titel, 40);
  TEXT_FIELD(anrede, 30);
  TEXT_FIELD(vorname, 50);
  TEXT_FIELD(name, 50);
  TEXT_FIELD(name_a, 50);
  TEXT_FIELD(strasse, 50);
  TEXT_FIELD(plz, 10);
  DATE_FIELD(cletztdat);
  TEXT_FIELD(ort, 50);
  TEXT_FIELD(kennung, 30);
  DATE_FIELD(gebdat);
  TEXT_FIELD(telefon, 35);
  TEXT_FIELD(telefon1, 35);
  TEXT_FIELD(telefon2, 35);
  TEXT_FIELD(telefon4, 100);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  BOOL_FIELD(t_monat);  // the chosen month's flag, which the data file names by that month
  TEXT_FIELD(re_lie, 60);
  TEXT_FIELD(li_lie, 60);
  TEXT_FIELD(c2selbst, 100);
  TEXT_FIELD(kontr, 40);
  DATE_FIELD(datum);
  TEXT_FIELD(re_bez, 100);
  TEXT_FIELD(li_bez, 100);
  TEXT_FIELD(re_bas, 20);
  TEXT_FIELD(li_bas, 20);
  TEXT_FIELD(re_bas2, 20);
  TEXT_FIELD(li_bas2, 20);
  TEXT_FIELD(re_exc, 20);
  TEXT_FIELD(li_exc, 20);
  TEXT_FIELD(re_mat, 60);
  TEXT_FIELD(li_mat, 60);
  TEXT_FIELD(re_sta, 20);
  TEXT_FIELD(li_sta, 20);
  TEXT_FIELD(re_cyl, 20);
  TEXT_FIELD(li_cyl, 20);
  TEXT_FIELD(re_ax2, 20);
  TEXT_FIELD(li_ax2, 20);
  TEXT_FIELD(re_add, 20);
  TEXT_FIELD(li_add, 20);
  TEXT_FIELD(re_dur, 20);
  TEXT_FIELD(li_dur, 20);
  INT_FIELD(restk, 5);
  INT_FIELD(listk, 5);
};

/// The month fields of `abomonth`, January first.
extern const QStringList subscriptionMonths;

struct ExchangeChoice {
  int month = 1;  // 1 to 12
  bool ownBranchOnly = true;  // the first digit of the order number is the branch
  bool lastOrderOnly = false;  // the order of the customer's last contact-lens purchase
};

/// The orders with a subscription in the month that have a supplier on either side, by the right supplier.
Rows<LensExchange> lensExchanges(const Session& session, const ExchangeChoice& choice);

/// The month's field of `abomonth`: "t_jan" for 1 ... "t_dez" for 12.
QString monthFlag(int month);
/// The data file for mail merge: the columns in their order, the month's flag under its own name.
void writeLensExchangeFile(const Folder::Entry& file, const Rows<LensExchange>& rows, int month);

}  // namespace messaging
