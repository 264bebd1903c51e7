/*
 * Brings one centring measurement from its XML file into the order and its centration record.
 * readVisurealJob gives a VisurealJob without touching the database; takeIntoOrder and
 * takeIntoCentration copy its parts into rows in memory. storeJobCentration alone works with the
 * session and writes the centration record within a transaction.
 */
#include "devices/refraction_units/rules/visureal_job.h"

#include "core/settings.h"
#include "data/assignments.h"
#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/xml_path.h"

namespace devices {

std::optional<VisurealJob> readVisurealJob(const QByteArray& bytes) {
  const auto xml = XmlDocument::parse(bytes);
  const QString pair = "/b2bOpticJobData/items/item/pair/";
  // Only the root element is required, so a job with some values missing is still returned. The
  // check must stay ahead of the lambda's first call, which dereferences `xml`.
  if (!xml || !xml->has("/b2bOpticJobData")) return std::nullopt;
  const auto number = [&](const QString& path) { return deviceNumber(xml->text(pair + path).trimmed()); };
  VisurealJob job{.r_pd = number("patient/interpupillaryDistanceRight"),
                  .l_pd = number("patient/interpupillaryDistanceLeft"),
                  .r_height = number("lens[@side='RIGHT']/centration/height"),
                  .l_height = number("lens[@side='LEFT']/centration/height"),
                  .hsa_bvd = {},
                  .fmaterial = xml->text(pair + "frame/material").trimmed(),
                  .boxwidth = number("frame/boxWidth"),
                  .boxheight = number("frame/boxHeight"),
                  .distancebetweenlenses = number("frame/distanceBetweenLenses"),
                  .pantoscopicangle = number("frame/pantoscopicAngle"),
                  .framebowangle = number("frame/frameBowAngle")};
  // The left lens's vertex distance wins where both are given.
  for (const QString side : {"RIGHT", "LEFT"}) {
    // A distance counts only when it is marked as needing no recalculation. With 12 right and 13
    // left the job gets 13; if the left one is marked "true", it keeps 12, and without a match
    // hsa_bvd stays at its default.
    const QString path = "lens[@side='" + side + "']/centration/backVertexDistance[@rxDataNeedRecalculation='false']";
    if (xml->has(pair + path)) job.hsa_bvd = number(path);
  }
  return job;
}

// PDs are numbers and heights are texts, hence the two kinds of test: zero or blank means not
// given. One value of one eye is enough.
bool orderHasCentring(const Row<Auftrag>& order) {
  return !order[Auftrag::r_pd].isZero() || !order[Auftrag::l_pd].isZero() ||
         !order[Auftrag::r_fth].trimmed().isEmpty() || !order[Auftrag::l_fth].trimmed().isEmpty();
}

// Replaces all four fields, whatever the order held before, and changes the row in memory only;
// writing it to the database is left to the caller.
void takeIntoOrder(const VisurealJob& job, QChar separator, Row<Auftrag>& order) {
  const auto height = [&](Decimal value) { return value.toString(2).replace('.', separator); };
  order.assign({Auftrag::r_pd.to(job.r_pd), Auftrag::l_pd.to(job.l_pd), Auftrag::r_fth.to(height(job.r_height)),
                Auftrag::l_fth.to(height(job.l_height))});
}

void takeIntoCentration(const VisurealJob& job, Row<Fsgdaten>& record) {
  using F = Fsgdaten;
  // Sets no key fields, so the same call serves a new record and an existing one.
  record.assign({F::fa_mat.to(job.fmaterial), F::fsgkbreite.to(job.boxwidth), F::fsgkhohe.to(job.boxheight),
                 F::fsgkazg.to(job.distancebetweenlenses), F::fsgink.to(job.pantoscopicangle),
                 F::fsgsbw.to(job.framebowangle), F::fsghsa.to(job.hsa_bvd)});
}

// Takes only the customer and order numbers from `order`; its PDs and heights are not stored here.
void storeJobCentration(Session& session, const VisurealJob& job, const Row<Auftrag>& order) {
  Transaction transaction{session};
  // Looked for inside, with the order's number locked: an order has one centration record, also when two
  // workstations import at once.
  transaction.lock(topicOf<Fsgdaten>(), QString("%1/%2").arg(order[Auftrag::kd_nr]).arg(order[Auftrag::lf_nr]));
  const auto centration =
      session.rows<Fsgdaten>(Fsgdaten::kd_nr == order[Auftrag::kd_nr] && Fsgdaten::lf_nr == order[Auftrag::lf_nr])
          .first();
  // `centration` stays untouched beside the working copy because it decides below between update
  // and insert.
  Row<Fsgdaten> record = centration.value_or(Row<Fsgdaten>());
  // A record that is there keeps its stamp: the measurement changes only its frame values.
  if (!centration) {
    // A new record needs its keys before the insert, since the job itself carries no shop,
    // customer or order number.
    record.assign({Fsgdaten::filiale.to(oSettings.ShopNumber), Fsgdaten::kd_nr.to(order[Auftrag::kd_nr]),
                   Fsgdaten::lf_nr.to(order[Auftrag::lf_nr]), Fsgdaten::brille.to(1)});
    record.assign(changeStamp());
  }
  takeIntoCentration(job, record);
  if (centration) {
    session.update(record);
  } else {
    session.insert(record);
  }
  transaction.commit();
}

}  // namespace devices
