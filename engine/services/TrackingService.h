#pragma once
// The app-tracking authorisation prompt. On this platform (Android) there is no such prompt:
// the local implementation reports NotDetermined and its request does nothing.
#include "engine/services/Service.h"

namespace engine {

enum class TrackingAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

class TrackingService : public Service {
public:
    virtual TrackingAuthorizationStatus Status() const = 0;
    virtual void RequestAuthorization() = 0;
};

}  // namespace engine
