/*
 * Runs the consent steps as coroutines that start a service request and then wait on one flag. The
 * service's answers arrive as callbacks: OnConsentInfoUpdated chains to the form request,
 * OnConsentFormDismissed records the outcome, and whichever ends the chain clears
 * IsWaitingConsentInfoUpdate to release the waiting flow.
 */
#include "game/Controller/GDPRController.h"

#include <any>
#include <functional>

#include "engine/async/Waits.h"
#include "engine/services/Services.h"
#include "game/AppInfo.h"
#include "game/Constants.h"
#include "game/Manager/UIManager.h"

namespace game {

namespace {
engine::ConsentService& Consent() { return engine::Services::Get().Consent(); }
}  // namespace

void InstallConsentFormScreen() {
    engine::Services::Get().SetConsentFormPresenter(
        [](engine::ConsentFormKind, std::function<void(bool)> onAnswer) {
            UIManager* ui = UIManager::Instance();
            if (!ui) return;
            // The receiving screen must unpack exactly std::function<void(bool)>, because std::any
            // matches the stored type exactly.
            ui->RequestPushUI(std::string(GDPRController::CONSENT_POPUP), {std::any(std::move(onAnswer))});
        });
}

std::function<void(std::optional<engine::FormError>)> GDPRController::Guarded(
    void (GDPRController::*inStep)(std::optional<engine::FormError>)) {
    // The callback holds its own share of alive_, so the flag can still be read after the
    // controller is destroyed; the destructor's false then keeps the dangling this from being
    // used.
    return [this, alive = alive_, inStep](std::optional<engine::FormError> e) {
        if (*alive) (this->*inStep)(std::move(e));
    };
}

engine::Task<> GDPRController::Initialize() {
    if (AppInfo::IsDev())
        co_await TestUpdateGDPR();
    else
        co_await UpdateGDPR();
}

engine::Task<> GDPRController::WaitConsentStep() {
    auto waiting = [this] { return IsWaitingConsentInfoUpdate; };
    co_await engine::WaitWhile(waiting);
}

engine::Task<> GDPRController::TestUpdateGDPR() {
    InstallConsentFormScreen();
    Consent().Reset();
    engine::ConsentDebugSettings debug;
    debug.debugGeography = engine::DebugGeography::EEA;
    debug.testDeviceHashedIds = {TEST_DEVICE_HASHED_ID};
    engine::ConsentRequestParameters params;
    params.debugSettings = debug;
    // Set before the request: if the service answered inside Update, setting it afterwards would
    // undo the cleared flag and the wait would not end.
    IsWaitingConsentInfoUpdate = true;
    Consent().Update(params, Guarded(&GDPRController::OnConsentInfoUpdated));
    co_await WaitConsentStep();
}

engine::Task<> GDPRController::UpdateGDPR() {
    InstallConsentFormScreen();
    IsWaitingConsentInfoUpdate = true;
    Consent().Update(engine::ConsentRequestParameters{},
                     Guarded(&GDPRController::OnConsentInfoUpdated));
    co_await WaitConsentStep();
}

engine::Task<> GDPRController::ChangeGDPR() {
    InstallConsentFormScreen();
    IsWaitingConsentInfoUpdate = true;
    Consent().ShowPrivacyOptionsForm(Guarded(&GDPRController::OnConsentInfoUpdated));
    co_await WaitConsentStep();
}

void GDPRController::OnConsentInfoUpdated(std::optional<engine::FormError> inConsentError) {
    if (inConsentError) {
        IsWaitingConsentInfoUpdate = false;
        return;
    }
    // Cleared only once an update succeeds, so an update error leaves the earlier result standing,
    // while a later form error leaves false.
    IsInitialize = false;
    Consent().LoadAndShowConsentFormIfRequired(
        Guarded(&GDPRController::OnConsentFormDismissed));
}

void GDPRController::OnConsentFormDismissed(std::optional<engine::FormError> inError) {
    if (inError) {
        IsWaitingConsentInfoUpdate = false;
        return;
    }
    UpdateIsPrivacyOptionsRequirement();
    if (Consent().CanRequestAds()) IsInitialize = true;
    // Comes last, so that a flow released by it finds the other two flags already final.
    IsWaitingConsentInfoUpdate = false;
}

void GDPRController::UpdateIsPrivacyOptionsRequirement() {
    IsRequirePrivacyOptions =
        Consent().GetPrivacyOptionsRequirementStatus() == engine::PrivacyOptionsRequirementStatus::Required;
}

}  // namespace game
