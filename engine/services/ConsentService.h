#pragma once
// The consent-messaging service: a consent-information update, the consent form when the
// service requires one, the privacy-options form, and what the service then says (consent
// status, whether ads may be requested, whether a privacy-options entry point is required).
// Every callback reaches the game on the main thread in the frame loop, with an error or none.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

enum class DebugGeography { Disabled, EEA, NotEEA, RegulatedUSState, Other };
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
};

using ConsentCallback = std::function<void(std::optional<FormError> error)>;

// The forms a local stand-in asks the host or the game to put on screen.
enum class ConsentFormKind { Consent, PrivacyOptions };
// Shows a consent form and calls `onAnswer(consented)` once when the player answers. Set by the
// game (its own screen); without one the local consent stand-in cannot show a form.
using ConsentFormPresenter =
    std::function<void(ConsentFormKind kind, std::function<void(bool consented)> onAnswer)>;

class ConsentService : public Service {
public:
    // Requests a consent-information update.
    virtual void Update(const ConsentRequestParameters& parameters, ConsentCallback onComplete) = 0;
    // Loads the consent form and shows it when consent is required. Calls back when the form
    // was dismissed, at once (next frame) when no form is needed, or with an error when the
    // form could not be loaded.
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) = 0;
    virtual void ShowPrivacyOptionsForm(ConsentCallback onDismissed) = 0;

    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual bool CanRequestAds() const = 0;
    virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;
    // Forgets the stored consent information.
    virtual void Reset() = 0;
};

const char* DebugGeographyName(DebugGeography geography);

}  // namespace engine
