/*
 * Holds one replaceable callback that is asked for the language on each call, with English as the
 * answer while none is set.
 */
#include "game/Data/LanguageSource.h"

namespace game {
namespace {
std::function<ELanguage()>& Source() {
    static std::function<ELanguage()> source;
    return source;
}
}  // namespace

ELanguage CurrentLanguage() { return Source() ? Source()() : ELanguage::ENG; }
void SetLanguageSource(std::function<ELanguage()> source) { Source() = std::move(source); }

}  // namespace game
