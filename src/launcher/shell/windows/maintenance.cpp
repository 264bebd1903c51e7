/*
 * Runs data repairs picked from a fixed list and a separate clearing of finished order slots. The
 * list ties caption, question and function together, and a position in the captions leads back to
 * the same row. The repairs ask for confirmation, the clearing for a right.
 */
#include "launcher/shell/windows/maintenance.h"

#include "core/settings.h"
#include "core/text.h"
#include "frame/access/access.h"
#include "frame/message_box.h"
#include "launcher/shell/rules/repairs.h"

namespace launcher {
namespace {

struct Repair {
  const char* caption;
  const char* question;
  void (*run)(Session&);
};

// The order here is the order of the captions, and dointern finds its repair by it.
constexpr Repair repairs[] = {
    {"Clartik - article to bmpfile", "Soll in clartik das Feld bmpfile mit den Daten von articleid gefüllt werden?",
     linkLensPictures},
    {"In Hggeraet 'zur Probe' auf 'verkauft' und VK-Datum eintragen",
     "Sollen die Hörgeräte welche verkauft wurden\nund noch auf 'zur Probe' stehen,\n"
     "auf Verkauft geändert und das VK-Datum eingetragen werden?",
     sellPaidTrialDevices},
    {"Im Lager Fsg und Sobri die Grösse mit breite,höhe und azg befüllen",
     "Sollen das Feld 'Grösse' in lager und slager\nmit den Werten von Breite, AZG und Höhe\nbefüllt werden?",
     fillFrameSizes}};

}  // namespace

QStringList repairCaptions() {
  QStringList captions;
  for (const Repair& repair : repairs) captions << repair.caption;
  return captions;
}

void dointern(Session& session, int position) {
  // The range is tested before the question is read from the array: with three repairs, 0 and 4
  // end here without asking.
  if (position < 1 || position > std::ssize(repairs) || !confirm(repairs[position - 1].question)) return;
  repairs[position - 1].run(session);
  inform("Aktion durchgeführt");
}

void delaktivfornotaktuell(Session& session) {
  const bool isMainUser = oSettings.isSuperuser && sameText(oSettings.SuperUserName, u"MAINUSER");
  // The main user is let through first, so the right is not asked of them.
  if (!isMainUser && !granted("zelto")) return warn("Kein Zugriff auf Lager intern!");
  const ClearedSlots result = clearCompletedSlots(session);
  waitwindow(QString("Fertig %1 von %2").arg(result.cleared).arg(result.of));
}

}  // namespace launcher
