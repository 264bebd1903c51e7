/*
 * Selects customers with an order of one kind and gives them as a list of fixed columns, kept in
 * memory or written as a table. SelectForCrm checks the target and lets CrmRun gather candidates,
 * either for one customer or by the rules of the order kind. A candidate holds the records behind
 * one row. result() then walks columnSources twice, with fieldOf for the structure and valueOf for
 * the contents, so those two must read the source codes alike. Age and consent are checked by
 * Filters while candidates are gathered.
 */
#include "messaging/mailmerge/rules/crm_selection.h"

#include "core/dates.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/unwritten_texts.h"
#include "data/dbase_rows.h"
#include "data/procedures/employees.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "messaging/mailmerge/rules/typed_texts.h"

namespace messaging {
namespace {

// The numbers index `sources` in ColumnSource and equal tnorderart less one, so they must not be
// reordered.
enum Kind { Spectacles = 0, Lenses = 1, Hearing = 2 };

// The 118 columns, each with its source for spectacles, contact lenses and hearing aids ("=" as for spectacles):
// "pN" a parameter; "s.", "o.", "p.", "f." a field of the customer, the order, the price row or the branch, "+50"
// with room for 50 more characters; "eN" an empty text of N characters, "0" zero, "F" false, "D" the empty date;
// "emp." the employee of an order field; "pair1", "pair2", "services", "insurer" and "mtext" computed.
struct ColumnSource {
  const char* name;
  const char* sources[3];
};
// The order here is the order of the columns in the result. A new source code must be handled in
// both fieldOf and valueOf; a misspelt field of a table shows only at run time, when fieldOf
// throws a DataError.
const ColumnSource columnSources[] = {
    {"langtext", {"p5", "=", "="}},
    {"kurztext", {"p6", "=", "="}},
    {"mailtext", {"p7", "=", "="}},
    {"letter", {"p8", "=", "="}},
    {"messageper", {"p9", "=", "="}},
    {"mtext", {"p10", "mtext", "p10"}},
    {"kd_nr", {"s.kd_nr", "=", "="}},
    {"anrede", {"s.anrede", "=", "="}},
    {"titel", {"s.titel", "=", "="}},
    {"kennung", {"s.kennung", "=", "="}},
    {"name", {"s.name", "=", "="}},
    {"vorname", {"s.vorname", "=", "="}},
    {"strasse", {"s.strasse", "=", "="}},
    {"plz", {"s.plz", "=", "="}},
    {"ort", {"s.ort", "=", "="}},
    {"land", {"s.land", "=", "="}},
    {"gebdat", {"s.gebdat", "=", "="}},
    {"telefon", {"s.telefon+50", "=", "="}},
    {"telefon1", {"s.telefon1+50", "=", "="}},
    {"telefon2", {"s.telefon2+50", "=", "="}},
    {"telefon3", {"s.telefon3+50", "=", "="}},
    {"telefon4", {"s.telefon4+50", "=", "="}},
    {"werbja", {"s.werbja", "=", "="}},
    {"mailkenn", {"s.mailkenn", "=", "="}},
    {"ersatzdat", {"s.ersatzdat", "=", "="}},
    {"sepaseit", {"s.sepaseit", "=", "="}},
    {"stfil", {"s.stfil", "=", "="}},
    {"szkorabo", {"e8", "=", "="}},
    {"lf_nr", {"o.lf_nr", "=", "="}},
    {"filiale", {"o.filiale", "=", "="}},
    {"datum", {"o.datum", "=", "="}},
    {"refr", {"o.refr_", "o.arzt", "o.arzt"}},
    {"kurzname", {"o.verkaufer", "o.anpa", "o.initials"}},
    {"verkaufer", {"emp.verkaufer", "emp.anpa", "emp.initials"}},
    {"selbst_1", {"o.selbst_1", "o.c1selbst", "o.selbst1"}},
    {"selbst_2", {"o.selbst_2", "o.c2selbst", "e100"}},
    {"selbst_3", {"o.selbst_3", "e20", "e20"}},
    {"fer_naeh", {"o.fer_naeh", "o.re_gruppe", "e30"}},
    {"fer_naeh2", {"o.fer_naeh2", "o.li_gruppe", "e30"}},
    {"art1", {"o.fer_naeh", "o.re_gruppe", "o.hgr_art"}},
    {"art2", {"o.fer_naeh2", "o.li_gruppe", "o.hgl_art"}},
    {"datumrech", {"o.datumrech", "=", "="}},
    {"zahlcode", {"o.zahlcode", "=", "="}},
    {"zahlart", {"o.zahlart", "=", "="}},
    {"mahnstufe", {"o.mahnstufe", "=", "="}},
    {"reklamatio", {"o.reklamatio", "=", "="}},
    {"r_sph", {"o.r_sph", "o.re_sta", "0"}},
    {"r_cyl", {"o.r_cyl", "o.re_cyl", "0"}},
    {"r_ax", {"o.r_ax", "o.re_ax2", "0"}},
    {"r_add", {"o.r_add", "o.re_add", "0"}},
    {"r_pd", {"o.r_pd", "0", "0"}},
    {"r_fth", {"o.r_fth", "0", "0"}},
    {"r_visus", {"o.r_visus", "o.re_vis", "0"}},
    {"r_anm", {"o.r_anm", "e1", "e1"}},
    {"res_rpris", {"o.res_rpris", "0", "0"}},
    {"res_rax", {"o.res_rax", "0", "0"}},
    {"l_sph", {"o.l_sph", "o.li_sta", "0"}},
    {"l_cyl", {"o.l_cyl", "o.li_cyl", "0"}},
    {"l_ax", {"o.l_ax", "o.li_ax2", "0"}},
    {"l_add", {"o.l_add", "o.li_add", "0"}},
    {"l_pd", {"o.l_pd", "0", "0"}},
    {"l_fth", {"o.l_fth", "e1", "e1"}},
    {"l_visus", {"o.l_visus", "o.li_vis", "0"}},
    {"l_anm", {"o.l_anm", "e1", "e1"}},
    {"res_lpris", {"o.res_lpris", "e1", "e1"}},
    {"res_lax", {"o.res_lax", "e1", "e1"}},
    {"r2_sph", {"o.r2_sph", "o.rs_1", "0"}},
    {"r2_cyl", {"o.r2_cyl", "o.rc_1", "0"}},
    {"r2_ax", {"o.r2_ax", "o.ra_1", "0"}},
    {"r2_add", {"o.r2_add", "0", "0"}},
    {"r2_pd", {"o.r2_pd", "0", "0"}},
    {"r2_fth", {"o.r2_fth", "e1", "e1"}},
    {"prisdez", {"o.prisdez", "e1", "e1"}},
    {"r2_visus", {"o.r2_visus", "o.rv_1", "0"}},
    {"r2_anm", {"o.r2_anm", "e1", "e1"}},
    {"res_2rpris", {"o.res_2rpris", "0", "0"}},
    {"res_2rax", {"o.res_2rax", "0", "0"}},
    {"l2_sph", {"o.l2_sph", "o.ls_1", "0"}},
    {"l2_cyl", {"o.l2_cyl", "o.lc_1", "0"}},
    {"l2_ax", {"o.l2_ax", "o.la_1", "0"}},
    {"l2_add", {"o.l2_add", "0", "0"}},
    {"l2_pd", {"o.l2_pd", "0", "0"}},
    {"l2_fth", {"o.l2_fth", "e1", "e1"}},
    {"pris2dez", {"o.pris2dez", "e1", "e1"}},
    {"l2_visus", {"o.l2_visus", "o.lv_1", "0"}},
    {"l2_anm", {"o.l2_anm", "e1", "e1"}},
    {"res_2lpris", {"o.res_2lpris", "0", "0"}},
    {"res_2lax", {"o.res_2lax", "0", "0"}},
    {"preis1", {"pair1", "o.pr_cl_re", "o.pr_hg01"}},
    {"preis2", {"pair2", "o.pr_cl_li", "o.pr_hg02"}},
    {"preis3", {"services", "=", "="}},
    {"preiskk", {"insurer", "=", "="}},
    {"bez1", {"p.br1bez", "o.re_bez", "o.hg_re"}},
    {"bez2", {"p.br2bez", "o.li_bez", "o.hg_li"}},
    {"tosend", {"F", "=", "="}},
    {"sended", {"F", "=", "="}},
    {"tosenddate", {"D", "=", "="}},
    {"sendeddate", {"D", "=", "="}},
    {"sendedtext", {"e200", "=", "="}},
    {"sendedfile", {"e50", "=", "="}},
    {"sendnotice", {"e80", "=", "="}},
    {"reihung", {"p19", "=", "="}},
    {"mkonzsort", {"p20", "=", "="}},
    {"filtitel1", {"f.titel", "=", "="}},
    {"filname1", {"f.name1", "=", "="}},
    {"filname2", {"f.name2", "=", "="}},
    {"filstrasse", {"f.strasse", "=", "="}},
    {"filplz", {"f.plz", "=", "="}},
    {"filort", {"f.ort", "=", "="}},
    {"filtelefon", {"f.telefon", "=", "="}},
    {"filfax", {"f.fax", "=", "="}},
    {"filemail", {"f.email", "=", "="}},
    {"filatunr", {"f.atunr", "=", "="}},
    {"offnung01", {"f.offnung1", "=", "="}},
    {"offnung02", {"f.offnung2", "=", "="}},
    {"offnung03", {"f.offnung3", "=", "="}},
    {"offnung04", {"f.offnung4", "=", "="}},
    {"orderart", {"p1", "=", "="}},
};

/// The records of one result row.
struct Candidate {
  Record customer;
  Record order;
  // Must be set for spectacles, where valueOf reads it without a test; the other kinds leave it
  // empty and take their amounts from the order.
  std::optional<Record> prices;
  Record branch;
  // Twelve blanks fill the 12 characters of the lens column mtext; lenses() puts another text here
  // for customers known only by a repurchase.
  QString marker = QString(12, ' ');
};

TablePtr orderTableOf(Kind kind) {
  return kind == Spectacles ? tableOf<Auftrag>() : kind == Lenses ? tableOf<Cauftrag>() : tableOf<Hgauftr>();
}

// "=" is resolved here, so fieldOf and valueOf see a real source. For lenses, kd_nr gives
// "s.kd_nr" and preis3 gives "services".
QString sourceOf(const ColumnSource& column, Kind kind) {
  const QString source = column.sources[kind];
  return source == "=" ? column.sources[Spectacles] : source;
}

// The numbers are those behind "p" in columnSources. The types returned here have to suit the
// column types that fieldOf gives the same numbers.
Value parameter(const CrmSelection& selection, int number) {
  switch (number) {
    case 1: return qint64(selection.tnorderart);
    case 5: return selection.tclangtext;
    case 6: return selection.tckurztext;
    case 7: return selection.tcmailtext;
    case 8: return selection.tcmailrep;
    case 9: return selection.tcletterorsms;
    case 10: return selection.tmmemotext;
    case 19: return selection.tnmklf_nr;
    case 20: return selection.tnsort;
    default: return {};
  }
}

/// The structure of a column, by its source for the kind.
FieldInfo fieldOf(const ColumnSource& column, Kind kind) {
  const QString source = sourceOf(column, kind);
  const auto named = [&](FieldType type, int width = 0, int decimals = 0) {
    return FieldInfo::named(column.name, type, width, decimals);
  };
  const auto copied = [&](const TablePtr& table, QString field, int more) {
    const FieldInfo* found = table->find(field);
    if (!found) throw DataError(QString("Das Feld %1 gibt es nicht.").arg(field));
    // The added room applies only to a field that has a width; a width of 0 stays 0.
    return named(found->type, found->width ? found->width + more : 0, found->decimals);
  };
  // The digit tells a parameter such as "p5" from a price field such as "p.br1bez" and from
  // "pair1", which also begin with p.
  if (source.startsWith('p') && source[1].isDigit()) {
    const int number = source.mid(1).toInt();
    return number == 1 || number >= 19 ? named(FieldType::Integer, 10)
           : number == 10              ? named(FieldType::Memo)
                                       : named(FieldType::Text, 254);
  }
  if (source.startsWith("s.")) {
    // Cuts off the part behind the plus sign: "s.telefon+50" copies the field telefon with 50
    // characters more.
    const QString field = source.mid(2).section('+', 0, 0);
    return copied(tableOf<Stamm>(), field, source.contains('+') ? 50 : 0);
  }
  if (source.startsWith("o.")) return copied(orderTableOf(kind), source.mid(2), 0);
  if (source.startsWith("p.")) return copied(tableOf<Aufpreis>(), source.mid(2), 0);
  if (source.startsWith("f.")) return copied(tableOf<Filialen>(), source.mid(2), 0);
  // This test must come before the one for "e", which would otherwise take "emp.verkaufer" for an
  // empty text and read its length as 0.
  if (source.startsWith("emp.")) return named(FieldType::Text, 50);
  if (source.startsWith('e')) return named(FieldType::Text, source.mid(1).toInt());
  if (source == "mtext") return named(FieldType::Text, 12);
  if (source == "F") return named(FieldType::Logical);
  if (source == "D") return named(FieldType::Date);
  // What is left are the amounts and the plain zero: "pair1", "pair2", "services", "insurer" and
  // "0".
  return named(FieldType::Decimal, 12, 2);
}

Decimal sumOf(const Record& row, const QStringList& fields) {
  Decimal sum;
  for (const QString& field : fields) sum += row.value(field).toDecimal();
  return sum;
}

/// `funcverkaufer`: the employee of the code by title, first name and name, in the column's 50 characters (which a
/// file fills with blanks); empty for a code that no employee has.
QString funcverkaufer(const Session& session, const QString& code) {
  const auto employee = findEmployee(session, code);
  const QString name =
      employee ? QStringList{(*employee)[Employ::em_titel].trimmed(), (*employee)[Employ::em_vorname].trimmed(),
                             (*employee)[Employ::em_name].trimmed()}
                     .join(' ')
                     .trimmed()
               : QString();
  return name.left(50);
}

// Follows the same sequence of tests as fieldOf, so that a value ends up in a column made for it.
Value valueOf(const Session& session, const CrmSelection& selection, const ColumnSource& column, Kind kind,
              const Candidate& candidate) {
  const QString source = sourceOf(column, kind);
  if (source.startsWith('p') && source[1].isDigit()) return parameter(selection, source.mid(1).toInt());
  if (source.startsWith("s.")) return candidate.customer.value(source.mid(2).section('+', 0, 0));
  if (source.startsWith("o.")) return candidate.order.value(source.mid(2));
  if (source.startsWith("p.")) return candidate.prices->value(source.mid(2));
  if (source.startsWith("f.")) return candidate.branch.value(source.mid(2));
  if (source.startsWith("emp.")) return funcverkaufer(session, candidate.order.value(source.mid(4)).toText());
  // The marker appears only in the lens selection over all customers; for a single customer the
  // column takes the memo text.
  if (source == "mtext") return kind == Lenses && selection.tnkd_nr == 0 ? candidate.marker : selection.tmmemotext;
  if (source == "pair1") return sumOf(*candidate.prices, {"pr_f1", "pr_gr1", "pr_gl1"});
  if (source == "pair2") return sumOf(*candidate.prices, {"pr_f2", "pr_gr2", "pr_gl2"});
  // Spectacles have their charges in the separate price row, the other kinds in the order itself.
  // Both have the same field names, so the two sums below need no distinction.
  const Record& charges = kind == Spectacles ? *candidate.prices : candidate.order;
  if (source == "services") return sumOf(charges, {"arbeit", "refrak", "handel", "sonsti"});
  // With kk_za at 120.00 and kk_sb at 20.00 the column shows 100.00.
  if (source == "insurer") return charges.value("kk_za").toDecimal() - charges.value("kk_sb").toDecimal();
  // Empty texts, "0", "F" and "D" have no value of their own and leave the column empty.
  return {};
}

// A lens order with an empty state also counts as a sale; for the other kinds the word is
// required.
bool isSale(const Record& order, Kind kind) {
  const QString state = order.value("reklamatio").toText().trimmed().toUpper();
  return state == "VERKAUF" || (kind == Lenses && state.isEmpty());
}

/// What the selection over all customers keeps of one candidate besides its own rules: age and consent.
class Filters {
 public:
  explicit Filters(const CrmSelection& selection) : selection_(selection) {}
  bool keeps(const Record& customer) const {
    // A customer without a valid date of birth gets the current year as age, such as 2024, and so
    // fails an upper limit like 120. A limit above the year keeps such customers.
    const int age = customerAge(customer.value(Stamm::gebdat).toDate(), today());
    if (age < selection_.tnvonalter || age > selection_.tnbisalter) return false;
    return !selection_.tlwerbja || customer.value(Stamm::werbja).toBool();
  }
  // Both end days belong to the range, and an empty date lies outside it.
  bool inRange(QDate date) const {
    return date.isValid() && date >= selection_.tdvondat && date <= selection_.tdbisdat;
  }

