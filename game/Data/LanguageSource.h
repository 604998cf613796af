#pragma once
// The text language of the run. The system options own it; the text table asks it here so
// that the tables need no manager to be read.
#include <functional>

#include "game/Enums.h"

namespace game {

ELanguage CurrentLanguage();
void SetLanguageSource(std::function<ELanguage()> source);

}  // namespace game
