#pragma once

#include <QMap>
#include <QStringList>
#include <memory>
#include <optional>

// The link to the i.Com consultation and order exchange. The wrapper holds every value that the calls take as a
// property of its own and hands each call's result text back unchanged; the callers read the results.

namespace suppliers {

/// The other side: a call by its method name with its arguments in order, answered with the result text. A call that
/// does not get through is an Error.
class IcomBridge {
 public:
  virtual ~IcomBridge() = default;
  virtual void setLogin(const QString& user, const QString& password) = 0;
  virtual void setAddress(const QString& address) = 0;
  virtual QString call(const QString& method, const QList<std::pair<QString, QString>>& arguments) = 0;
};

/// Posts each call as form fields to "<address>/<method>", with the login as basic authentication. The password goes
/// into no message and no log.
class FormFieldBridge : public IcomBridge {
 public:
  void setLogin(const QString& user, const QString& password) override;
  void setAddress(const QString& address) override { address_ = address.trimmed(); }
  QString call(const QString& method, const QList<std::pair<QString, QString>>& arguments) override;

 private:
  QString address_;
  QString user_;
  QString password_;
};

/// `icomfunctions`: one operation for each call of the bridge.
class IcomFunctions {
 public:
  explicit IcomFunctions(std::unique_ptr<IcomBridge> bridge = std::make_unique<FormFieldBridge>());

  /// The names of the properties, as the calls name their values.
  static const QStringList& properties();
  /// A Refusal for a name that is none of them.
  void set(const QString& property, const QString& value);
  /// "false" while unset.
  QString value(const QString& property) const;

  QString getversion();
  QString geterrormessage(const QString& code);
  /// Sends the current login first.
  QString setwebservice(const QString& address);
  QString getwebservice();
  QString setpatient();
  QString getpatient();
  QString getpatientlist();
  QString setorder();
  QString getorder();
  QString getorderlist();
  QString activateclient();

  /// The code of a failure that a result reports ("Error 17": "17"); nothing for a success.
  static std::optional<QString> errorCode(const QString& result);

 private:
  QString call(const QString& method, QList<std::pair<QString, QString>> leading, const QStringList& names);

  std::unique_ptr<IcomBridge> bridge_;
  QMap<QString, QString> values_;
};

/// Whether the desktop links to i.Com, by the setting `KombiSystem`.
bool isIcomSystem(const QString& kombiSystem);

}  // namespace suppliers
