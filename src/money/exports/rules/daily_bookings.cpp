/*
 * Books a branch's days one after the other into a single file. For each day DailyBookings sums
 * the receipt lines by revenue account, adds the cash and card takings and, in one of the two
 * forms, entries of the cash book. record() then lays each booking out in columns, and everything
 * is written at the end. The branch's accounts and symbols come from its Fibudata row, read once
 * in the constructor.
 */
#include "money/exports/rules/daily_bookings.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/tables/money/buch.h"
#include "data/tables/money/fibudata.h"
#include "data/tables/money/zahlarttranslater.h"
#include "money/exports/rules/chart_of_accounts.h"
#include "money/rules/vat_rates.h"

namespace money {
namespace {

// record() fills these 16 columns by position.
constexpr char header[] =
    "satzart;konto;gkonto;belegnr;belegdatum;buchdatum;buchsymbol;buchcode;prozent;steuercode;betrag;steuer;text;kost;"
    "kotraeger;extbelegnr";

// A booking before it is laid out in columns. Without `steuer` the percentage, tax code and tax
// columns all stay empty, which is different from a tax of zero.
struct Booking {
  QString konto;
  QString gkonto;
  QString buchsymbol;
  Decimal betrag;
  QString text;
  std::optional<Decimal> steuer = {};
  QString kost = {};
  QString kotraeger = {};
};

// Right-aligned in ten characters: 12.5 becomes "12,50" behind five blanks. Longer amounts are not
// cut.
QString amount(Decimal value) { return exportAmount(value, ',').rightJustified(10); }
/// The accounting program is used to these values with the trailing blanks of their fields.
QString asStored(const Record& row, const FieldOf<QString>& field) { return padded(row[field], field.width); }

// Ignores case but not outer blanks, so callers pass trimmed text.
bool isExempt(const QString& text) {
  return QStringList{"GUTSCHEINE", "KL GUTHABEN", "ABZUG SZK"}.contains(text.toUpper());
}

/// The bookings of one branch.
class DailyBookings {
 public:
  // Keeps a reference to the session, which must outlive this object. A branch without a Fibudata
  // row works with an empty one.
  DailyBookings(const Session& session, qint64 branch, bool withCashBook)
      : session_(session),
        branch_(branch),
        withCashBook_(withCashBook),
        accounts_(session),
        data_(session.find<Fibudata>(Fibudata::filiale == branch).value_or(Row<Fibudata>())) {}

  /// Nothing for a day without revenue.
  std::vector<Booking> of(QDate day) const {
    const auto lines = session_.rows<Bonstati>(Bonstati::filiale == branch_ && Bonstati::datum == day).all();
    std::vector<Booking> bookings = revenues(lines);
    // Lines whose goods groups are all unknown count as no revenue too; the day then gets neither
    // takings nor cash book entries.
    if (bookings.empty()) return {};
    // With the cash book the card account is translated for the branch; without it the stored
    // account is used as it is.
    const QString cardAccount = withCashBook_ ? zatranslater(data_[Fibudata::z_artunbar], Zahlarttranslater::bonktnr,
                                                             Zahlarttranslater::filbonktnr)
                                              : asStored(data_, Fibudata::z_artunbar);
    // Both takings are booked on every day with revenue, even with a sum of zero.
    bookings.push_back(takings(lines, "BAR", asStored(data_, Fibudata::z_artbar), "EUR Vantero"));
    bookings.push_back(takings(lines, "E-CASH", cardAccount, "BK Vantero"));
    if (withCashBook_) addCashBook(day, bookings);
    return bookings;
  }

 private:
  using Translated = Field<Zahlarttranslater, QString>;

  QString zatranslater(const QString& account, Translated general, Translated own) const {
    const auto row =
        session_.find<Zahlarttranslater>(Zahlarttranslater::filiale == branch_ && general == account.trimmed());
    // A translated account keeps its padding to the field width, an untranslated one is trimmed.
    return row ? asStored(*row, own) : account.trimmed();
  }

  // The order of the tests matters: exempt texts and down payments get no cost centre, whatever
  // their account. After that an account such as "4000" gives "14" under symbol "RK14" and "4"
  // under "RK04", except that branch 3 falls through to the stored cost centre, as all others do.
  QString costCentre(const QString& text, const QString& account) const {
    if (isExempt(text) || sameText(text, u"ANZAHLUNG")) return {};
    const QString symbol = data_[Fibudata::arsi].trimmed();
    if (account.startsWith('4') && symbol == "RK14") return "14";
    if (account.startsWith('4') && symbol == "RK04" && branch_ != 3) return "4";
    return asStored(data_, Fibudata::kost);
  }

  std::vector<Booking> revenues(const Rows<Bonstati>& lines) const {
    // The VAT of an account's sum is that of its rates' sums.
    std::map<QStringList, VatByRate> sums;
    for (const auto& line : lines) {
      const Row<Wgruppen>* group = accounts_.group(line[Bonstati::kurznam]);
      // Lines of an unknown goods group are left out of the revenues, though takings() still
      // counts their amounts.
      if (!group) continue;
      // Lines are summed together only if account, text and third key part all agree. The map's
      // order by these three is also the order of the bookings.
      sums[{(*group)[Wgruppen::fibukto], (*group)[Wgruppen::ind10text], (*group)[Wgruppen::ind10grp1]}].add(
          line[Bonstati::p_mwst], line[Bonstati::betrag]);
    }
    std::vector<Booking> bookings;
    for (const auto& [key, sum] : sums) {
      // Summing was by the general account; the branch's own account replaces it only here, and
      // costCentre judges by the replaced one.
      const QString account = accounts_.holausfilialkonto(key[0].trimmed(), branch_);
      const QString text = key[1].trimmed();
      bookings.push_back({asStored(data_, Fibudata::gegenkonto), account, data_[Fibudata::arsi].trimmed(), sum.gross(),
                          text, isExempt(text) ? std::nullopt : std::optional(-sum.vat()), costCentre(text, account),
                          key[2].trimmed()});
    }
    return bookings;
  }

