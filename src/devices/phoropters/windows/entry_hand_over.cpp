/*
 * Passes a stored refraction entry to one of three phoropter models. A shared base form looks up
 * the entry and calls the send function that the model's class gave it; that function writes the
 * data to the folder in PhorPath and then tells the user. All the work happens in Init, which
 * returns false on both paths. The registrations at the end tie each class to its window contract.
 */
#include "core/settings.h"
#include "devices/phoropters/rules/phoropter_files.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// Hands a refraction entry to a phoropter through the COM-port server. No window of its own.
class EntryHandOverForm : public Form {
 public:
  using Send = void (*)(const Row<Prtrefday>& entry, bool subjective);

  // The send function is passed as a plain pointer, which is why the derived classes declare
  // theirs static. The request is copied into the form, as Init uses it later.
  EntryHandOverForm(const char* name, const char* caption, Send send, const windows::EntryHandOver& request)
      : Form({.name = name, .caption = caption, .modal = true}), send_(send), request_(request) {}

 private:
  bool Init() override {
    const auto entry = session().find<Prtrefday>(Prtrefday::refday_nr == request_.refday_nr);
    // An entry number without a row ends in a message, and nothing is sent.
    if (!entry) {
      inform("Es ist keine Refraktion gewählt, die übergeben werden kann.");
      return false;
    }
    // The success message is the last step inside send_, so an exception while writing skips it.
    guarded([&] { send_(*entry, request_.subjective); });
    return false;
  }

  Send send_;
  windows::EntryHandOver request_;
};

/// The APH 550 takes the values as they are, whichever kind of measurement they are.
class Aph550Start : public EntryHandOverForm {
 public:
  explicit Aph550Start(const windows::EntryHandOver& request)
      : EntryHandOverForm("createaph550", "APH 550", send, request) {}

 private:
  // The flag for the kind of measurement is ignored for this model.
  static void send(const Row<Prtrefday>& entry, bool) {
    createaph550(entry, oSettings.PhorPath);
    inform("Daten wurden an Phoropter APH 550 übergeben", "Info");
  }
};

class NidekRt6100Start : public EntryHandOverForm {
 public:
  explicit NidekRt6100Start(const windows::EntryHandOver& request)
      : EntryHandOverForm("createnidekrt6100", "NIDEK RT-6100", send, request) {}

 private:
  static void send(const Row<Prtrefday>& entry, bool subjective) {
    // Here the request's flag picks the kind passed on with the values: true gives Subjective,
    // false Objective.
    createnidekrt6100(entry, subjective ? Rt6100Kind::Subjective : Rt6100Kind::Objective, oSettings.PhorPath);
    // The message names the model as the setting spells it, not by the form's caption.
    inform("Die Kundendaten wurden für " + oSettings.PhorSystem.trimmed() + " bereitgestellt!");
  }
};

class Phoromat2000Start : public EntryHandOverForm {
 public:
  explicit Phoromat2000Start(const windows::EntryHandOver& request)
      : EntryHandOverForm("createphoromat2000", "PHOROMAT 2000", send, request) {}

 private:
  static void send(const Row<Prtrefday>& entry, bool subjective) {
    // This model shares the kind type of the RT-6100 but has its own writer.
    createphoromat2000(entry, subjective ? Rt6100Kind::Subjective : Rt6100Kind::Objective, oSettings.PhorPath);
    inform("Die Kundendaten wurden für " + oSettings.PhorSystem.trimmed() + " bereitgestellt!");
  }
};

}  // namespace

REGISTER_WINDOW(Aph550Start, windows::createaph550);
REGISTER_WINDOW(NidekRt6100Start, windows::createnidekrt6100);
REGISTER_WINDOW(Phoromat2000Start, windows::createphoromat2000);

}  // namespace devices
