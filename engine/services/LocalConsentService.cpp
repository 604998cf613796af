#include "engine/services/LocalConsentService.h"

#include "engine/services/MainThreadQueue.h"

namespace engine {

namespace {
void CallBackNextFrame(ConsentCallback cb, std::optional<FormError> error) {
    if (cb) PostToMainThread([cb = std::move(cb), error] { cb(error); });
}
}  // namespace

void LocalConsentService::Update(const ConsentRequestParameters&, ConsentCallback onComplete) {
    status_ = ConsentStatus::NotRequired;
    CallBackNextFrame(std::move(onComplete), std::nullopt);
}
void LocalConsentService::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    CallBackNextFrame(std::move(onDismissed), std::nullopt);
}
void LocalConsentService::ShowPrivacyOptionsForm(ConsentCallback onDismissed) {
    CallBackNextFrame(std::move(onDismissed), std::nullopt);
}

}  // namespace engine