 private:
  const CrmSelection& selection_;
};

class CrmRun {
 public:
  CrmRun(const Session& session, const CrmSelection& selection)
      : session_(session),
        selection_(selection),
        kind_(Kind(std::clamp(selection.tnorderart, 1, 3) - 1)),
        filters_(selection) {}

  std::vector<Candidate> candidates() {
    // For a single customer neither age, consent, dates nor the minimum amount are asked, just the
    // order itself.
    if (selection_.tnkd_nr != 0) return oneCustomer();
    switch (kind_) {
      case Spectacles: return spectacles();
      case Lenses: return lenses();
      default: return hearingAids();
    }
  }

  AnyCursor result(const std::vector<Candidate>& chosen) const {
    auto table = std::make_shared<TableDef>();
    for (const ColumnSource& column : columnSources) table->addField(fieldOf(column, kind_));
    std::vector<Record> rows;
    for (const Candidate& candidate : chosen) {
      Record row(table);
      for (const ColumnSource& column : columnSources)
        row.setValue(column.name, valueOf(session_, selection_, column, kind_, candidate));
      // The size is taken before the row is added, so the rows are numbered from 1.
      row.markStored(qint64(rows.size()) + 1);
      rows.push_back(row);
    }
    return AnyCursor::workingList(table, std::move(rows));
  }

