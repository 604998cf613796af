#pragma once
// The consent prompt. A consent step asks the consent service for an update of the consent
// information, then for the consent form when the service requires one, and waits (tested once
// per frame, without a time limit) until the service's callback chain has ended the step
// through one of three paths: an update error, a form error, or the end of the form step.
// Callbacks only set the flags below and start the next request.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/services/ConsentService.h"

namespace game {

class GDPRController {
public:
    static constexpr const char* CONSENT_POPUP = "UI_Consent_Popup";
    GDPRController() = default;
    ~GDPRController() { *alive_ = false; }
    GDPRController(const GDPRController&) = delete;
    GDPRController& operator=(const GDPRController&) = delete;

    // The hashed test device the start-up step names in its debug settings.
    static constexpr const char* TEST_DEVICE_HASHED_ID = "6A1F0C3E9B2D47A58E0F13C2D4B6A7E9";

    // The service says a privacy-options entry point is required.
    bool IsRequirePrivacyOptions = false;
    // The last consent form step ended with ads allowed to be requested.
    bool IsInitialize = false;
    // A consent step is running; the awaiting flows wait while it is set.
    bool IsWaitingConsentInfoUpdate = false;

    // The start-up step on the agreeing launch: flow A in development builds, flow B otherwise
    // (a shipped build never forgets a player's stored choice nor sends debug settings).
    engine::Task<> Initialize();
    // Flow A: reset the stored consent, update with the debug settings (EEA, the test device),
    // the form when required, wait.
    engine::Task<> TestUpdateGDPR();
    // Flow B: the same without the reset and the debug settings.
    engine::Task<> UpdateGDPR();
    // Flow C: the privacy-options form, then the form step; the settings popup does not wait.
    engine::Task<> ChangeGDPR();

    // Callback of an update and of the privacy-options form.
    void OnConsentInfoUpdated(std::optional<engine::FormError> inConsentError);
    void UpdateIsPrivacyOptionsRequirement();

private:
    // A service callback that comes after this controller is gone does nothing.
    std::function<void(std::optional<engine::FormError>)> Guarded(void (GDPRController::*inStep)(std::optional<engine::FormError>));
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Task<> WaitConsentStep();
    void OnConsentFormDismissed(std::optional<engine::FormError> inError);
};

// Shows the game's consent screen ("UI_Consent_Popup") for the local consent service.
void InstallConsentFormScreen();

}  // namespace game
