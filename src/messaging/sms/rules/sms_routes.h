#pragma once

#include "data/outbox/step_result.h"
#include "platform/sms.h"

namespace messaging {

/// The windows that send SMS; each takes its route a little differently.
enum class SmsSender { Messaging, Dispatch, DeskParts, DeskList, OrderSms };

/// How the mail gateway's mail leaves: the mail component, the frame's SMTP object, either by the setting
/// `SmtpUseSsl` (`BySetting`), or the shop's mail of that setting (`sendShopMail`).
enum class GatewayChannel { Component, SmtpObject, BySetting, ShopMail };

/// One sending window's way of choosing and using a route.
struct SmsVariant {
  bool firmMail = false;  // the firm mail route replaces all others when PalkSMS is on
  GatewayChannel gateway = GatewayChannel::SmtpObject;
  bool gatewayKeepsLineBreaks = true;
  bool firmExceptions = false;  // ZORKIN's exceptions
};

/// The variant that a window sends with.
SmsVariant smsVariantOf(SmsSender sender);

enum class SmsRoute { FirmMail, Json, Soap, MailGateway };

struct RouteChoice {
  SmsRoute route = SmsRoute::MailGateway;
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

/// Sends one SMS along the route. The web services answer done or refused by the service's result code, and a mail to
/// the gateway as its server answers; either is in doubt where the receiver had the whole request and never answered.
/// The wait for the web service or the mail server is watched by `observer`, which may give it up.
StepResult sendSms(const RouteChoice& choice, const Sms& sms, WaitObserver* observer = nullptr);
/// What the user reads of an SMS that did not go out: SMSNOSEND_LOC, or EMAILNOSEND_LOC where the gateway's mail went
/// by the mail component, then `separator` and the receiver's words.
QString smsFailureText(const RouteChoice& choice, const StepResult& result, const QString& separator = "\r");

}  // namespace messaging
