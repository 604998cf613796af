/*
 * Registers the test components under the type names that templates use, and ties JSON keys to
 * members as plain values, custom readers, or references to children, sprites and templates.
 */
#include "AssetTestTypes.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"

namespace assettest {

std::vector<std::string>& Trace() {
    // Created on the first call and shared by the whole process, which is why AssetFixture clears
    // it before each test.
    static std::vector<std::string> trace;
    return trace;
}

}  // namespace assettest

using namespace assettest;

ENGINE_COMPONENT(TestProbe, "TestProbe") {
    r.Field("tag", &TestProbe::tag);
    r.Field("count", &TestProbe::count);
    r.Custom("color", [](TestProbe& p, const nlohmann::json& j, engine::FieldContext*) {
        p.color = engine::Color::FromHex(j.get<std::string>());
    });
}

ENGINE_COMPONENT(TestButton, "TestButton") { r.Field("label", &TestButton::label); }

ENGINE_COMPONENT(TestLabel, "TestLabel") { engine::SpriteField(r, "sprite", &TestLabel::sprite); }

ENGINE_COMPONENT(TestScreen, "TestScreen") {
    engine::BindChild(r, "mButton_Next", &TestScreen::mButton_Next);
    engine::BindChild(r, "mText_Title", &TestScreen::mText_Title);
    engine::RefField(r, "mSelf", &TestScreen::mSelf);
    engine::RefField(r, "mButtons", &TestScreen::mButtons);
    engine::BindChild(r, "mImage_Items", &TestScreen::mImage_Items);
    engine::TemplateField(r, "mItemTemplate", &TestScreen::mItemTemplate);
}

ENGINE_COMPONENT(TestPopup, "TestPopup") {
    // Brings in the base's keys, so a TestPopup accepts "mSelf" and binds "Button_Next" without
    // listing them again.
    r.Base<TestScreen>();
    r.Field("fade", &TestPopup::fade);
    engine::BindChild(r, "mButton_Close", &TestPopup::mButton_Close);
}
