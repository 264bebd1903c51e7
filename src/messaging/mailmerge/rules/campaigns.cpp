/*
 * Picks the orders invoiced in a campaign's period, joins them with their customers and writes the
 * result as a dBase table. runCampaign gets the period from campaignPeriod, lets selected choose
 * the rows and hands them to write. Most selections pass through Hit records: invoicedIn finds and
 * sorts them, a filter may fill in the sum, and tableOf turns them into rows by a list of Column
 * descriptions. The contact lens campaign takes whole customer records instead. runVoucherCampaign
 * builds four tables before it writes the first, because rows of a recent year cancel rows of
 * earlier ones.
 */
#include "messaging/mailmerge/rules/campaigns.h"

#include "core/dates.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/dbase_rows.h"
#include "data/procedures/last_sale.h"
#include "data/procedures/order_amounts.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"

namespace messaging {
namespace {

// The whole street must equal one of these words after trimming and in capitals, so "Verzogen "
// counts and "Verzogen nach Graz" does not. Customers marked this way stay out of the spectacle
// selections, but the contact lens and hearing aid ones do not ask.
bool hasMarkerStreet(const Record& customer) {
  const QString street = customer.value(Stamm::strasse).toText().trimmed().toUpper();
  return street == "VERZOGEN" || street == "VERSTORBEN" || street == "VERSTTORBEN";
}
bool isSale(const Record& order) { return order.value("reklamatio").toText().trimmed().toUpper() == "VERKAUF"; }
bool hasOwnFrame(const Record& order) {
  return order.value(Auftrag::fassg_1).toText().trimmed().toUpper().startsWith("EIG");
}

/// A column of a campaign's table: a field of the customer, of the order, or a computed one.
struct Column {
  // The name in the written table, while `field` is the name in the source record. They differ
  // where both records have a field of the same name: kd_nr_a and kd_nr_b both read kd_nr, one
  // from the customer and one from the order.
  QString name;
  enum Source { Customer, Order, Sum, Number } source;
  QString field = {};
};

Column customerColumn(const QString& name) { return {name, Column::Customer, name}; }
Column orderColumn(const QString& name) { return {name, Column::Order, name}; }

std::vector<Column> customers(const QStringList& names) {
  std::vector<Column> columns;
  for (const QString& name : names) columns.push_back(customerColumn(name));
  return columns;
}
std::vector<Column> orders(const QStringList& names) {
  std::vector<Column> columns;
  for (const QString& name : names) columns.push_back(orderColumn(name));
  return columns;
}
std::vector<Column> operator+(std::vector<Column> first, const std::vector<Column>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const QStringList phones = {"telefon", "telefon1", "telefon2", "telefon3", "telefon4"};
const QStringList addressFields = {"name", "vorname", "strasse", "plz", "ort", "anrede", "titel", "werbja"};

/// One chosen order with its customer.
struct Hit {
  Record customer;
  Record order;
  // Left at its default by invoicedIn; the spectacle selections fill it from summe_br. The hearing
  // aid tables have no Sum column and do not need it.
  Decimal sum;
};

/// The table of the hits with these columns, in their order.
struct CampaignTable {
  TablePtr table;
  std::vector<Record> rows;
};

CampaignTable tableOf(const std::vector<Column>& columns, const TablePtr& orderTable, const std::vector<Hit>& hits,
                      int number = 0) {
  auto table = std::make_shared<TableDef>();
  for (const Column& column : columns) {
    // The leading :: is needed, because within this namespace the plain name tableOf means this
    // function and hides the global template.
    const FieldInfo* field = column.source == Column::Customer ? ::tableOf<Stamm>()->find(column.field)
                             : column.source == Column::Order  ? orderTable->find(column.field)
                                                               : nullptr;
    if (field) {
      table->addField(FieldInfo::named(column.name, field->type, field->width, field->decimals));
    } else {
      // A computed column has no field whose structure it could copy: a sum gets 12 places with 2
      // decimals, a window number 12 places without decimals.
      table->addField(FieldInfo::named(column.name,
                                       column.source == Column::Sum ? FieldType::Decimal : FieldType::Integer, 12,
                                       column.source == Column::Sum ? 2 : 0));
    }
  }
  CampaignTable result{table, {}};
  for (const Hit& hit : hits) {
    Record row(table);
    for (const Column& column : columns) {
      // The new table knows its columns by their output names, so the target is found by `name`
      // and the value is read by `field`.
      const FieldInfo& target = *table->find(column.name);
      switch (column.source) {
        case Column::Customer: row.setValue(target, hit.customer.value(column.field)); break;
        case Column::Order: row.setValue(target, hit.order.value(column.field)); break;
        case Column::Sum: row.setValue(target, hit.sum); break;
        case Column::Number: row.setValue(target, qint64(number)); break;
      }
    }
    result.rows.push_back(row);
  }
  return result;
}

QString write(const QString& prefix, QDate reference, const QDateTime& now, const CampaignTable& table) {
  const Folder folder = programFolder().madeFolder("yolauswertungen");
  const QString name = campaignFileName(prefix, reference, now);
  writeDbase({folder, name}, *table.table, table.rows);
  return folder.path() + "/" + name;
}

/// The orders of a table invoiced in the period, with their customers.
std::vector<Hit> invoicedIn(const Session& session, const TablePtr& orderTable, const Period& period) {
  // Keeps the customers already read, so that one with several orders is fetched from the database
  // once. An order whose customer is not found is dropped.
  std::map<qint64, Record> customerOf;
  std::vector<Hit> hits;
  const Condition invoiced = OrderHead::datumrech >= period.from && OrderHead::datumrech <= period.to;
  for (Record& order : AnyQuery(session.database(), orderTable, invoiced).records()) {
    const qint64 number = order.value("kd_nr").toInt();
    auto known = customerOf.find(number);
    if (known == customerOf.end()) {
      const auto customer = session.find<Stamm>(Stamm::kd_nr == number);
      if (!customer) continue;
      known = customerOf.emplace(number, *customer).first;
    }
    hits.push_back({known->second, std::move(order), {}});
  }
  // Orders of the same day stay in the order of the query. The voucher campaign depends on the
  // sorting by date: when it removes the first row of a customer, that is the earliest invoice in
  // the window.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.order.value("datumrech").toDate() < b.order.value("datumrech").toDate();
  });
  return hits;
}

/// The spectacle orders with a price row whose frames and lenses cost more than `minimum` (or at least `minimum`).
std::vector<Hit> spectacleHits(const Session& session, const Period& period, Decimal minimum, bool orEqual,
                               const std::function<bool(const Hit&)>& keep) {
  std::vector<Hit> kept;
  for (Hit& hit : invoicedIn(session, ::tableOf<Auftrag>(), period)) {
    const qint64 number = hit.order.value("lf_nr").toInt();
    if (!session.rows<Aufpreis>(Aufpreis::lf_nr == number).exists() || hasMarkerStreet(hit.customer)) continue;
    hit.sum = summe_br(session, number);
    // With a minimum of 200 and orEqual false, a sum of 200.00 is dropped and 200.01 stays; with
    // 300 and orEqual true, 300.00 stays.
    if (hit.sum < minimum || (!orEqual && hit.sum == minimum)) continue;
    // `keep` is asked last, when the sum is already set and the general rules are met.
    if (keep(hit)) kept.push_back(hit);
  }
  return kept;
}

// Globals of one source file are initialised from top to bottom, so this list must stay below
// `phones`, from which it is built.
const std::vector<Column> timroColumns =
    std::vector<Column>{{"kd_nr_a", Column::Customer, "kd_nr"}} + customers(phones) +
    std::vector<Column>{{"kd_nr_b", Column::Order, "kd_nr"}, orderColumn("datumrech"), {"summe", Column::Sum}};

QString prefixOf(Campaign campaign) {
  switch (campaign) {
    case Campaign::YearlyService: return "Timro_Jahresservice";
    case Campaign::SecondPairs: return "Timro_Mehrbrillen";
    case Campaign::ContactLenses: return "Timro_Kontaktlinsen";
    case Campaign::HearingAidsAfterWeeks: return "HG_6_8_Wochen_kalvo";
    case Campaign::HearingAidsAfterThreeYears: return "HG_3_jahre_kalvo";
    case Campaign::HearingAidsAfterFiveYears: return "HG_5_jahre_kalvo";
    case Campaign::SpectaclePass: return "Brillenpass_Vormonat_auswertung";
    case Campaign::SecondPairOffer: return "Zweitbrillenaktion_auswertung";
    case Campaign::SpectaclesAfterThirtyMonths: return "Zweieinhalbjahres_auswertung";
    case Campaign::Voucher: return "Timro_50_Gutschein_";
  }
  return {};
}

// Looks at the latest invoice of a customer over all contact lens orders, not just those of the
// period. Someone with invoices of 10.02.2023 and 05.11.2023 is therefore left out of February
// 2023, having bought again since. The result has the full structure of the customer table, in
// order of customer number.
CampaignTable contactLensCustomers(const Session& session, const Period& period) {
  std::map<qint64, QDate> latest;
  for (const Row<Cauftrag>& order : session.rows<Cauftrag>(Cauftrag::datumrech != QDate()).all()) {
    // A new customer starts with the null date, which sorts before every valid one, so the first
    // order's date replaces it.
    QDate& date = latest[order[Cauftrag::kd_nr]];
    date = std::max(date, order[Cauftrag::datumrech]);
  }
  std::vector<Record> rows;
  for (const auto& [number, date] : latest) {
    if (!date.isValid() || !period.contains(date)) continue;
    if (const auto customer = session.find<Stamm>(Stamm::kd_nr == number)) rows.push_back(*customer);
  }
  return {::tableOf<Stamm>(), rows};
}

CampaignTable selected(const Session& session, Campaign campaign, QDate reference, const Period& period) {
  const int year = reference.year();
  switch (campaign) {
    case Campaign::YearlyService:
      return tableOf(timroColumns, ::tableOf<Auftrag>(), spectacleHits(session, period, 200, false, [](const Hit& hit) {
                       return !hasOwnFrame(hit.order);
                     }));
    case Campaign::SecondPairs:
      return tableOf(
          timroColumns, ::tableOf<Auftrag>(), spectacleHits(session, period, 300, true, [year](const Hit& hit) {
            // Only the year of birth counts, not the day: for a reference date in 2024 the years
            // 1939 to 2010 are accepted. A customer without a valid date of birth is dropped.
            const QDate born = hit.customer.value(Stamm::gebdat).toDate();
            return !hasOwnFrame(hit.order) && born.isValid() && born.year() >= year - 85 && born.year() <= year - 14;
          }));
    case Campaign::ContactLenses: return contactLensCustomers(session, period);
    // These three differ only in their period and file prefix. There is no rule on sum, street or
    // kind of order, so an order in the period whose customer exists gives a row.
    case Campaign::HearingAidsAfterWeeks:
    case Campaign::HearingAidsAfterThreeYears:
    case Campaign::HearingAidsAfterFiveYears:
      return tableOf(customers(addressFields) + orders({"datumrech", "filiale", "datum"}), ::tableOf<Hgauftr>(),
                     invoicedIn(session, ::tableOf<Hgauftr>(), period));
    default: break;
  }
  // The FRAMBEL selections.
  std::vector<Hit> hits;
  // Unlike spectacleHits, this does not ask for a price row, but it accepts sales only. The limit
  // is exclusive: a sum of exactly 100 is dropped.
  for (Hit& hit : invoicedIn(session, ::tableOf<Auftrag>(), period)) {
    if (!isSale(hit.order) || hasMarkerStreet(hit.customer)) continue;
    hit.sum = summe_br(session, hit.order.value("lf_nr").toInt());
    if (hit.sum > 100) hits.push_back(hit);
  }
  const std::vector<Column> head = customers(addressFields) + orders({"datumrech", "filiale", "datum"});
  if (campaign == Campaign::SpectaclePass) {
    return tableOf(head + orders({"r_sph", "r_cyl", "r_ax", "res_rpris", "res_rax", "r_add", "l_sph", "l_cyl", "l_ax",
                                  "res_lpris", "res_lax", "l_add", "fer_naeh", "prisdez"}),
                   ::tableOf<Auftrag>(), hits);
  }
  if (campaign == Campaign::SecondPairOffer) return tableOf(head, ::tableOf<Auftrag>(), hits);
  // Reached by neither of the two campaigns above. This removal can empty the list, and
  // runCampaign then still writes the table for SpectaclesAfterThirtyMonths.
  std::erase_if(hits, [&](const Hit& hit) {
    return !checkoblastauftrag(session, hit.customer.value(Stamm::kd_nr).toInt(), hit.order.value("lf_nr").toInt());
  });
  return tableOf(customers({"kd_nr"}) + customers(addressFields) + orders({"lf_nr", "datumrech", "filiale", "datum"}),
                 ::tableOf<Auftrag>(), hits);
}

}  // namespace

