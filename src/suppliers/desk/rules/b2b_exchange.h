#pragma once

#include <QUrl>

#include "core/folder.h"
#include "core/settings.h"
#include "data/session.h"
#include "data/tables/suppliers/bestell.h"
#include "data/tables/suppliers/lief_gl.h"
#include "platform/waiting.h"
#include "suppliers/desk/rules/order_files.h"

// The electronic lens order to a maker through the B2B order component: the lines of one run, the component that
// writes and sends their b2bOptic order file, and the answer of the maker.

namespace suppliers {

/// Which lines of the list an electronic order takes.
enum class MarkScope { All = 1, Marked, Unmarked };

/// The open electronic lines of the list, of the branch, in the scope, that order a lens of the maker.
Condition electronicScope(const Condition& list, qint64 branch, MarkScope scope, const QString& maker);
/// "R", "L" or "R+L" for the lenses of the line that are ordered without any power; empty when there is none.
QString sidesWithoutPower(const Row<Bestell>& line);
/// The lines of one run, by the record numbers that it chose once: it writes, sends, stamps and clears those only.
using RunLines = std::vector<qint64>;
/// Marks the lines of the condition that no other run has marked (`ordernow`) as this run's, with this workstation
/// (`orderedby`), in one transaction that holds them, and answers their record numbers. A line that another run has
/// stays with that one.
RunLines markForOrder(Session& session, const Condition& lines);
/// Clears the marks of the run's lines that are still open; those of other runs stay.
void clearOrderMarks(Session& session, const RunLines& lines);
/// Stamps those of the run's lines that are still open as sent electronically, holding them, and clears their marks;
/// with an access row, counts up its order id in the same transaction, for the order that went under it.
qint64 stampElectronic(Session& session, const RunLines& lines, const std::optional<Row<LiefGl>>& counted = {});
/// The run's lines that are still open, held in the open transaction, by order and pair: those marked for it, or,
/// with `marked` false, those that no run has marked.
Rows<Bestell> openRunLines(const Session& session, const RunLines& lines, bool marked = true);

/// The order component, as the desk drives it: properties first, then the file, then the sending.
class B2BOrderComponent {
 public:
  struct Properties {
    QString Manufacturer;
    qint64 ShopNumber = 0;
    QString OutputDir;
    QString OutputFile;
    QString Sf6Dir;
    QString MsgType = "ORDER";
    QString MsgState = "NEW";
    bool Testindicator = false;
    MarkScope optMark = MarkScope::All;
    QString CustomersOrderId;
    QString DistributorsOrderId;
    QString Password;
    QString SupplierId;
    bool SendKommText = false;
    // Essilor's second access, for its web portal.
    QString DistributorsOrderId2;
    QString Password2;
    QString supplier;
    QString RefId;
    /// The order is finished by the user in the maker's web portal.
    bool webopsys = false;
  };

  virtual ~B2BOrderComponent() = default;
  Properties properties;

  virtual void CreateOutputFile() = 0;
  /// Stamps the run's open lines of the maker as sent and writes their order file, with the files that the channel
  /// makes of it, in one transaction: the files appear with the stamp, and a run that fails or is killed before the
  /// commit leaves neither. For a channel whose sender takes the file from its folder: where `outputWaits` says that
  /// the order file that lies there has not been taken yet, or a file of the channel says so of its own, nothing is
  /// stored (FileNotTaken). Answers the lines stamped.
  virtual qint64 StampWithOutputFile(const std::function<std::vector<OrderFile>(const QByteArray& order)>& files,
                                     const std::function<bool(const QByteArray& lying)>& outputWaits = {}) = 0;
  virtual void SendOutputFile() = 0;
  /// Fetches the maker's answer into response.xml of the folder, where the maker keeps it apart from the sending.
  virtual void GetResponse() = 0;
  bool Ergebnis = false;
  /// The sending failed in a way that leaves open whether the maker has the order.
  bool InDoubt = false;
  /// What the sending answered, as text.
  QString SendResult;
  QString ErgebnisString;
  /// A maker's web portal to open, when the maker asks for it.
  QString OpsysUrl;
  QString B2BError;
};

/// The setting of a maker's order address as the shop reads it, for messages: „Bestellserver: AO“ (B2BAddressAO).
QString b2bAddressSetting(const QString& maker, QString Settings::*address);

/// Our component: writes the run's open lines as a b2bOptic order, posts it to the maker's address and keeps the
/// answer as response.xml beside it. The maker's passwords go over HTTPS only: where the address names plain http://,
/// nothing goes out, and the message names the setting `addressSetting`. `wait` watches its waits for the maker's
/// server and may give them up (the frame's wait window); none where nobody watches.
class B2BExchange : public B2BOrderComponent {
 public:
  B2BExchange(Session& session, QUrl address, RunLines lines, QString addressSetting = {},
              WaitObserver* wait = nullptr);

  void CreateOutputFile() override;
  qint64 StampWithOutputFile(const std::function<std::vector<OrderFile>(const QByteArray& order)>& files,
                             const std::function<bool(const QByteArray& lying)>& outputWaits = {}) override;
  void SendOutputFile() override;
  /// A web-portal order is confirmed once the user has finished it there: the service answers it at "/response" of
  /// the order address. Otherwise the answer came with the sending.
  void GetResponse() override;

 private:
  std::vector<std::pair<QByteArray, QByteArray>> accessHeaders() const;
  /// The passwords of accessHeaders: a login, which goes over HTTPS only.
  bool hasPassword() const;
  Rows<Bestell> makersLines(bool marked) const;
  Session& session_;
  QUrl address_;
  RunLines lines_;
  QString addressSetting_;
  WaitObserver* wait_;
};

/// A confirmation of the maker's answer.
struct OrderConfirmation {
  QString ReferenceNo;
  QString ConfirmOrderID;
  QString OrderStatus;
  QString Manufakturer;
  /// The commission of the line that the reference names, when there is one.
  QString OrderName;
};
/// Reads the answer by the places of its nodes, as the makers write it: the confirmations are the children of the
/// root's child at that place.
std::vector<OrderConfirmation> readOrderResponse(const Session& session, const Folder& folder, const QString& name,
                                                 const QString& maker, int confirmationsAt = 0);
/// The confirmation of an order made in Essilor's web portal: the patient of its order line.
std::optional<OrderConfirmation> readPortalResponse(const Folder& folder, const QString& name);
/// Only a web address may be handed to the browser.
bool isWebAddress(const QString& address);

/// Moves the folder's file, where it lies there, into its folder "sent" under the archive name; the source goes only
/// once the copy is there, and a failed copy is an Error.
void archiveExchangeFile(const Folder& folder, const QString& name, const QString& archiveName);
/// Copies the folder's file, where it lies there, into its folder "sent" under the archive name, and leaves the source
/// where it is; a failed copy is an Error.
void copyExchangeFile(const Folder& folder, const QString& name, const QString& archiveName);
/// "response_20261224_140509.xml".
QString archiveName(const QString& stem, const QDateTime& moment);

/// What MPO answers to an order: its result code ("200" is accepted) and the description of it.
struct MakerResult {
  QString code;
  QString description;
};
/// The answer carries the result as text deep down in its second top node; tags that are missing give empty values.
MakerResult readMakerResult(const Folder& folder, const QString& name);

}  // namespace suppliers
