#pragma once

#include <QString>

// Prepares a mail merge for the word processor: the main document (a .docx) is written or changed so that it names
// the data sheet, and then handed to the word processor, where the user completes the merge.

namespace messaging {

struct WordMerge {
  /// The kinds of a new main document.
  enum class Kind { FormLetters = 1, MailingLabels = 2, Envelopes = 3, Catalogue = 4 };

  /// The full path of the main document.
  QString document;
  /// Whether it is to be made; otherwise it is there.
  bool newDocument = true;
  Kind kind = Kind::FormLetters;
  /// The full path of the data sheet (.xls), whose worksheet is named after its file.
  QString dataSheet;
  /// The address block goes into a document without merge fields.
  bool addFields = true;
  /// An existing link to a data source is replaced only after asking.
  bool checkDataSource = true;
  /// A merge for the customer at hand replaces an existing link after telling so, without asking.
  bool currentCustomer = false;
};

/// The word processor merges one sheet of a data sheet, and a sheet holds 16,383 rows below its headings.
constexpr size_t wordRecipientLimit = 16'383;
/// Refuses a merge of more recipients than the word processor takes from one data sheet.
void checkWordRecipients(size_t count);

/// Whether the program has a word processor: the one that `WordProcessor` names, or the system's handler.
bool wordProcessorAvailable();

// The parts of the hand-over; `mergeInWord` in windows/word_hand_over.h asks the user and runs them.

/// The query and connection text that the document gets for a data sheet.
struct DataLink {
  QString connection;
  QString query;
};
DataLink dataLinkOf(const QString& dataSheet);
/// Whether the document at that path already names a data source.
bool hasDataSource(const QString& document);
/// Writes the document: a new one with the address block, or the link of an existing one anew. `addFields` adds the
/// address block to a document without merge fields.
void writeMainDocument(const WordMerge& merge);
/// Adds the address block to an existing document that has no merge field yet.
void addStandardFields(const QString& document);
/// Hands the document to the word processor.
void openInWordProcessor(const QString& document);

}  // namespace messaging