  Booking takings(const Rows<Bonstati>& lines, const QString& kind, const QString& account, const QString& text) const {
    Decimal sum;
    // Lines of any other payment kind add zero.
    for (const auto& line : lines) sum += sameText(line[Bonstati::zahlart], kind) ? line[Bonstati::betrag] : 0;
    return {account, asStored(data_, Fibudata::gegenkonto), asStored(data_, Fibudata::arsi), sum, text};
  }

  void addCashBook(QDate day, std::vector<Booking>& bookings) const {
    const QString symbol = asStored(data_, Fibudata::kasi);
    const auto entries = session_.rows<Buch>(Buch::filiale == branch_ && Buch::datum == day).all();
    for (const auto& entry : entries) {
      if (entry[Buch::buchktnr].trimmed() != "2892") continue;
      // An entry has its amount on one of two sides: soll 50 gives 50, soll 0 with haben 80 gives
      // 80.
      const Decimal sum = entry[Buch::soll] > 0 ? entry[Buch::soll] : entry[Buch::haben];
      bookings.push_back({"2892", asStored(data_, Fibudata::konto), symbol, sum, entry[Buch::text].trimmed()});
    }
    // The outer loop runs over the kinds, so the bookings are grouped by kind and not in the order
    // of the cash book.
    for (const QString& kind : QStringList{"Zahlschein", "Shopify", oSettings.FibuPartnerText}) {
      for (const auto& entry : entries) {
        // Every text starts with an empty string, so an unset FibuPartnerText has to be skipped or
        // it would match all entries paid in.
        if (kind.isEmpty() || entry[Buch::haben] <= 0 || !entry[Buch::text].startsWith(kind)) continue;
        bookings.push_back({zatranslater(entry[Buch::buchktnr], Zahlarttranslater::ktnr, Zahlarttranslater::filktnr),
                            asStored(data_, Fibudata::gegenkonto), symbol, entry[Buch::haben],
                            entry[Buch::text].trimmed()});
      }
    }
  }

  const Session& session_;
  qint64 branch_;
  bool withCashBook_;
  ChartOfAccounts accounts_;
  Row<Fibudata> data_;
};

// `bookedOn` is the same for the whole export, the last day of the period, while the document
// number and date come from the day itself.
QStringList record(const Booking& booking, QDate day, QDate bookedOn) {
  const bool taxed = booking.steuer.has_value();
  return {"0",
          booking.konto,
          booking.gkonto,
          day.toString("yyMMdd"),
          formatDate(day),
          formatDate(bookedOn),
          booking.buchsymbol,
          "1",
          taxed ? "20" : "",
          taxed ? "1" : "",
          amount(booking.betrag),
          taxed ? amount(*booking.steuer) : "",
          booking.text,
          booking.kost,
          booking.kotraeger,
          ""};
}

QString exportDays(const Session& session, const Fibu& job, bool withCashBook,
                   const std::function<void(int)>& progress) {
  // The accounts belong to one branch, so the job's 0 for all branches is refused.
  if (job.ShopId == 0) throw Refusal("Bitte wählen Sie für diesen Export eine einzelne Filiale.");
  // The table is part of every installation; as long as nobody has filled it, it is as good as missing.
  if (!session.rows<Fibudata>().exists())
    throw Refusal(R"(die Tabelle '\datamarlo\buchhaltung\vantero\fibudata.dbf' ist nicht vorhanden)");
  // Checks the target before the work of the days begins.
  const QString file = job.file(QString("bmdbu_Fil%1_%2.csv").arg(job.ShopId).arg(timeStamp()));
  const DailyBookings bookings(session, job.ShopId, withCashBook);
  QList<QStringList> records{QString(header).split(';')};
  // Both ends count: a period from the 1st to the 3rd has 3 days. If the end lies before the
  // start, the loop does not run and only the header is written.
  const qint64 days = job.period.from.daysTo(job.period.to) + 1;
  for (qint64 done = 0; done < days; ++done) {
    // Reports 33, 66 and 100 for three days, each before the day is worked on. With 200 days the
    // first share would round down to 0, so it is raised to 1.
    progress(std::max(1, int(100 * (done + 1) / days)));
    const QDate day = job.period.from.addDays(done);
    for (const Booking& booking : bookings.of(day)) records << record(booking, day, job.period.to);
  }
  writeBookings(file, records);
  return file;
}

}  // namespace

QString exportbmdvantero(const Session& session, const Fibu& job, const std::function<void(int)>& progress) {
  return exportDays(session, job, true, progress);
}

QString exportdata_vantero(const Session& session, const Fibu& job, const std::function<void(int)>& progress) {
  return exportDays(session, job, false, progress);
}

}  // namespace money
