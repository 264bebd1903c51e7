#include "money/exports/rules/summary_export.h"

#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/dbase_rows.h"
#include "data/tables/money/bmdbeleg.h"
#include "money/exports/rules/chart_of_accounts.h"
#include "money/exports/rules/receipt_preparation.h"
#include "money/rules/vat_rates.h"

namespace money {
namespace {

using enum SummaryForm;

struct Result {
  FIELDS(Result);
  TEXT_FIELD(satzart, 1);
  TEXT_FIELD(konto, 10);
  TEXT_FIELD(buchdat, 8);
  TEXT_FIELD(gkto, 10);
  TEXT_FIELD(belegnr, 25);
  TEXT_FIELD(belegdat, 8);
  TEXT_FIELD(mwst, 3);
  TEXT_FIELD(steucod, 1);
  TEXT_FIELD(bucod, 1);
  DECIMAL_FIELD(betrag, 15, 2);
  DECIMAL_FIELD(steuer, 15, 2);
  TEXT_FIELD(opbetrag, 1);
  TEXT_FIELD(periode, 2);
  TEXT_FIELD(text, 81);
  TEXT_FIELD(symbol, 2);
  TEXT_FIELD(kost, 10);
  TEXT_FIELD(kotraeger, 10);
  DECIMAL_FIELD(komenge, 15, 2);
  TEXT_FIELD(komengenr, 1);
  TEXT_FIELD(benutzer, 1);
  TEXT_FIELD(gegenbuchkz, 1);
  TEXT_FIELD(verbuchkz, 1);
};

constexpr char fullHeader[] =
    "satzart;konto;buchdat;gkto;belegnr;belegdat;mwst;steuercode;buchcode;betrag;steuer;opbetrag;periode;text;symbol;"
    "kost;kotraeger;komenge;komengenr;benutzer;gegenbuchkz;verbuchkz";
constexpr char ntcsHeader[] =
    "satzart;konto;gkto;belegnr;belegdat;buchsymbol;buchcode;prozent;steuercode;betrag;steuer;texte;kost;skonto";

/// The lines of one goods group in one branch, and in the sales summary at one VAT rate: a group rung at two rates in
/// a period books twice, each booking's VAT reckoned over its own sum. What is not summed comes from the last line.
struct Group {
  Row<Bonstati> last;
  Decimal gross, tax, purchase, quantity;
  /// The rate of the booking; none in the goods-receipt summary, which books purchase values without VAT.
  std::optional<Decimal> rate;

