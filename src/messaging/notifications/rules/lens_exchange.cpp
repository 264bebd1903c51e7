/*
 * Selects contact-lens orders whose subscription flag is set for a month and writes them as a
 * dBase table. SQL joins customer, subscription and order and filters by month and supplier;
 * branch and last order are checked afterwards in code. monthFlag serves both steps: its column is
 * read under the fixed alias t_monat, and the file gets the month's own name back.
 */
#include "messaging/notifications/rules/lens_exchange.h"

#include "core/settings.h"
#include "data/dbase_rows.h"

namespace messaging {

const QStringList subscriptionMonths{"t_jan", "t_feb", "t_mar", "t_apr", "t_mai", "t_jun",
                                     "t_jul", "t_aug", "t_sep", "t_okt", "t_nov", "t_dez"};

Rows<LensExchange> lensExchanges(const Session& session, const ExchangeChoice& choice) {
  // The month's column comes from the list above, never from input.
  const QString month = monthFlag(choice.month);
  const QString select =
      "SELECT s.titel, s.anrede, s.vorname, s.name, s.name AS name_a, s.strasse, s.plz, s.cletztdat, s.ort, "
      "s.kennung, s.gebdat, s.telefon, s.telefon1, s.telefon2, s.telefon4, a.kd_nr, a.lf_nr, a." +
      month +
      " AS t_monat, c.re_lie, c.li_lie, c.c2selbst, c.kontr, c.datum, c.re_bez, c.li_bez, c.re_bas, c.li_bas, "
      "c.re_bas2, c.li_bas2, c.re_exc, c.li_exc, c.re_mat, c.li_mat, c.re_sta, c.li_sta, c.re_cyl, c.li_cyl, "
      "c.re_ax2, c.li_ax2, c.re_add, c.li_add, c.re_dur, c.li_dur, c.restk, c.listk "
      "FROM {stamm} s JOIN {abomonth} a ON a.kd_nr = s.kd_nr JOIN {cauftrag} c ON c.lf_nr = a.lf_nr "
      "WHERE a." +
      month + " = 1 AND (c.re_lie <> '' OR c.li_lie <> '')";
  const QString branch = QString::number(oSettings.ShopNumber);
  Rows<LensExchange> listed;
  for (const Row<LensExchange>& row : session.sql<LensExchange>(select)) {
    if (choice.ownBranchOnly && QString::number(row[LensExchange::lf_nr]).left(1) != branch) continue;
    if (choice.lastOrderOnly && row[LensExchange::datum] != row[LensExchange::cletztdat]) continue;
    listed.push_back(row);
  }
  // Case is ignored, and orders with equal suppliers keep the order of the query. An order with
  // only a left supplier has an empty key and comes first.
  std::stable_sort(listed.begin(), listed.end(), [](const Row<LensExchange>& a, const Row<LensExchange>& b) {
    return a[LensExchange::re_lie].toLower() < b[LensExchange::re_lie].toLower();
  });
  return listed;
}

// List positions start at 0, so month 5 reads position 4, "t_mai"; a month outside 1 to 12 gives
// "t_jan", which keeps the result a valid column name for the SQL text.
QString monthFlag(int month) { return subscriptionMonths.value(month - 1, "t_jan"); }

void writeLensExchangeFile(const Folder::Entry& file, const Rows<LensExchange>& rows, int month) {
  auto table = std::make_shared<TableDef>();
  for (const FieldInfo& field : tableOf<LensExchange>()->fields()) {
    const QString name = field.hash == LensExchange::t_monat.hash ? monthFlag(month) : QString(field.name);
    table->addField(FieldInfo::named(name, field.type, field.width, field.decimals));
  }
  std::vector<Record> records;
  for (const Row<LensExchange>& row : rows) {
    QList<Value> values;
    // Values follow the same field list as the table definition above, since they carry no names
    // and have to line up with its columns.
    for (const FieldInfo& field : tableOf<LensExchange>()->fields()) values << row.value(field);
    records.emplace_back(table, qint64(records.size()) + 1, values);
  }
  writeDbase(file, *table, records);
}

}  // namespace messaging
