/*
 * Runs a request and turns its return or exception into a step's result; handlers go from specific
 * to general, since an earlier `HttpError` would swallow the first two.
 */
#include "data/outbox/route_step.h"

#include "platform/http.h"

StepResult stepOfRequest(const std::function<void()>& request) {
  try {
    request();
    return {StepState::Done};
  } catch (const HttpUnanswered& silence) {
    return {StepState::InDoubt, silence.message()};
  } catch (const HttpRefused& refusal) {
    return {StepState::Refused, refusal.message()};
  } catch (const HttpError& failure) {
    // `true` sets `unreachable`, which the other handlers leave false.
    return {StepState::Refused, failure.message(), true};
  } catch (const Error& error) {
    return {StepState::Refused, error.message()};
  } catch (const std::exception& failure) {
    // Anything thrown that is no `std::exception` still reaches the caller.
    return {StepState::Refused, QString::fromUtf8(failure.what())};
  }
}