 private:
  /// Completes a candidate with the customer and the branch; nothing when one of them is missing.
  std::optional<Candidate> completed(qint64 customer, Record order, std::optional<Record> prices) const {
    const auto found = session_.find<Stamm>(Stamm::kd_nr == customer);
    const auto branch = session_.find<Filialen>(Filialen::fil_nr == order.value("filiale").toInt());
    if (!found || !branch) return std::nullopt;
    // The order is moved away here, after its branch number has been read above.
    return Candidate{*found, std::move(order), std::move(prices), *branch};
  }

  std::vector<Candidate> oneCustomer() const {
    const auto order =
        AnyQuery(session_.database(), orderTableOf(kind_), OrderKey::lf_nr == selection_.tnlf_nr).records();
    // The order must be a sale. For spectacles a missing price row also ends in an empty list,
    // because valueOf depends on that row.
    if (order.empty() || !isSale(order.front(), kind_)) return {};
    std::optional<Record> prices;
    if (kind_ == Spectacles) {
      prices = session_.find<Aufpreis>(Aufpreis::lf_nr == selection_.tnlf_nr);
      if (!prices) return {};
    }
    // The customer comes from tnkd_nr; the order's own kd_nr is not consulted.
    const auto candidate = completed(selection_.tnkd_nr, order.front(), prices);
    return candidate ? std::vector{*candidate} : std::vector<Candidate>{};
  }

