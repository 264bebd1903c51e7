#pragma once

#include "platform/mail.h"
#include "platform/sms.h"

namespace messaging {

/// The windows that send SMS; each takes its route a little differently.
enum class SmsSender { Messaging, Dispatch, DeskParts, DeskList, OrderSms };

/// How the mail gateway's mail leaves: the mail component, or the frame's SMTP object.
enum class GatewayChannel { Component, SmtpObject, BySetting };

/// One sending window's way of choosing and using a route.
struct SmsVariant {
  bool firmMail = false;  // the firm mail route replaces all others when PalkSMS is on
  bool httpsForWebService = false;
  GatewayChannel gateway = GatewayChannel::SmtpObject;
  bool gatewayKeepsLineBreaks = true;
  bool firmExceptions = false;  // ZORKIN's exceptions
};

/// The variant that a window sends with.
SmsVariant smsVariantOf(SmsSender sender);

enum class SmsRoute { FirmMail, Json, Soap, MailGateway };

struct RouteChoice {
  SmsRoute route = SmsRoute::MailGateway;
  QString scheme = "http";
  GatewayChannel gateway = GatewayChannel::SmtpObject;  // never BySetting
  bool gatewayKeepsLineBreaks = true;
  bool replyTested = true;  // false: the message counts as sent whatever the service answers
};

/// The route in force for a window, by the settings.
RouteChoice chooseRoute(const SmsVariant& variant);
/// The short label of the route in force: "via .net", "via Soap", "via .snet" or "via Email".
QString routeLabel();

/// Message units of a text: one for each 160 characters begun, none for an empty text.
int smsUnits(const QString& text);

/// The body of a firm-route mail, with the shop's access values.
QString firmMailBody(const QString& receiver, const QString& message);

/// Sends one SMS along the route; the error text is empty when it went out.
SendResult sendSms(const RouteChoice& choice, const Sms& sms);

}  // namespace messaging
