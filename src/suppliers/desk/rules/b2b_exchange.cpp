/*
 * Turns open lens order lines into an XML order, sends it to a maker's server and reads the
 * answers, keeping the lines' state in the database in step. A run is a list of record numbers:
 * markForOrder claims lines and returns them, and openRunLines later fetches those still open.
 * CreateOutputFile writes the file that SendOutputFile posts, and GetResponse asks a portal for
 * its answer afterwards. Stamping closes the lines and takes them out of later steps. The readers
 * of answers share answerIn, which refuses unreadable or too deeply nested XML.
 */
#include "suppliers/desk/rules/b2b_exchange.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/setting_keys.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/frame/popdat.h"
#include "formats/xml_nesting.h"
#include "platform/http.h"

namespace suppliers {
namespace {

using B = Bestell;

QString number(const Decimal& value) { return value.toString(2); }

// Most fields exist once per side and differ in their first letter, so "glascode" is read as
// "rglascode" or "lglascode". The pupillary distance carries its side at the end of the name and
// is therefore chosen by constant; hsa is one value for both lenses.
void writeLens(QXmlStreamWriter& xml, const Row<B>& line, bool right) {
  const QString p = right ? "r" : "l";
  const auto text = [&](const QString& name) { return line.value(p + name).toText().trimmed(); };
  const auto decimal = [&](const QString& name) { return number(line.value(p + name).toDecimal()); };
  xml.writeStartElement("lens");
  xml.writeAttribute("side", right ? "RIGHT" : "LEFT");
  xml.writeTextElement("lensCode", text("glascode"));
  xml.writeTextElement("description", text("glasbez"));
  xml.writeTextElement("diameter", text("durchm"));
  xml.writeStartElement("rxData");
  xml.writeTextElement("sphere", decimal("sphaere"));
  xml.writeStartElement("cylinder");
  xml.writeTextElement("power", decimal("zylinder"));
  xml.writeTextElement("axis", text("achse"));
  xml.writeEndElement();
  xml.writeTextElement("addition", decimal("addition"));
  xml.writeEndElement();
  xml.writeStartElement("centration");
  xml.writeTextElement("interpupillaryDistance", number(line[right ? B::pdr : B::pdl]));
  xml.writeTextElement("backVertexDistance", number(line[B::hsa]));
  xml.writeEndElement();
  xml.writeEndElement();
}

QByteArray orderXml(const Rows<B>& lines, const B2BOrderComponent::Properties& properties) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement("b2bOptic");
  xml.writeStartElement("header");
  xml.writeTextElement("msgType", properties.MsgType);
  xml.writeTextElement("msgState", properties.MsgState);
  xml.writeTextElement("testIndicator", properties.Testindicator ? "true" : "false");
  xml.writeTextElement("manufacturer", properties.Manufacturer);
  xml.writeTextElement("customerNumber", properties.DistributorsOrderId);
  xml.writeTextElement("customersOrderId", properties.CustomersOrderId);
  xml.writeTextElement("supplierId", properties.SupplierId);
  // Supplier, reference and portal flag go in as a group, or not at all when there is no RefId.
  if (!properties.RefId.isEmpty()) {
    xml.writeTextElement("supplier", properties.supplier);
    xml.writeTextElement("refId", properties.RefId);
    xml.writeTextElement("webPortal", properties.webopsys ? "true" : "false");
  }
  xml.writeEndElement();
  xml.writeStartElement("items");
  for (const Row<B>& line : lines) {
    xml.writeStartElement("item");
    // The pair's number is appended as the last digit: order 1234 with pair 2 becomes "12342".
    // readOrderResponse splits it again by that digit, so both places must change together, and
    // the pair has to be a single digit.
    xml.writeTextElement("referenceNo", QString::number(line[B::lf_nr]) + QString::number(line[B::brille]));
    if (properties.SendKommText) xml.writeTextElement("commission", line[B::kommtext].trimmed());
    xml.writeStartElement("pair");
    // A side without a lens gets no element, while the frame is written in either case.
    if (line[B::rglas]) writeLens(xml, line, true);
    if (line[B::lglas]) writeLens(xml, line, false);
    xml.writeStartElement("frame");
    xml.writeTextElement("shape", line[B::formdaten].trimmed());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

// One matching side is enough, so a line whose two lenses come from different makers belongs to
// both.
Condition ofMaker(const QString& maker) { return B::rlieferant.is(maker) || B::llieferant.is(maker); }

}  // namespace

// Narrows the caller's list to open lines of this order type, branch and maker. Marked and
// Unmarked are opposite filters on bestell; with any other scope the mark plays no part.
Condition electronicScope(const Condition& list, qint64 branch, MarkScope scope, const QString& maker) {
  Condition lines = list && B::status == "O" && B::bestart == 1 && B::filiale == branch && ofMaker(maker);
  if (scope == MarkScope::Marked) lines &= B::bestell == true;
  if (scope == MarkScope::Unmarked) lines &= B::bestell == false;
  return lines;
}

// Names the ordered sides whose sphere and cylinder are both zero. With both lenses ordered, right
// 0/0 and left -1.25/0, the result is "R"; a zero sphere with a cylinder of 0.50 is not reported.
// A side that is not ordered never counts, and an empty text means nothing stood out.
QString sidesWithoutPower(const Row<Bestell>& line) {
  const bool right = line[B::rglas] && line[B::rsphaere].isZero() && line[B::rzylinder].isZero();
  const bool left = line[B::lglas] && line[B::lsphaere].isZero() && line[B::lzylinder].isZero();
  return right && left ? "R+L" : right ? "R" : left ? "L" : "";
}

// Claims the lines for one run. Lines whose ordernow is already set are left out, so two runs do
// not share a line. The record numbers are returned because the caller's condition may match other
// lines later, whereas these stay tied to what was claimed here.
RunLines markForOrder(Session& session, const Condition& lines) {
  Transaction transaction{session};
  Rows<B> taken = session.rows<B>(lines && B::ordernow == false).held();
  RunLines run;
  for (Row<B>& line : taken) {
    line.set(B::ordernow, true).set(B::orderedby, folders().workstation);
    run.push_back(line.recno());
  }
  session.update(taken);
  transaction.commit();
  return run;
}

// Fetches a run's lines afresh, since their state may have changed after marking. Lines whose
// status is no longer "O", or whose mark differs from the one asked for, drop out, so the result
// can be shorter than the run.
Rows<Bestell> openRunLines(const Session& session, const RunLines& lines, bool marked) {
  Rows<B> open;
  for (Record& line : session.hold(tableOf<B>(), lines)) {
    Row<B> row(line);
    if (row[B::status] == "O" && row[B::ordernow] == marked) open.push_back(row);
  }
  // Sorting by order and then pair gives the order file a fixed sequence: 1200/2 comes before
  // 1201/1.
  std::ranges::sort(open, [](const Row<B>& a, const Row<B>& b) {
    return std::pair(a[B::lf_nr], a[B::brille]) < std::pair(b[B::lf_nr], b[B::brille]);
  });
  return open;
}

// Gives up a run's claim. Since openRunLines passes over lines that have been stamped meanwhile,
// those keep their ordered state.
void clearOrderMarks(Session& session, const RunLines& lines) {
  Transaction transaction{session};
  Rows<B> marked = openRunLines(session, lines);
  for (Row<B>& line : marked) line.set(B::ordernow, false).set(B::orderedby, QString());
  session.update(marked);
  transaction.commit();
}

namespace {

/// At GROLMAN the active order of each line shows that its lenses are ordered.
void markActiveOrders(Session& session, const Rows<B>& lines) {
  const QString status = entryByNumber(session, Popdat::akstatus, 2);
  for (const Row<B>& line : lines) {
    // An order without an active row is skipped and does not stop the others.
    std::optional<Row<Aktiv>> active = session.find<Aktiv>(Aktiv::lf_nr == line[B::lf_nr]);
    if (!active) continue;
    // Pair 2 has a status field of its own; every other pair number goes into the first.
    session.update(active->set(line[B::brille] == 2 ? Aktiv::akstatus2 : Aktiv::akstatus1, status));
  }
}

}  // namespace

// Closes a run after its order went out and returns how many lines that were. The supplier's
// counter, the active orders and the lines share one transaction, so they change together or not
// at all.
qint64 stampElectronic(Session& session, const RunLines& lines, const std::optional<Row<LiefGl>>& counted) {
  Transaction transaction{session};
  Rows<B> open = openRunLines(session, lines);
  if (counted) {
    // The row is fetched again by its record number, so the increment builds on the stored counter
    // and not on the caller's copy. A row that is gone is passed over.
    if (std::optional<Row<LiefGl>> access = session.hold<LiefGl>(counted->recno())) {
      // The counter is kept as text: "41" becomes "42", and an empty or non-numeric text converts
      // to 0 and so becomes "1".
      session.update(
          access->set(LiefGl::orderid, QString::number((*access)[LiefGl::orderid].trimmed().toLongLong() + 1)));
    }
  }
  if (isFirm("GROLMAN")) markActiveOrders(session, open);
  for (Row<B>& line : open) {
    // Status "S" is what takes a line out of openRunLines, so stamping the same run again does not
    // count it twice. Clearing ordernow and orderedby ends the workstation's claim in the same
    // step.
    line.assign({B::bestart.to(1), B::bestartxt.to("DFÜ"), B::status.to("S"), B::bestdat.to(today()),
                 B::besttime.to(timeText()), B::erwdat.to(today()), B::bestell.to(false), B::ordernow.to(false),
                 B::orderedby.to(QString())});
  }
  session.update(open);
  transaction.commit();
  return qint64(open.size());
}

// Finds the setting by comparing member pointers, so the caller names the field and the message
// shows the user its key. If no key refers to that field, the text is empty.
QString b2bAddressSetting(const QString& maker, QString Settings::*address) {
  for (const SettingKey& key : settingKeys()) {
    if (const auto* member = std::get_if<QString Settings::*>(&key.member); member && *member == address)
      return QString("„Bestellserver: %1“ (%2)").arg(maker, key.name);
  }
  return {};
}

B2BExchange::B2BExchange(Session& session, QUrl address, RunLines lines, QString addressSetting, WaitObserver* wait)
    : session_(session),
      address_(std::move(address)),
      lines_(std::move(lines)),
      addressSetting_(std::move(addressSetting)),
      wait_(wait) {}

// Reduces the run to the lines of this shop and maker. The manufacturer is trimmed and put in
// capitals before the comparison, so " Hoya " is looked up as "HOYA".
Rows<Bestell> B2BExchange::makersLines(bool marked) const {
  Rows<B> lines;
  for (const Row<B>& line : openRunLines(session_, lines_, marked)) {
    if (line[B::filiale] == properties.ShopNumber && isMakersLine(line, properties.Manufacturer.trimmed().toUpper()))
      lines.push_back(line);
  }
  return lines;
}

// Stamps the lines and writes their files as one step, for lines that carry no order mark. Without
// such lines it returns 0 before any file is made. An exception on the way leaves the transaction
// uncommitted.
qint64 B2BExchange::StampWithOutputFile(const std::function<std::vector<OrderFile>(const QByteArray& order)>& files,
                                        const std::function<bool(const QByteArray& lying)>& outputWaits) {
  Transaction transaction{session_};
  const Rows<B> lines = makersLines(false);
  if (lines.empty()) return 0;
  const QByteArray order = orderXml(lines, properties);
  // The order itself is the first file; those from the callback follow and are derived from the
  // very same bytes. The outputWaits check belongs to the order file alone.
  std::vector<OrderFile> written{{*chosenFile(properties.OutputFile, true), order, outputWaits}};
  for (OrderFile& file : files(order)) written.push_back(std::move(file));
  if (isFirm("GROLMAN")) markActiveOrders(session_, lines);
  stampWritten(session_, lines, written);
  transaction.commit();
  return qint64(lines.size());
}

void B2BExchange::CreateOutputFile() {
  // Set first, so that each early return below reports failure; only the end of the method turns
  // it to true. The lines are not stamped here, so writing the file alone does not count as
  // ordering.
  Ergebnis = false;
  const Rows<B> lines = makersLines(true);
  if (lines.empty()) {
    ErgebnisString = "Keine Position zum Bestellen markiert.";
    return;
  }
  try {
    const std::optional<Folder::Entry> output = chosenFile(properties.OutputFile, true);
    output->folder.write(output->name, orderXml(lines, properties));
  } catch (const Error& error) {
    ErgebnisString = error.message();
    return;
  }
  Ergebnis = true;
  ErgebnisString = QString("%1 Position(en) in %2 geschrieben.").arg(lines.size()).arg(properties.OutputFile);
}

bool B2BExchange::hasPassword() const {
  // The second password counts only for a portal order, matching accessHeaders, which sends it
  // only then.
  return !properties.Password.isEmpty() || (properties.webopsys && !properties.Password2.isEmpty());
}

std::vector<std::pair<QByteArray, QByteArray>> B2BExchange::accessHeaders() const {
  // The passwords go as headers, never into the address that messages name.
  std::vector<std::pair<QByteArray, QByteArray>> headers{{"X-Customer-Number", properties.DistributorsOrderId.toUtf8()},
                                                         {"X-Password", properties.Password.toUtf8()}};
  if (properties.webopsys) {
    headers.push_back({"X-Customer-Number2", properties.DistributorsOrderId2.toUtf8()});
    headers.push_back({"X-Password2", properties.Password2.toUtf8()});
  }
  return headers;
}

// Posts the file that CreateOutputFile wrote and reports through members. Ergebnis tells whether
// it succeeded, and InDoubt marks the case where the order may have arrived although no reply
// came. A reply with an error status is a plain failure, not a doubtful one, because the server
// did answer.
void B2BExchange::SendOutputFile() {
  Ergebnis = false;
  InDoubt = false;
  B2BError.clear();
  if (address_.isEmpty()) {
    ErgebnisString = "Für " + properties.Manufacturer + " ist keine Adresse der Bestellung eingerichtet.";
    return;
  }
  try {
    HttpRequest request = HttpRequest::post(address_, "application/xml", readChosenFile(properties.OutputFile));
    for (const auto& header : accessHeaders()) request.headers.push_back(header);
    request.carriesLogin = hasPassword();
    request.addressSetting = addressSetting_;
    request.observer = wait_;
    // The inner function catches just the failure of the sending itself, notes the doubt and
    // passes the exception on. Errors from reading the file or storing the answer do not come
    // through here and leave InDoubt false.
    const HttpReply reply = [&] {
      try {
        return sendHttp(request);
      } catch (const HttpError&) {
        // Without a reply nobody knows whether the maker took the order.
        InDoubt = true;
        throw;
      }
    }();
    // Kept before the status is checked, so the server's text is at hand after a refusal too.
    SendResult = reply.text();
    if (!reply.isSuccess()) {
      ErgebnisString = QString("Der Bestellserver antwortete mit %1.").arg(reply.status);
      B2BError = reply.text();
      return;
    }
    // A web-portal order answers with the portal page, where the user finishes it.
    if (properties.webopsys) {
      OpsysUrl = reply.text();
    } else {
      madeChosenFolder(properties.OutputDir).write("response.xml", reply.body);
    }
  } catch (const Error& error) {
    ErgebnisString = error.message();
    return;
  }
  Ergebnis = true;
  ErgebnisString = "Die Bestellung wurde übermittelt.";
}

// Asks the portal for the finished order; other orders got their answer from SendOutputFile and
// return at once. Errors while sending are not caught here but reach the caller, and Ergebnis
// keeps its value.
void B2BExchange::GetResponse() {
  if (!properties.webopsys || address_.isEmpty()) return;
  QUrl url = address_;
  // The question goes below the order address, so a path "/order" becomes "/order/response".
  url.setPath(url.path() + "/response");
  HttpRequest request{url};
  for (const auto& header : accessHeaders()) request.headers.push_back(header);
  request.headers.push_back({"X-Order-Id", properties.CustomersOrderId.toUtf8()});
  request.carriesLogin = hasPassword();
  request.addressSetting = addressSetting_;
  request.observer = wait_;
  const HttpReply reply = sendHttp(request);
  // No answer yet: the user has not finished the order in the portal.
  if (reply.status == 200 && !reply.body.trimmed().isEmpty()) {
    madeChosenFolder(properties.OutputDir).write("response.xml", reply.body);
  }
  ErgebnisString = reply.isSuccess() ? QString() : QString("Der Bestellserver antwortete mit %1.").arg(reply.status);
}

namespace {

/// The tree of a maker's answer. Building Qt's tree takes time that grows with the square of the nesting, and its texts
/// are gathered by recursion, so a file that nests deeper than a real one is refused before.
QDomDocument answerIn(const Folder& folder, const QString& name) {
  const QByteArray bytes = folder.read(name);
  const QString file = folder.pathOf(name);
  if (nestsTooDeep(bytes)) throw Error(tooDeepRefusal("Die Antwort des Lieferanten " + file));
  QDomDocument document;
  if (!document.setContent(bytes)) throw Error("Die Antwort des Lieferanten ist kein lesbares XML: " + file);
  return document;
}

// Returns the text between the first opening tag and the next closing one: "a<result>OK</result>"
// with tag "result" gives "OK". The tag is compared with its closing bracket, so "result" does not
// match "<resultdesc>". If either end is missing, the answer is empty.
QString between(const QString& text, const QString& tag) {
  const QString open = "<" + tag + ">";
  const qsizetype start = text.indexOf(open);
  if (start < 0) return {};
  const qsizetype end = text.indexOf("</" + tag + ">", start + open.size());
  return end < 0 ? QString() : text.mid(start + open.size(), end - start - open.size());
}

}  // namespace

std::vector<OrderConfirmation> readOrderResponse(const Session& session, const Folder& folder, const QString& name,
                                                 const QString& maker, int confirmationsAt) {
  const QDomDocument document = answerIn(folder, name);
  const QDomNodeList top = document.childNodes();
  // When two nodes, such as a declaration and a comment, precede an element at the top level, that
  // third node is the root. Otherwise the document element is taken.
  const QDomNode root = top.size() >= 3 && top.at(2).isElement() ? top.at(2) : QDomNode(document.documentElement());
  std::vector<OrderConfirmation> confirmations;
  // Answers are found by position, not by tag name. If the root has no child at confirmationsAt,
  // the list is empty and so is the result.
  const QDomNodeList answers = root.childNodes().at(confirmationsAt).childNodes();
  for (int index = 0; index < answers.size(); ++index) {
    const QDomNodeList values = answers.at(index).childNodes();
    // The first three children of an answer supply the leading fields in this order; a missing
    // child gives an empty text.
    OrderConfirmation confirmation{
        values.at(0).toElement().text(), values.at(1).toElement().text(), values.at(2).toElement().text(), maker, {}};
    const QString reference = confirmation.ReferenceNo.trimmed();
    if (!reference.isEmpty()) {
      // Undoes the reference written by orderXml: "12342" gives order 1234 by division and pair 2
      // from the last digit. If no line matches, the confirmation is still returned, without a
      // name.
      const qint64 order = reference.toLongLong() / 10;
      const qint64 pair = reference.right(1).toLongLong();
      if (const auto line = session.find<B>(B::lf_nr == order && B::brille == pair)) {
        confirmation.OrderName = (*line)[B::kommtext];
      }
    }
    confirmations.push_back(confirmation);
  }
  return confirmations;
}

std::optional<OrderConfirmation> readPortalResponse(const Folder& folder, const QString& name) {
  const QDomDocument document = answerIn(folder, name);
  const QDomElement root = document.documentElement();
  if (root.tagName() != "VisionWebOrder") return {};
  // A missing level yields a null element whose children are null as well, so the one check below
  // covers the whole chain.
  const QDomElement patient =
      root.firstChildElement("OrderLines").firstChildElement("OrderLine").firstChildElement("Patient");
  if (patient.isNull()) return {};
  return OrderConfirmation{
      patient.attribute("pONumber"), {}, "ordered", "Essilor OpsysWeb", patient.attribute("patientID")};
}

// Accepts only full http or https addresses with a host. "server/orders" has no scheme and is
// refused, while blanks around an address do not matter.
bool isWebAddress(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

void copyExchangeFile(const Folder& folder, const QString& name, const QString& archiveName) {
  if (const std::optional<QByteArray> content = folder.readIfThere(name))
    folder.madeFolder("sent").write(archiveName, *content);
}

// The copy in "sent" is made before the original is removed, so if writing it throws, the file
// stays where it was.
void archiveExchangeFile(const Folder& folder, const QString& name, const QString& archiveName) {
  if (!folder.hasFile(name)) return;
  copyExchangeFile(folder, name, archiveName);
  folder.remove(name);
}

// The result lies in the second top-level node, four first children down. What is found there is
// text that itself contains tags, which is why between reads it instead of the XML tree. If the
// path ends early, the node is null and both results are empty.
MakerResult readMakerResult(const Folder& folder, const QString& name) {
  const QDomDocument document = answerIn(folder, name);
  QDomNode node = document.childNodes().at(1);
  for (int depth = 0; depth < 4; ++depth) node = node.firstChild();
  const QString text = node.isElement() ? node.toElement().text() : node.nodeValue();
  return {between(text, "result").trimmed(), between(text, "resultdesc").trimmed()};
}

// The time goes down to seconds, so 14:07:09 ends the name in "_140709.xml"; two calls with one
// stem within the same second give the same name.
QString archiveName(const QString& stem, const QDateTime& moment) {
  return stem + "_" + moment.toString("yyyyMMdd_HHmmss") + ".xml";
}

}  // namespace suppliers