  // Starts from the price rows, so an order without one is not found. An order gives one candidate
  // even when both of its pairs qualify.
  std::vector<Candidate> spectacles() const {
    const Decimal minimum = selection_.tnminbetrag;
    const auto listed = [&](const Record& order, const char* field) {
      // The order's text is compared in capitals, so tcartikelart has to hold its entries in
      // capitals too.
      return selection_.tcartikelart.contains(order.value(field).toText().trimmed().toUpper());
    };
    std::vector<Candidate> chosen;
    for (const Row<Aufpreis>& prices : session_.rows<Aufpreis>().all()) {
      const auto order = session_.find<Auftrag>(Auftrag::lf_nr == prices[Aufpreis::lf_nr]);
      if (!order || !isSale(*order, Spectacles)) continue;
      // Article and amount must fit the same pair. With a minimum of 100, a listed first pair of
      // 80 and an unlisted second pair of 300 do not qualify together. Exactly 100 is enough.
      const bool pair1 = listed(*order, "fer_naeh") && sumOf(prices, {"pr_f1", "pr_gr1", "pr_gl1"}) >= minimum;
      const bool pair2 = listed(*order, "fer_naeh2") && sumOf(prices, {"pr_f2", "pr_gr2", "pr_gl2"}) >= minimum;
      if (!pair1 && !pair2) continue;
      // The invoice date is checked only when a minimum above zero is set.
      if (minimum > Decimal() && !filters_.inRange((*order)[Auftrag::datumrech])) continue;
      auto candidate = completed(prices[Aufpreis::kd_nr], *order, Record(prices));
      if (candidate && filters_.keeps(candidate->customer)) chosen.push_back(*candidate);
    }
    return chosen;
  }