  qint64 branch() const { return last[Bonstati::filiale]; }
  QString code() const { return last[Bonstati::kurznam]; }
};

std::vector<Group> groupsOf(const Rows<Bonstati>& lines, const Fibu& job, Summary summary) {
  const bool sales = summary == Summary::Sales;
  const Condition counts = job.lines() && !Bonstati::gruppe.is("STORNO") && Bonstati::preis != 0 &&
                           (sales ? Condition() : Bonstati::nettoek != 0);
  // Within a group and branch the higher rate comes first.
  std::map<std::tuple<QString, QString, qint64, Decimal>, Group> byName;
  for (const auto& line : lines) {
    if (!counts.matches(line)) continue;
    const Decimal rate = sales ? line[Bonstati::p_mwst] : Decimal{};
    Group& group = byName[{folded(line[Bonstati::zusatzc3]), line[Bonstati::zusatzc3], line[Bonstati::filiale], -rate}];
    group.last = line;
    if (sales) group.rate = rate;
    group.gross += line[Bonstati::betrag];
    group.purchase += line[Bonstati::nettoek];
    group.quantity += line[Bonstati::stk];
  }
  std::vector<Group> groups;
  for (auto& entry : byName) {
    Group& group = entry.second;
    group.tax = group.rate ? vatIn(group.gross, *group.rate) : Decimal{};
    groups.push_back(group);
  }
  return groups;
}

QString costCarrier(qint64 account, qint64 base) {
  return zeroPadded(account >= base && account <= base + 12 ? account - base : 0, 2);
}

Row<Result> salesRow(const Group& group, const ChartOfAccounts& accounts, QDate date) {
  const QString account = QString::number(group.last[Bonstati::zusatzn3]);
  return {Result::satzart.to("0"),
          Result::konto.to(accounts.holausfilialkonto(account, group.branch())),
          Result::buchdat.to(compactDate(date)),
          Result::gkto.to(accounts.holausfilialegegenkto(account, group.branch())),
          Result::belegnr.to(date.toString("MM")),
          Result::belegdat.to(compactDate(date)),
          Result::mwst.to(group.rate.value_or(group.last[Bonstati::p_mwst]).toString(0)),
          Result::steucod.to("1"),
          Result::bucod.to("2"),
          Result::betrag.to(group.tax - group.gross),
          Result::steuer.to(-group.tax),
          Result::opbetrag.to("0"),
          Result::periode.to(QString::number(date.month())),
          Result::text.to(group.last[Bonstati::zusatzc3].trimmed() + ' ' + group.last[Bonstati::zusatzc2].trimmed()),
          Result::symbol.to("KE"),
          Result::kost.to(QString::number(group.branch())),
          Result::kotraeger.to(costCarrier(group.last[Bonstati::zusatzn3], 4100)),
          Result::komenge.to(group.quantity),
          Result::komengenr.to("1"),
          Result::benutzer.to("9"),
          Result::gegenbuchkz.to("E"),
          Result::verbuchkz.to("A")};
}

std::vector<Assignment> goodsReceiptColumns(const Group& group, const ChartOfAccounts& accounts) {
  const qint64 account = group.last[Bonstati::zusatzn2];
  return {Result::konto.to(accounts.holausfilialkonto(QString::number(account), group.branch())),
          Result::gkto.to(QString::number(group.last[Bonstati::zusatzn1])),
          Result::belegnr.to(group.last[Bonstati::bonnum]),
          Result::mwst.to("0"),
          Result::steucod.to("0"),
          Result::bucod.to("1"),
          Result::betrag.to(group.purchase),
          Result::steuer.to(0),
          Result::symbol.to("WE"),
          Result::kotraeger.to(costCarrier(account, 5100)),
          Result::komengenr.to("2")};
}

std::vector<Assignment> ntcsColumns(const Group& group, const ChartOfAccounts& accounts) {
  const QString taxCode = accounts.steucodholen(group.code());
  const Decimal tax = taxCode == "0" ? 0 : group.tax;
  const QString centre = accounts.kostholen(group.code(), group.branch());
  return {Result::konto.to(accounts.holauswgruppen(group.code())),
          Result::gkto.to(accounts.holausfilialegegenkto(group.code(), group.branch())),
          Result::steucod.to(taxCode),
          Result::kost.to(leadingNumber(centre) < 10 ? centre.right(1) : centre),
          Result::betrag.to(tax - group.gross),
          Result::steuer.to(-tax)};
}

Row<Result> resultRow(const Group& group, const ChartOfAccounts& accounts, QDate date, SummaryForm form,
                      Summary summary) {
  const bool sales = summary == Summary::Sales;
  Row<Result> row = salesRow(group, accounts, date);
  if (!sales) row.assign(goodsReceiptColumns(group, accounts));
  if (form == bmdexport_ntcs) row.assign(ntcsColumns(group, accounts));
  if (form == bmdexport_timro) {
    const QString centre = accounts.getkotraeger(group.code(), group.branch()).value_or("");
    row.set(Result::kotraeger, sales ? "0" : centre).set(Result::kost, sales ? centre : row[Result::kost]);
  }
  const bool hasDefaultAccounts = form != bmdexport_standard && form != bmdexport_rospel;
  if (hasDefaultAccounts && leadingNumber(row[Result::konto]) < 1) {
    row.set(Result::konto, !sales ? "5117" : row[Result::mwst].toInt() > 0 ? "4116" : "4117");
  }
  return row;
}

/// The columns of a form, from all 22 of them.
QStringList columnsOf(SummaryForm form, QStringList all) {
  constexpr int firstCostColumn = 15;
  if (form == bmdexport_rospel) all.remove(firstCostColumn, 4);
  return all;
}

QStringList record(const Row<Result>& row, SummaryForm form) {
  const auto cell = [&](const FieldInfo& field) {
    return field.type == FieldType::Decimal ? exportAmount(row.value(field).toDecimal())
                                            : row.value(field).toText().trimmed();
  };
  if (form == bmdexport_ntcs) {
    return {cell(Result::satzart),  cell(Result::konto),
            cell(Result::gkto),     cell(Result::belegnr),
            cell(Result::belegdat), "KA",
            cell(Result::bucod),    cell(Result::mwst),
            cell(Result::steucod),  cell(Result::betrag),
            cell(Result::steuer),   cell(Result::text),
            cell(Result::kost),     "0"};
  }
  QStringList all;
  for (const FieldInfo& field : row.table().fields()) all << cell(field);
  return columnsOf(form, all);
}

/// A summary's booking: its goods group's name, its branch and, in the sales summary, its VAT rate ("19").
struct Booking {
  QString group;
  qint64 branch = 0;
  QString rate;
  bool operator<(const Booking& other) const {
    return std::tie(group, branch, rate) < std::tie(other.group, other.branch, other.rate);
  }
};

/// The place of each written row among its month's document numbers, in row order: a booking that an earlier export
/// of the month numbered keeps its place, a new one takes the next free one. The first export of a month numbers its
/// rows 1, 2, 3 as they come, as exports always did. A number that an earlier version gave a group's sales without
/// their rate stays with the group's booking at its highest rate. One transaction, which holds the month.
///
/// A damaged table stops no export, and what is damaged is named in `damage`: a number beyond the month's run (1, 2,
/// 3, … as the exports gave them) is passed over by the next ones; a row that repeats an earlier row's number (in an
/// older shop, whose table has no unique key yet) takes the next free one, so that no two bookings share one; a row
/// that repeats an earlier row's booking is left aside.
std::vector<qint64> documentPlaces(Session& session, qint64 month, Summary summary,
                                   const std::vector<Booking>& bookings, qint64 bound, QStringList& damage) {
  Transaction transaction{session};
  transaction.lock(topicOf<Bmdbeleg>(), QString("%1/%2").arg(month).arg(int(summary)));
  const Condition ofMonth = Bmdbeleg::monat == month && Bmdbeleg::art == qint64(summary);
  std::map<Booking, qint64> given;
  std::map<std::pair<QString, qint64>, qint64> withoutRate;
  std::map<qint64, qint64> holderOf;  // number: the record that holds it
  Rows<Bmdbeleg> repeating;
  const Rows<Bmdbeleg> rows = session.rows<Bmdbeleg>(ofMonth).all();
  for (const Row<Bmdbeleg>& row : rows) {
    const qint64 number = row[Bmdbeleg::lfdnr];
    if (!holderOf.emplace(number, row.recno()).second) {
      repeating.push_back(row);
      continue;
    }
    const Booking booking{row[Bmdbeleg::gruppe], row[Bmdbeleg::filiale], row[Bmdbeleg::mwst]};
    const bool inserted = summary == Summary::Sales && booking.rate.isEmpty()
                              ? withoutRate.emplace(std::pair{booking.group, booking.branch}, number).second
                              : given.emplace(booking, number).second;
    if (!inserted)
      damage << QString(
                    "Die Zeile %1 der Tabelle bmdbeleg gibt der Buchung „%2“ der Filiale %3 die Nummer %4, die "
                    "schon eine frühere Zeile ihr gibt: sie bleibt unbeachtet.")
                    .arg(row.recno())
                    .arg(booking.group)
                    .arg(booking.branch)
                    .arg(number);
  }
  qint64 run = 0;
  while (holderOf.contains(run + 1)) ++run;
  for (const auto& [number, recno] : holderOf) {
    if (number > run)
      damage << QString(
                    "Die Zeile %1 der Tabelle bmdbeleg hält die Nummer %2, die keine Übergabe dieses Monats der "
                    "Reihe nach gegeben hat: die weiteren Nummern gehen an ihr vorbei.")
                    .arg(recno)
                    .arg(number);
  }
  qint64 last = run;
  const auto nextNumber = [&] {
    do ++last;
    while (holderOf.contains(last));
    if (last >= bound)
      throw Error(QString("Die Belegnummern der Buchhaltungsübergabe für %1 sind erschöpft.").arg(month));
    return last;
  };
  for (Row<Bmdbeleg> row : repeating) {
    const qint64 was = row[Bmdbeleg::lfdnr], number = nextNumber();
    holderOf.emplace(number, row.recno());
    session.update(row.set(Bmdbeleg::lfdnr, number));
    damage << QString(
                  "Die Zeile %1 der Tabelle bmdbeleg hielt die Nummer %2 wie die Zeile %3: sie hat jetzt die "
                  "Nummer %4.")
                  .arg(row.recno())
                  .arg(was)
                  .arg(holderOf.at(was))
                  .arg(number);
    const Booking booking{row[Bmdbeleg::gruppe], row[Bmdbeleg::filiale], row[Bmdbeleg::mwst]};
    given.emplace(booking, number);
  }
  std::vector<qint64> places;
  for (const Booking& booking : bookings) {
    auto found = given.find(booking);
    if (found == given.end()) {
      if (const auto earlier = withoutRate.find({booking.group, booking.branch}); earlier != withoutRate.end()) {
        found = given.emplace(booking, earlier->second).first;
        withoutRate.erase(earlier);
        places.push_back(found->second);
        continue;
      }
      const qint64 number = nextNumber();
      holderOf.emplace(number, 0);
      found = given.emplace(booking, number).first;
      session.insert<Bmdbeleg>({Bmdbeleg::monat.to(month), Bmdbeleg::art.to(qint64(summary)),
                                Bmdbeleg::gruppe.to(booking.group), Bmdbeleg::filiale.to(booking.branch),
                                Bmdbeleg::mwst.to(booking.rate), Bmdbeleg::lfdnr.to(number)});
    }
    places.push_back(found->second);
  }
  transaction.commit();
  return places;
}

}  // namespace

SummaryForm summaryFormOfShop() {
  if (beginsWith(oSettings.BuchhaltungSchnittstelle, u"BMDNTCS")) return bmdexport_ntcs;
  if (isFirm("DUVRAIN")) return bmdexport_oldversion;
  if (isFirm("TIMRO")) return bmdexport_timro;
  return isFirm("ROSPEL") ? bmdexport_rospel : bmdexport_standard;
}

QString summaryFileName(Summary summary) { return summary == Summary::Sales ? "yolbmdexporter" : "yolbmdexportwe"; }

QString exportSummary(Session& session, const Fibu& job, SummaryForm form, Summary summary, QStringList* damage) {
  const bool isNtcs = form == bmdexport_ntcs;
  const QString file = job.file(summaryFileName(isNtcs ? Summary::Sales : summary) + ".csv");
  if (isNtcs || form == bmdexport_rospel) summary = Summary::Sales;
  const Folder::Entry tableCopy = job.entry(summaryFileName(summary) + ".dbf");

  const ChartOfAccounts accounts(session);
  Rows<Result> bmdresult;
  std::vector<Booking> bookings;
  for (const Group& group : groupsOf(prepareReceiptLines(session, job.period, job.rates), job, summary)) {
    bmdresult.push_back(resultRow(group, accounts, job.period.to, form, summary));
    bookings.push_back(
        {group.last[Bonstati::zusatzc3].trimmed(), group.branch(), group.rate ? group.rate->toString() : QString()});
  }
  writeDbase(tableCopy, bmdresult);

  // The numbers belong to the month in which the export begins, never to the day of the export, and each names one
  // booking, a goods group's sum in a branch: the same booking gets the same number however often and over whichever
  // range its month goes to the accounting program, and no number goes to two. A group sold at two rates books each
  // rate apart, with a number of its own.
  const qint64 month = job.period.from.toString("yyMM").toLongLong();
  const qint64 base = isNtcs ? month * 1000 : month * 10000;
  Rows<Result> written;
  std::vector<Booking> numbered;
  for (size_t i = 0; i < bmdresult.size(); ++i) {
    if (bmdresult[i][Result::betrag] == 0) continue;
    written.push_back(bmdresult[i]);
    numbered.push_back(bookings[i]);
  }
  QStringList found;
  const std::vector<qint64> places =
      documentPlaces(session, month, summary, numbered, isNtcs ? 1000 : 10000, damage ? *damage : found);
  QList<QStringList> records{columnsOf(form, QString(isNtcs ? ntcsHeader : fullHeader).split(';'))};
  for (size_t i = 0; i < written.size(); ++i)
    records << record(written[i].set(Result::belegnr, QString::number(base + places[i])), form);
  writeBookings(file, records);
  return file;
}

}  // namespace money
