#pragma once

#include <QDate>

#include "data/cursor.h"
#include "data/tables/customers/stamm.h"

namespace customers {

/// What the Austrian e-card says about its holder. What the reader has left out is empty.
struct ECard {
  /// 1 male, 2 female, 0 unknown.
  int gesch = 0;
  QString titlePrefix;
  QString titleSuffix;
  QString firstName;
  QString surname;
  QDate birth;
  /// The first four characters of the social-insurance number.
  QString serial;
};

/// Whether the workstation has a card reader of any kind, and so shows the buttons for it.
bool hasCardReader();
/// Asks the reader program for the card and waits for it, with the card's keys emptied first so that nothing of the
/// card read before is taken for this one's. Nothing when the workstation's reader is of another kind; a Refusal when
/// the control file is missing, or the reader reports an error, no data, nothing in time or a birth date that is none.
std::optional<ECard> readECard();
/// Puts the holder into the current customer, pending; a card without a birth date leaves the stored one.
void addfromcard(const Cursor<Stamm>& customer, const ECard& card);

/// A German insurance card, as the reader of a terminal-server client has left it in a file.
struct TerminalCard {
  /// The main values, one to a line, for the user to confirm.
  QString summary;
  std::vector<Assignment> fields;
};

bool hasTerminalReader();
/// Asks that reader for the card through its file, and waits for it; a Refusal when it does not answer in time.
void requestTerminalCard(const QString& file);
/// A Refusal when the file is missing, holds no data or a birth date that is none; without a birth date the card's
/// fields leave the stored one.
TerminalCard readTerminalCard(const QString& file);

}  // namespace customers