// For 15.03.2024 `first` is 01.03.2024. YearlyService and ContactLenses go back to 28.02.2023 and
// so take February 2023; SecondPairs takes February 2024, HearingAidsAfterWeeks January 2024, and
// the three- and five-year campaigns April 2021 and April 2019. Campaigns in the default branch
// use the chosen month, or the month of the reference date when none was chosen.
Period campaignPeriod(Campaign campaign, QDate reference, QDate month) {
  const QDate first = firstOfMonth(reference);
  switch (campaign) {
    case Campaign::YearlyService:
    case Campaign::ContactLenses: return Period::monthOf(first.addYears(-1).addDays(-1));
    case Campaign::SecondPairs: return Period::monthOf(first.addDays(-1));
    case Campaign::HearingAidsAfterWeeks: return Period::monthOf(first.addMonths(-2));
    case Campaign::HearingAidsAfterThreeYears: return Period::monthOf(first.addMonths(1).addYears(-3));
    case Campaign::HearingAidsAfterFiveYears: return Period::monthOf(first.addMonths(1).addYears(-5));
    case Campaign::Voucher: return {firstOfMonth(month), firstOfMonth(month).addMonths(2).addDays(-1)};
    default: return Period::monthOf(month.isValid() ? month : first);
  }
}

QString campaignFileName(const QString& prefix, QDate reference, const QDateTime& now) {
  return prefix + reference.toString("ddMMyyyy") + now.toString("HHmm") + ".dbf";
}

