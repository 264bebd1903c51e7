/*
 * Stores a device's reading as a refraction entry and adds to that entry afterwards.
 * appendReadingEntry comes first, since it answers the key by which the other two find the entry
 * again; when no entry has that key, they change nothing.
 */
#include "devices/refraction_units/windows/reading_entries.h"

#include "data/tables/customers/stamm.h"
#include "devices/hub/rules/topometry.h"
#include "devices/hub/rules/transfers.h"

namespace devices {

QString appendReadingEntry(DeviceRead& read) {
  if (read.session.fileselect<Stamm>().eof()) return {};
  const Measurement& v = read.values;
  // The axial lengths and averaged thicknesses are passed as extra fields beside the measurement
  // itself.
  const QString added =
      storeDeviceEntry(read.session, v,
                       {Prtrefday::r_blda.to(v.r_blda), Prtrefday::l_blda.to(v.l_blda),
                        Prtrefday::re_pachavg.to(v.re_pachavg), Prtrefday::li_pachavg.to(v.li_pachavg)},
                       entryOrder(read.session));
  read.storedItself = true;
  return added;
}

void keepThicknessInMillimetres(Session& session, const QString& refday_nr, const Measurement& values) {
  auto entry = session.find<Prtrefday>(Prtrefday::refday_nr == refday_nr);
  if (!entry) return;
  entry->assign({Prtrefday::re_pachmm.to(values.re_pachavg), Prtrefday::li_pachmm.to(values.li_pachavg)});
  Transaction transaction{session};
  session.update(*entry);
  transaction.commit();
}

void appendTopometry(DeviceRead& read, const QString& refday_nr) {
  const auto entry = read.session.find<Prtrefday>(Prtrefday::refday_nr == refday_nr);
  if (!entry) return;
  Transaction transaction{read.session};
  // Customer and protocol number come from the stored entry and not from the session's current
  // row, so the record matches the entry it belongs to.
  read.session.insert(impinprttopo(read.values, {(*entry)[Prtrefday::kd_nr], (*entry)[Prtrefday::lf_nr], refday_nr}));
  transaction.commit();
}

}  // namespace devices
