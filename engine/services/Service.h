#pragma once
// Base of every outside service the game talks to (ads, consent, analytics, ...). The
// `Services` registry calls Update once per frame on the main thread, before it delivers the
// queued results; stand-ins use it to run their timers.
namespace engine {

class Service {
public:
    virtual ~Service() = default;
    virtual void Update() {}
};

}  // namespace engine
