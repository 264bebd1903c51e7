/*
 * Decides whether a document keeps its link to a data source or gets a new one, and opens it in
 * the word processor once that is settled.
 */
#include "messaging/mailmerge/windows/word_hand_over.h"

#include "core/messages.h"
#include "frame/message_box.h"

namespace messaging {

bool mergeInWord(const WordMerge& merge) {
  const bool linked = !merge.newDocument && hasDataSource(merge.document);
  if (linked && merge.currentCustomer) {
    informBriefly("Relation ist bereits vorhanden und wird durch die aktuelle ersetzt!", 3000);
  } else if (linked && merge.checkDataSource) {
    switch (paraclass(C_DATASOURCE1_LOC, {"Öffnen", "Neu", "Abbrechen"})) {
      case 1:
        // The document keeps its own link.
        if (merge.addFields) addStandardFields(merge.document);
        openInWordProcessor(merge.document);
        return true;
      // Leaves only the switch, so the link is written anew below, while the default ends before
      // anything is written.
      case 2: break;
      default: return false;
    }
  }
  waitwindow(C_OPENDATA80_LOC, Wait::Nowait);
  writeMainDocument(merge);
  waitwindow(C_STARTWORD80_LOC, Wait::Nowait);
  openInWordProcessor(merge.document);
  return true;
}

}  // namespace messaging