  // Gives one candidate for a customer, judged by the latest purchase from either the lens orders
  // or the repurchases. Both are first reduced to one entry per customer, then merged, and the
  // date range is applied to the merged date.
  std::vector<Candidate> lenses() const {
    struct Latest {
      QDate date;
      qint64 order = 0;
      QString marker = QString(12, ' ');
    };
    std::map<qint64, Latest> latest;
    // There is deliberately no upper limit in the query: with a period to 31.03., invoices of
    // 10.02. and 05.05. give 05.05. as the latest date, and the customer drops out for having
    // bought since.
    for (const Row<Cauftrag>& order : session_.rows<Cauftrag>(Cauftrag::datumrech > selection_.tdvondat).all()) {
      Latest& entry = latest[order[Cauftrag::kd_nr]];
      // Date and order number are raised separately, so they can come from different orders: the
      // latest date and the highest number.
      entry.date = std::max(entry.date, order[Cauftrag::datumrech]);
      entry.order = std::max(entry.order, order[Cauftrag::lf_nr]);
    }
    std::map<qint64, Latest> repurchases;
    for (const Row<Prtnachk>& repurchase : session_.rows<Prtnachk>(Prtnachk::kaufdat > selection_.tdvondat).all()) {
      Latest& entry = repurchases[repurchase[Prtnachk::kd_nr]];
      entry.date = std::max(entry.date, repurchase[Prtnachk::kaufdat]);
      entry.order = std::max(entry.order, repurchase[Prtnachk::lf_nr]);
    }
    for (const auto& [customer, repurchase] : repurchases) {
      const auto known = latest.find(customer);
      if (known == latest.end()) {
        // A customer with repurchases alone enters with the order number noted there. The text of
        // 11 characters fits the 12 of the column.
        latest[customer] = {repurchase.date, repurchase.order, "prtnachkauf"};
      } else {
        // A customer with lens orders keeps order and marker; the repurchase can only move the
        // date forward.
        known->second.date = std::max(known->second.date, repurchase.date);
      }
    }
    std::vector<Candidate> chosen;
    for (const auto& [customer, entry] : latest) {
      if (!filters_.inRange(entry.date)) continue;
      // The order of a repurchase may be older than tdvondat, so it is looked up by number without
      // a date limit. If it does not exist, the customer is dropped.
      const auto order = session_.find<Cauftrag>(Cauftrag::lf_nr == entry.order);
      if (!order || !isSale(*order, Lenses)) continue;
      auto candidate = completed(customer, *order, std::nullopt);
      if (!candidate || !filters_.keeps(candidate->customer)) continue;
      candidate->marker = entry.marker;
      chosen.push_back(*candidate);
    }
    return chosen;
  }

