#pragma once

#include "data/table.h"

/// Notifications: reminders to be sent to customers. The address is a copy of the customer's.
struct Kontrolle {
  TABLE(Kontrolle, "kontrolle");
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  INT_FIELD(filiale, 3);
  TEXT_FIELD(kennung, 30);
  TEXT_FIELD(anrede, 30);
  TEXT_FIELD(titel, 40);
  TEXT_FIELD(name, 50);
  TEXT_FIELD(vorname, 50);
  TEXT_FIELD(strasse, 50);
  TEXT_FIELD(plz, 10);
  TEXT_FIELD(ort, 50);
  DATE_FIELD(gebdat);
  TEXT_FIELD(telefon, 35);
  TEXT_FIELD(mobil, 35);
  TEXT_FIELD(email, 100);
  TEXT_FIELD(via, 10);  // "Brief", "Word", "SMS", "eMail", "Anruf" or "Datei"
  TEXT_FIELD(schreiben, 100);  // template
  TEXT_FIELD(termin, 10);  // due: "24.12.2026", a month "TM12/26" or a week "TK52/26"
  DATE_FIELD(gesendet);  // sent
  DATE_FIELD(erledigt);  // settled
  TEXT_FIELD(status, 20);  // outcome
  MEMO_FIELD(nachricht);  // text of the SMS or e-mail
  BOOL_FIELD(markiert);  // selected
  INT_FIELD(raster, 1);  // row shading

  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_via, via);
  ORDER(by_schreiben, schreiben);
  ORDER(by_gesendet, gesendet);
  ORDER(by_erledigt, erledigt);
  ORDER(by_status, status);
  ORDER(by_name, name, vorname);
  ORDER(by_gebdat, gebdat);
  ORDER(by_termin, termin);
  ORDER(by_open, filiale, erledigt);
  ORDER(by_unsent, filiale, gesendet);
  ORDER(by_kenntermin, kennung, termin);
  COMPUTED_ORDER(by_sort1, dueDayKey);
  // Was by_sort2, whose key took a week's year from the label alone.
  COMPUTED_ORDER(by_period, periodKey);

  /// A date term as yyyymmdd; empty for a month or a week.
  static QString dueDayKey(const Record& entry);
  /// The year's and then the month's or week's two digits (`periodKey` of core); empty for a date term.
  static QString periodKey(const Record& entry);
};
REGISTER_TABLE(Kontrolle);
