// Script commands that steer the local service stand-ins:
//   ad close       the advertisement on screen closes, watched to the end (its reward earned)
//   ad skip        the advertisement on screen closes before its reward
//   ad fail-load   the next advertisement load fails
//   ad fail-show   the next advertisement show fails
//   network off    the internet becomes unreachable
//   network on     the internet is reachable again
#include "engine/core/Engine.h"
#include "engine/script/InputScript.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/Services.h"

namespace engine {

namespace {
const std::string& Word(const InputScript::Line& l) {
    if (l.args.size() != 1) throw ScriptError(l.number, l.command + ": expected 1 argument");
    return l.args[0];
}
}  // namespace

void AddServiceCommands(InputScript& script) {
    script.AddCommand("ad", [](const InputScript::Line& l) {
        const std::string& what = Word(l);
        auto* ads = dynamic_cast<LocalAdService*>(&Services::Get().Ads());
        if (!ads) throw ScriptError(l.number, "ad: the advertisements are not the local stand-in");
        if (what == "close" || what == "skip") {
            bool done = what == "close" ? ads->CloseView() : ads->SkipView();
            if (!done) throw ScriptError(l.number, "ad " + what + ": no advertisement is on screen");
        } else if (what == "fail-load") {
            ads->FailNextLoad();
        } else if (what == "fail-show") {
            ads->FailNextShow();
        } else {
            throw ScriptError(l.number, "ad: unknown action '" + what + "' (close, skip, fail-load, fail-show)");
        }
        return InputScript::Wait{0.0, 1};
    });
    script.AddCommand("network", [](const InputScript::Line& l) {
        const std::string& what = Word(l);
        if (what != "on" && what != "off") throw ScriptError(l.number, "network: expected on or off");
        Services::Get().SetInternetReachability(what == "on" ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                             : NetworkReachability::NotReachable);
        return InputScript::Wait{0.0, 1};
    });
}

}  // namespace engine