  std::vector<Candidate> hearingAids() const {
    std::vector<Candidate> chosen;
    for (const Row<Hgauftr>& order : session_.rows<Hgauftr>().all()) {
      // Here the amount must exceed the minimum, whereas spectacles may equal it; with a minimum
      // of 0, an order without a price is left out. A customer with several matching orders
      // appears several times.
      if (sumOf(order, {"pr_hg01", "pr_hg02"}) <= selection_.tnminbetrag) continue;
      if (!filters_.inRange(order[Hgauftr::datumrech]) || !isSale(order, Hearing)) continue;
      auto candidate = completed(order[Hgauftr::kd_nr], order, std::nullopt);
      if (candidate && filters_.keeps(candidate->customer)) chosen.push_back(*candidate);
    }
    return chosen;
  }

  // Session and selection are held by reference and must outlive the run.
  const Session& session_;
  const CrmSelection& selection_;
  Kind kind_;
  Filters filters_;
};

}  // namespace

int customerAge(QDate born, QDate day) { return born.isValid() ? completedYears(born, day) : day.year(); }

CrmResult SelectForCrm(const Session& session, const CrmSelection& selection) {
  // Checked before the database is read, so a wrong target costs no selection. Small letters and
  // surrounding blanks are accepted.
  const QString target = selection.tccursorortable.trimmed().toUpper();
  if (target != "C" && target != "T") throw Refusal("Das Ziel der Auswahl muss \"C\" oder \"T\" sein.");
  CrmRun run(session, selection);
  const AnyCursor rows = run.result(run.candidates());
  CrmResult result;
  // Filled for both targets, in addition to the cursor or the table.
  if (selection.tnorderart == 3 && selection.tnkd_nr == 0) result.curhoer = rows;
  if (target == "C") {
    result.cursor = rows;
    return result;
  }
  QString name = selection.tccursorortabletext.trimmed();
  // "kunden" becomes "kunden.dbf", while "KUNDEN.DBF" stays as it is.
  if (!name.endsWith(".dbf", Qt::CaseInsensitive)) name += ".dbf";
  result.table = pathWithin(dataPath(), name);
  // The table keeps its typed texts beside it.
  const UnwrittenTexts typedBeside(UnwrittenTexts::Kept::Elsewhere);
  // typedBeside must be alive during this write, which is why it is a named variable and not a
  // temporary that would end with its own line.
  writeDbase({dataFolder(), name}, rows);
  // Receives the same records in the same order as the table just written.
  writeTypedTexts(result.table, rows.table(), rows.records());
  return result;
}

}  // namespace messaging
