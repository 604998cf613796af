/*
 * Keeps the consent status in memory and lets one form at a time run through the presenter held by
 * the registry. Update settles the region and the status, both public form calls end in ShowForm,
 * and the presenter's answer moves a required status to Obtained. Callbacks go through the
 * main-thread queue, so none runs inside the call that was given it.
 */
#include "engine/services/LocalConsentService.h"

#include "engine/core/Engine.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Services.h"

namespace engine {

namespace {
void CallBackNextFrame(ConsentCallback cb, std::optional<FormError> error) {
    if (cb) PostToMainThread([cb = std::move(cb), error] { cb(error); });
}
Services* Registry() {
    Engine* e = Engine::TryCurrent();
    return e ? &e->Module<Services>() : nullptr;
}
}  // namespace

void LocalConsentService::Update(const ConsentRequestParameters& parameters, ConsentCallback onComplete) {
    Services* services = Registry();
    if (services && !services->IsInternetReachable()) {
        CallBackNextFrame(std::move(onComplete), FormError{2, "the consent information could not be updated: no internet"});
        return;
    }
    // Without debug settings, or with Disabled, the region keeps its last value, so an earlier EEA
    // choice carries over.
    if (parameters.debugSettings && parameters.debugSettings->debugGeography != DebugGeography::Disabled)
        eea_ = parameters.debugSettings->debugGeography == DebugGeography::EEA;
    // Obtained survives a repeated update inside the EEA. An update that leaves the region makes
    // it NotRequired, and a later one that enters it again makes it Required, so the form is due
    // once more.
    if (!eea_) status_ = ConsentStatus::NotRequired;
    else if (status_ != ConsentStatus::Obtained) status_ = ConsentStatus::Required;
    CallBackNextFrame(std::move(onComplete), std::nullopt);
}

void LocalConsentService::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    if (status_ != ConsentStatus::Required) {
        CallBackNextFrame(std::move(onDismissed), std::nullopt);
        return;
    }
    ShowForm(ConsentFormKind::Consent, std::move(onDismissed));
}

void LocalConsentService::ShowPrivacyOptionsForm(ConsentCallback onDismissed) {
    ShowForm(ConsentFormKind::PrivacyOptions, std::move(onDismissed));
}

void LocalConsentService::ShowForm(ConsentFormKind kind, ConsentCallback onDismissed) {
    Services* services = Registry();
    if (!services || !services->GetConsentFormPresenter()) {
        CallBackNextFrame(std::move(onDismissed), FormError{1, "no consent form can be shown here"});
        return;
    }
    if (formShowing_) {
        CallBackNextFrame(std::move(onDismissed), FormError{4, "a consent form is already showing"});
        return;
    }
    // Set before the presenter runs, because it may answer within the call.
    formShowing_ = true;
    auto answered = std::make_shared<bool>(false);
    services->GetConsentFormPresenter()(
        kind, [this, alive = alive_, answered, cb = std::move(onDismissed)](bool consented) {
            if (*answered) return;
            *answered = true;
            if (*alive) {
                formShowing_ = false;
                consented_ = consented;
                // NotRequired and Unknown (after a Reset with the form open) stay as they are.
                if (status_ == ConsentStatus::Required || status_ == ConsentStatus::Obtained)
                    status_ = ConsentStatus::Obtained;
            }
            CallBackNextFrame(cb, std::nullopt);
        });
}

PrivacyOptionsRequirementStatus LocalConsentService::GetPrivacyOptionsRequirementStatus() const {
    if (status_ == ConsentStatus::Unknown) return PrivacyOptionsRequirementStatus::Unknown;
    return eea_ ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
}

void LocalConsentService::Reset() {
    status_ = ConsentStatus::Unknown;
    consented_.reset();
}

}  // namespace engine
