/*
 * Answers consent requests in one of two ways: at once with a scripted error field when auto_ is
 * set, or later when the test calls a Complete method. Both ways end in CallBackNextFrame, so a
 * callback never runs inside the call that made the request.
 */
#include "engine/testing/FakeConsentService.h"

#include "engine/services/MainThreadQueue.h"

namespace engine {

namespace {
// An empty callback posts nothing. The error is captured by value, so changing a scripted answer
// after the request does not alter the one already posted.
void CallBackNextFrame(ConsentCallback cb, std::optional<FormError> error) {
    if (cb) PostToMainThread([cb = std::move(cb), error] { cb(error); });
}
}  // namespace

void FakeConsentService::Update(const ConsentRequestParameters& parameters,
                                ConsentCallback onComplete) {
    std::string call = "Update underAge=";
    call += parameters.tagForUnderAgeOfConsent ? "true" : "false";
    if (parameters.debugSettings) {
        call += " debugGeography=";
        call += DebugGeographyName(parameters.debugSettings->debugGeography);
        call += " testDevices=";
        // Joins the ids with commas and no trailing one: ids "a" and "b" give "testDevices=a,b",
        // and an empty list leaves nothing after the equals sign.
        for (std::size_t i = 0; i < parameters.debugSettings->testDeviceHashedIds.size(); ++i)
            call += (i ? "," : "") + parameters.debugSettings->testDeviceHashedIds[i];
    }
    calls_.Record(std::move(call));
    lastParams_ = parameters;
    if (auto_) CallBackNextFrame(std::move(onComplete), updateError);
    else update_ = onComplete ? std::move(onComplete) : [](std::optional<FormError>) {};
}

void FakeConsentService::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    calls_.Record("LoadAndShowConsentFormIfRequired");
    if (auto_) CallBackNextFrame(std::move(onDismissed), consentFormError);
    else form_ = onDismissed ? std::move(onDismissed) : [](std::optional<FormError>) {};
}

void FakeConsentService::ShowPrivacyOptionsForm(ConsentCallback onDismissed) {
    calls_.Record("ShowPrivacyOptionsForm");
    if (auto_) CallBackNextFrame(std::move(onDismissed), privacyFormError);
    else privacyForm_ = onDismissed ? std::move(onDismissed) : [](std::optional<FormError>) {};
}

// Only recorded: statuses, pending requests and the last parameters stay as they are.
void FakeConsentService::Reset() { calls_.Record("Reset"); }

bool FakeConsentService::Complete(ConsentCallback& pending, std::optional<FormError> error) {
    if (!pending) return false;
    auto cb = std::move(pending);
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly;
    // otherwise the request could still count as pending.
    pending = nullptr;
    CallBackNextFrame(std::move(cb), std::move(error));
    return true;
}

bool FakeConsentService::CompleteUpdate(std::optional<FormError> error) {
    return Complete(update_, std::move(error));
}
bool FakeConsentService::CompleteConsentForm(std::optional<FormError> error) {
    return Complete(form_, std::move(error));
}
bool FakeConsentService::CompletePrivacyOptionsForm(std::optional<FormError> error) {
    return Complete(privacyForm_, std::move(error));
}

}  // namespace engine
