#pragma once
// Small component types the asset tests build templates from.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace assettest {

// Every hook of every probe, as "<tag>.<hook>".
std::vector<std::string>& Trace();

class TestProbe : public engine::Component {
public:
    std::string tag = "probe";
    int count = 0;
    engine::Color color;

protected:
    void OnCreate() override { Trace().push_back(tag + ".create"); }
    void OnEnable() override { Trace().push_back(tag + ".enable"); }
    void OnStart() override { Trace().push_back(tag + ".start"); }
    void OnDestroy() override { Trace().push_back(tag + ".destroy"); }
};

class TestButton : public engine::Component {
public:
    std::string label;
};

class TestLabel : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> sprite;
};

class TestScreen : public engine::Component {
public:
    engine::Ref<TestButton> mButton_Next;
    engine::Ref<TestLabel> mText_Title;
    engine::Ref<TestScreen> mSelf;
    std::vector<engine::Ref<TestButton>> mButtons;
    std::vector<engine::Ref<TestLabel>> mImage_Items;
    std::shared_ptr<const engine::Template> mItemTemplate;
    bool boundAtCreate = false;

protected:
    void OnCreate() override { boundAtCreate = mButton_Next && mText_Title; }
};

// A screen type built on another: the base's fields and bindings apply to it too.
class TestPopup : public TestScreen {
public:
    engine::Ref<TestButton> mButton_Close;
    float fade = 0;
};

}  // namespace assettest
