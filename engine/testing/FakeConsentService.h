#pragma once
// A scriptable consent service. Records "Reset", "Update ...", "LoadAndShowConsentFormIfRequired"
// and "ShowPrivacyOptionsForm" in order. By default each request waits until the test completes
// it (CompleteUpdate, CompleteConsentForm, CompletePrivacyOptionsForm); with SetAutoComplete the
// scripted answers are given on the next frame instead. The statuses are the test's to set.
#include <optional>

#include "engine/testing/CallRecorder.h"
#include "engine/services/ConsentService.h"

namespace engine {

class FakeConsentService : public ConsentService {
public:
    void Update(const ConsentRequestParameters& parameters, ConsentCallback onComplete) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;
    void ShowPrivacyOptionsForm(ConsentCallback onDismissed) override;
    ConsentStatus GetConsentStatus() const override { return status_; }
    bool CanRequestAds() const override { return canRequestAds_; }
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override {
        return privacy_;
    }
    void Reset() override;

    const CallRecorder& Recorder() const { return calls_; }
    const std::vector<std::string>& Calls() const { return calls_.Calls(); }
    // The parameters of the latest Update.
    const std::optional<ConsentRequestParameters>& LastParameters() const { return lastParams_; }

    void SetConsentStatus(ConsentStatus s) { status_ = s; }
    void SetCanRequestAds(bool b) { canRequestAds_ = b; }
    void SetPrivacyOptionsRequirementStatus(PrivacyOptionsRequirementStatus s) { privacy_ = s; }

    // Scripted answers (none = success) and whether they are given by themselves.
    void SetAutoComplete(bool on) { auto_ = on; }
    std::optional<FormError> updateError;
    std::optional<FormError> consentFormError;
    std::optional<FormError> privacyFormError;

    bool IsUpdatePending() const { return static_cast<bool>(update_); }
    bool IsConsentFormPending() const { return static_cast<bool>(form_); }
    bool IsPrivacyOptionsFormPending() const { return static_cast<bool>(privacyForm_); }
    // Completes the pending request (the callback runs on the next frame); false when none.
    bool CompleteUpdate(std::optional<FormError> error = std::nullopt);
    bool CompleteConsentForm(std::optional<FormError> error = std::nullopt);
    bool CompletePrivacyOptionsForm(std::optional<FormError> error = std::nullopt);

private:
    static bool Complete(ConsentCallback& pending, std::optional<FormError> error);
    CallRecorder calls_;
    std::optional<ConsentRequestParameters> lastParams_;
    ConsentStatus status_ = ConsentStatus::NotRequired;
    bool canRequestAds_ = true;
    PrivacyOptionsRequirementStatus privacy_ = PrivacyOptionsRequirementStatus::NotRequired;
    bool auto_ = false;
    ConsentCallback update_;
    ConsentCallback form_;
    ConsentCallback privacyForm_;
};

}  // namespace engine
