#include "messaging/sms/rules/sms_routes.h"

#include <cmath>

#include "core/messages.h"
#include "core/settings.h"
#include "core/variants.h"
#include "data/outbox/route_step.h"

namespace messaging {
namespace {

QString withoutLineBreaks(QString text) { return text.remove("\r\n"); }

StepResult gatewayMail(GatewayChannel channel, const Mail& mail, WaitObserver* observer) {
  switch (channel) {
    case GatewayChannel::Component: return stepOf(sendchilkatmail(mail, observer));
    case GatewayChannel::ShopMail: return stepOf(sendShopMail(mail, observer));
    case GatewayChannel::SmtpObject:
    case GatewayChannel::BySetting: break;
  }
  return stepOf(SendMail(mail, observer));
}

}  // namespace

SmsVariant smsVariantOf(SmsSender sender) {
  switch (sender) {
    case SmsSender::Messaging:
      return {.firmMail = true,
              .gateway = GatewayChannel::Component,
              .gatewayKeepsLineBreaks = false,
              .firmExceptions = true};
    case SmsSender::Dispatch: return {};
    case SmsSender::DeskParts: return {.firmMail = true};
    case SmsSender::DeskList: return {.gateway = GatewayChannel::BySetting};
    case SmsSender::OrderSms: return {.gateway = GatewayChannel::ShopMail};
  }
  return {};
}

RouteChoice chooseRoute(const SmsVariant& variant) {
  RouteChoice choice;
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

StepResult sendSms(const RouteChoice& choice, const Sms& sms, WaitObserver* observer) {
  switch (choice.route) {
    case SmsRoute::FirmMail:
      return stepOf(
          SendMail({oSettings.PalkMail, "", firmMailBody(sms.receiver, withoutLineBreaks(sms.message))}, observer));
    case SmsRoute::Json: {
      const SmsReply reply =
          SendSmsViaWebservice({sms.receiver, withoutLineBreaks(sms.message), sms.email, sms.name}, observer);
      return choice.replyTested ? stepOf(reply) : StepResult{StepState::Done};
    }
    case SmsRoute::Soap: return stepOf(SendSmsViaWebservice_Soap(sms, observer));
    case SmsRoute::MailGateway: {
      const QString body = choice.gatewayKeepsLineBreaks ? sms.message : withoutLineBreaks(sms.message);
      return gatewayMail(choice.gateway, {oSettings.SmsMailGateway, "SMSService" + sms.receiver, body}, observer);
    }
  }
  return {StepState::Refused, "?"};
}

QString smsFailureText(const RouteChoice& choice, const StepResult& result, const QString& separator) {
  const bool byComponent = choice.gateway == GatewayChannel::Component ||
                           (choice.gateway == GatewayChannel::ShopMail && oSettings.SmtpUseSsl);
  const bool overMail = choice.route == SmsRoute::MailGateway && byComponent;
  return overMail ? mailNotSentText(result.why, separator) : smsNotSentText(result.why, separator);
}

}  // namespace messaging
