#pragma once
// Consent offline: no consent is required, ads may be requested, no privacy-options entry
// point is required, and every request succeeds on the next frame.
#include "engine/services/ConsentService.h"

namespace engine {

class LocalConsentService : public ConsentService {
public:
    void Update(const ConsentRequestParameters& parameters, ConsentCallback onComplete) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;
    void ShowPrivacyOptionsForm(ConsentCallback onDismissed) override;
    ConsentStatus GetConsentStatus() const override { return status_; }
    bool CanRequestAds() const override { return status_ != ConsentStatus::Unknown; }
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override {
        return status_ == ConsentStatus::Unknown ? PrivacyOptionsRequirementStatus::Unknown
                                                 : PrivacyOptionsRequirementStatus::NotRequired;
    }
    void Reset() override { status_ = ConsentStatus::Unknown; }

private:
    ConsentStatus status_ = ConsentStatus::NotRequired;
};

}  // namespace engine
