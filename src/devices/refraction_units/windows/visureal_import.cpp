/*
 * Fetches a measurement job from the visuReal companion program and stores it in the spectacle
 * order that is shown. The reader first makes sure there is an order to fill, then asks the
 * companion, reads the job file and asks before overwriting existing values. storeJob comes last,
 * so an earlier refusal leaves the order as it was. Reasons for a refusal travel in
 * `read.message`.
 */
#include <chrono>

#include "core/dates.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/assignments.h"
#include "data/tables/customers/stamm.h"
#include "devices/hub/rules/readers.h"
#include "devices/refraction_units/rules/visureal_job.h"
#include "frame/message_box.h"
#include "platform/handshake.h"

namespace devices {
namespace {

using namespace std::chrono_literals;

/// Asks the companion for the job; the reason when there is none.
QString requestJob() {
  Handshake visureal(oSettings.MesPath.trimmed(), "visuReal");
  visureal.request({}, "1");
  switch (visureal.awaitAnswer(30s)) {
    case Handshake::Outcome::Ok: return {};
    case Handshake::Outcome::TimedOut: return "visuReal hat nicht rechtzeitig geantwortet; es wurde nichts übernommen.";
    case Handshake::Outcome::Failed: break;
  }
  return "visuReal meldet einen Fehler: " + visureal.value("ResultCode") + " " + visureal.resultMessage();
}

// `order` is a working row that takeIntoOrder fills; from it four fields are assigned to the
// session's cursor, and the centration is stored from the same row.
void storeJob(Session& session, const VisurealJob& job, Row<Auftrag> order) {
  takeIntoOrder(job, decimalSeparator(), order);
  const Cursor<Auftrag> shown = session.fileselect<Auftrag>();
  // The order update and the centration belong together, so the commit follows both; an exception
  // in either skips it.
  Transaction transaction{session};
  shown.assign({Auftrag::r_pd.to(order[Auftrag::r_pd]), Auftrag::l_pd.to(order[Auftrag::l_pd]),
                Auftrag::r_fth.to(order[Auftrag::r_fth]), Auftrag::l_fth.to(order[Auftrag::l_fth])});
  shown.newtableupdate();
  storeJobCentration(session, job, order);
  transaction.commit();
}

/// The centring values of the current visuReal job into the shown spectacle order and its centration record. It
/// takes no refraction, so the hub has nothing to preview afterwards.
bool importvisureal(DeviceRead& read) {
  // Set before the checks, so it holds on the refusals too. The result is false even after a
  // successful import.
  read.storedItself = true;
  const Cursor<Auftrag> order = read.session.fileselect<Auftrag>();
  // Refused before the companion is asked, which spares the user a wait of up to 30 seconds.
  if (read.intoEntry || order.eof()) {
    read.message = "visuReal-Messungen werden in einen Brillenauftrag übernommen.";
    return false;
  }
  if (read.message = requestJob(); !read.message.isEmpty()) return false;
  const QString file = pathWithin(oSettings.MesUrl.trimmed(), "b2boptic.xml");
  const std::optional<Folder::Entry> found = chosenFile(file);
  const std::optional<QByteArray> content = found ? found->folder.readIfThere(found->name) : std::nullopt;
  const auto job = content ? readVisurealJob(*content) : std::nullopt;
  // No file found, a file that cannot be read and content that is no job all end here with one
  // message.
  if (!job) {
    read.message = "Die Auftragsdatei " + file + " von visuReal fehlt oder ist unlesbar.";
    return false;
  }
  const Row<Auftrag> current = order.row();
  // Declining leaves the order unchanged and `read.message` empty.
  if (orderHasCentring(current) &&
      !confirm("Im darunterliegenden Auftrag vom " + formatDate(current[Auftrag::datum]) +
               " sind bereits Werte eingetragen. Sollen die vorhandenen Auftragswerte mit den Werten der Messung "
               "überschrieben werden?"))
    return false;
  storeJob(read.session, *job, current);
  return false;
}

}  // namespace

REGISTER_MODEL_READER("MESSYSTEM", "VISUREAL", importvisureal);

}  // namespace devices