CampaignResult runCampaign(const Session& session, Campaign campaign, QDate reference, QDate month,
                           const QDateTime& now) {
  const CampaignTable table = selected(session, campaign, reference, campaignPeriod(campaign, reference, month));
  const bool writesEmpty = campaign == Campaign::SpectaclesAfterThirtyMonths;
  // The caller recognises this case by the empty file name and a row count of 0.
  if (table.rows.empty() && !writesEmpty) return {};
  return {write(prefixOf(campaign), reference, now, table), qint64(table.rows.size())};
}

QStringList runVoucherCampaign(const Session& session, QDate reference, QDate month, const QDateTime& now) {
  std::vector<CampaignTable> tables;
  for (int window = 1; window <= 4; ++window) {
    // `month` gives only the month, the years come from the reference date. For 2024 and November,
    // window 1 runs from 01.11.2023 to 31.12.2023 and window 4 covers the same months of 2020. A
    // start in December ends on 31 January of the following year.
    const QDate start(reference.year() - window, month.month(), 1);
    const Period period{start, start.addMonths(2).addDays(-1)};
    const std::vector<Hit> hits =
        spectacleHits(session, period, 200, false, [](const Hit& hit) { return isSale(hit.order); });
    const std::vector<Column> ordered = std::vector<Column>{{"kd_nr_a", Column::Customer, "kd_nr"}} +
                                        customers(phones) + customers(addressFields) +
                                        std::vector<Column>{{"kd_nr_b", Column::Order, "kd_nr"},
                                                            orderColumn("datumrech"),
                                                            {"summe", Column::Sum},
                                                            {"nummer", Column::Number}};
    tables.push_back(tableOf(ordered, ::tableOf<Auftrag>(), hits, window));
  }
  // Recorded before the cancelling below, so a window that had rows at first is written even if it
  // loses them all.
  std::vector<bool> found;
  for (const CampaignTable& table : tables) found.push_back(!table.rows.empty());
  // A customer of a more recent window cancels one row of each earlier window.
  for (size_t recent = 0; recent < tables.size(); ++recent) {
    for (size_t older = recent + 1; older < tables.size(); ++older) {
      for (const Record& row : tables[recent].rows) {
        // tables[0] is the most recent window, and rows cancelled there no longer cancel others
        // later. Each recent row removes at most one older row: with one row in window 1 and three
        // in window 2, two remain in window 2. `rows` belongs to another table than the one being
        // looped over, so erasing does not disturb the loop.
        auto& rows = tables[older].rows;
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const Record& other) {
          return other.value("kd_nr_a").toInt() == row.value("kd_nr_a").toInt();
        });
        if (same != rows.end()) rows.erase(same);
      }
    }
  }
  QStringList written;
  for (size_t window = 0; window < tables.size(); ++window) {
    if (!found[window]) continue;
    // The file number from 01 to 04 equals the window number that the rows carry in their column
    // `nummer`.
    written << write(QString("Timro_50_Gutschein_0%1_").arg(window + 1), reference, now, tables[window]);
  }
  return written;
}

QString voucherSetName(QDate reference) {
  // The "xxxx" stands where the four real names have the hour and minute of the run.
  return QDir::toNativeSeparators(programPath("yolauswertungen")) + "\\Timro_50_Gutschein_01-04_" +
         reference.toString("ddMMyyyy") + "xxxx.dbf";
}

}  // namespace messaging
