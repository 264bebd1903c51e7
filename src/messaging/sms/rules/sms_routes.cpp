#include "messaging/sms/rules/sms_routes.h"

#include <cmath>

#include "core/settings.h"
#include "core/variants.h"

namespace messaging {
namespace {

QString withoutLineBreaks(QString text) { return text.remove("\r\n"); }

SendResult gatewayMail(GatewayChannel channel, const Mail& mail) {
  return channel == GatewayChannel::Component ? sendchilkatmail(mail) : SendMail(mail);
}

SendResult fromReply(const SmsReply& reply) {
  if (reply) return {};
  return {reply.text.isEmpty() ? QString("Der SMS-Dienst hat nicht geantwortet.") : reply.text};
}

}  // namespace

SmsVariant smsVariantOf(SmsSender sender) {
  switch (sender) {
    case SmsSender::Messaging:
      return {.firmMail = true,
              .httpsForWebService = !isFirm("PRAVELT", "STIVARO", "BASKOVA"),
              .gateway = GatewayChannel::Component,
              .gatewayKeepsLineBreaks = false,
              .firmExceptions = true};
    case SmsSender::Dispatch: return {};
    case SmsSender::DeskParts: return {.firmMail = true};
    case SmsSender::DeskList:
    case SmsSender::OrderSms: return {.gateway = GatewayChannel::BySetting};
  }
  return {};
}

RouteChoice chooseRoute(const SmsVariant& variant) {
  RouteChoice choice;
  choice.scheme = variant.httpsForWebService ? "https" : "http";
  choice.gateway = variant.gateway != GatewayChannel::BySetting ? variant.gateway
                   : oSettings.SmtpUseSsl == 0                  ? GatewayChannel::SmtpObject
                                                                : GatewayChannel::Component;
  choice.gatewayKeepsLineBreaks = variant.gatewayKeepsLineBreaks;
  if (variant.firmMail && oSettings.PalkSMS) {
    choice.route = SmsRoute::FirmMail;
    return choice;
  }
  const bool zorkin = variant.firmExceptions && isFirm("ZORKIN");
  switch (oSettings.SendXmlSms) {
    case 1: choice.route = zorkin ? SmsRoute::MailGateway : SmsRoute::Json; break;
    case 2: choice.route = zorkin ? SmsRoute::MailGateway : SmsRoute::Soap; break;
    case 3:
      choice.route = SmsRoute::Json;
      choice.replyTested = !zorkin;
      break;
    default: choice.route = SmsRoute::MailGateway;
  }
  return choice;
}

QString routeLabel() {
  switch (oSettings.SendXmlSms) {
    case 1: return "via .net";
    case 2: return "via Soap";
    case 3: return "via .snet";
    default: return "via Email";
  }
}

int smsUnits(const QString& text) { return int(std::ceil(text.trimmed().size() / 160.0)); }

QString firmMailBody(const QString& receiver, const QString& message) {
  return QStringList{"api_id:" + oSettings.api_id,
                     "api_user:" + oSettings.api_user,
                     "api_pwd:" + oSettings.api_pwd,
                     "to:" + receiver,
                     "from:Palmirk",
                     "text:" + message.trimmed()}
      .join("\r\n");
}

SendResult sendSms(const RouteChoice& choice, const Sms& sms) {
  switch (choice.route) {
    case SmsRoute::FirmMail:
      return SendMail({oSettings.PalkMail, "", firmMailBody(sms.receiver, withoutLineBreaks(sms.message))});
    case SmsRoute::Json: {
      const SmsReply reply =
          SendSmsViaWebservice({sms.receiver, withoutLineBreaks(sms.message), sms.email, sms.name}, choice.scheme);
      return choice.replyTested ? fromReply(reply) : SendResult{};
    }
    case SmsRoute::Soap: return fromReply(SendSmsViaWebservice_Soap(sms));
    case SmsRoute::MailGateway: {
      const QString body = choice.gatewayKeepsLineBreaks ? sms.message : withoutLineBreaks(sms.message);
      return gatewayMail(choice.gateway, {oSettings.SmsMailGateway, "SMSService" + sms.receiver, body});
    }
  }
  return {"?"};
}

}  // namespace messaging
