#pragma once
// Consent offline, answering as the real service does. Its region is outside the European
// Economic Area unless a request's debug settings say EEA; there consent is required until the
// player has answered the consent form. The form is whatever the registry's consent-form
// presenter shows (the game's own screen), as is the privacy-options form; the answer is
// kept for the run. Requests call back on
// the next frame; without the internet the update fails, and without a presenter a form that
// must be shown fails to load.
#include <memory>

#include "engine/services/ConsentService.h"

namespace engine {

class LocalConsentService : public ConsentService {
public:
    void Update(const ConsentRequestParameters& parameters, ConsentCallback onComplete) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;
    void ShowPrivacyOptionsForm(ConsentCallback onDismissed) override;
    ConsentStatus GetConsentStatus() const override { return status_; }
    bool CanRequestAds() const override {
        return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
    }
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override;
    void Reset() override;

    // The player's last answer on a form (none before any).
    std::optional<bool> Consented() const { return consented_; }
    bool IsInEEA() const { return eea_; }
    // A form is on screen, waiting for the player.
    bool IsFormShowing() const { return formShowing_; }

private:
    void ShowForm(ConsentFormKind kind, ConsentCallback onDismissed);
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool eea_ = false;
    bool formShowing_ = false;
    std::optional<bool> consented_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~LocalConsentService() override { *alive_ = false; }
};

}  // namespace engine
