// Templates: instantiation and its hooks, prototypes, references, and load validation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace assettest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class TemplateTest : public AssetFixture {};

TEST_F(TemplateTest, InstantiateRunsCreationAndEnableOfTheTreeThenStartNextFrame) {
    auto tree = Store().Load<Template>("Prefabs/Tree");
    // Loading has already built the prototype that the checks below read, yet its components have
    // received no hook.
    EXPECT_TRUE(Trace().empty()) << "a template runs no hooks";
    // The prototype answers without an instance.
    const TestProbe* proto = tree->GetRootComponent<TestProbe>();
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(proto->tag, "root");
    // A type that the root does not have gives null, not an error.
    EXPECT_EQ(tree->GetRootComponent<TestScreen>(), nullptr);
    EXPECT_TRUE(tree->RootHasComponent("TestProbe"));
    EXPECT_EQ(world.GetEngine().FindFirstObjectOfType<TestProbe>(true), nullptr)
        << "prototypes are in no scene";

    GameObject* root = Instantiate(tree);
    // The order is depth first: an object gets its create and enable before its children get
    // theirs, and A1 comes before B. The inactive child is absent.
    EXPECT_THAT(Trace(), ElementsAre("root.create", "root.enable", "a.create", "a.enable",
                                     "a1.create", "a1.enable", "b.create", "b.enable",
                                     "b2.create", "b2.enable"));
    // Cleared so that the next comparison sees start hooks alone. They follow the same depth-first
    // order.
    Trace().clear();
    world.Step();
    EXPECT_THAT(Trace(), ElementsAre("root.start", "a.start", "a1.start", "b.start", "b2.start"));

    // Settings, names, activity, layers (inherited unless given) and the local pose.
    auto* probe = root->GetComponent<TestProbe>();
    EXPECT_EQ(probe->count, 3);
    // An alpha of 128 / 255 is the hex byte 80 of the colour string.
    EXPECT_EQ(probe->color, (Color{1, 0, 0, 128 / 255.0f}));
    Transform& t = root->GetTransform();
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(t.LocalEulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2));
    ASSERT_EQ(t.ChildCount(), 3);
    // A child without a name of its own gets this default.
    EXPECT_EQ(t.GetChild(2)->Owner().Name(), "GameObject");
    GameObject* hidden = &t.Find("Hidden")->Owner();
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(root->Layer(), Layers::NameToLayer("UI"));
    EXPECT_EQ(t.Find("A")->Owner().Layer(), Layers::NameToLayer("UI"));
    // A took the root's layer, while A1 has its own: layer 0 counts as given and is not replaced
    // by the inherited one.
    EXPECT_EQ(t.Find("A/A1")->Owner().Layer(), 0);

    // The inactive child meets its hooks when it is first activated.
    Trace().clear();
    hidden->SetActive(true);
    EXPECT_THAT(Trace(), ElementsAre("hidden.create", "hidden.enable"));
}

TEST_F(TemplateTest, InstantiateUnderParentAtWorldPose) {
    auto tree = Store().Load<Template>("Prefabs/Tree");
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform().SetPosition({10, 0, 0});
    GameObject* local = Instantiate(*tree, &holder->GetTransform());
    EXPECT_EQ(local->GetTransform().Parent(), &holder->GetTransform());
    // Without a pose the template's own position stays local to the parent: (10, 0, 0) + (1, 2, 3)
    // = (11, 2, 3).
    EXPECT_EQ(local->GetTransform().Position(), glm::vec3(11, 2, 3));

    // A given pose is in world space and replaces the template's position. The local one is worked
    // out from the parent: (0, 5, 0) - (10, 0, 0) = (-10, 5, 0). glm::quat takes w first, so (1,
    // 0, 0, 0) is no rotation.
    GameObject* placed = Instantiate(*tree, &holder->GetTransform(), {0, 5, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(placed->GetTransform().Position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(placed->GetTransform().LocalPosition(), glm::vec3(-10, 5, 0));

    // Under an inactive parent nothing runs until the parent is activated.
    holder->SetActive(false);
    // Drops the entries of the two instances above, so an empty trace speaks for the third alone.
    Trace().clear();
    Instantiate(*tree, &holder->GetTransform());
    EXPECT_TRUE(Trace().empty());
}

TEST_F(TemplateTest, ReferencesByNameByConventionAndInNestedTemplates) {
    auto task = Store().LoadTemplateAsync("UI/UI_Test_Window");
    Finish(task);
    auto window = task.Result();
    EXPECT_EQ(window->Name(), "UI_Test_Window") << "the root is named after the address";

    GameObject* root = Instantiate(window);
    auto* screen = root->GetComponent<TestScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->boundAtCreate) << "references are bound before any hook";
    // By convention: mButton_Next -> "Button_Next", the first such descendant.
    ASSERT_TRUE(screen->mButton_Next);
    EXPECT_EQ(screen->mButton_Next->label, "next");
    // Compares the objects and not their names, because the nested Footer has a Button_Next of its
    // own.
    EXPECT_EQ(&screen->mButton_Next->Owner(), &root->GetTransform().Find("Panel/Button_Next")->Owner());
    EXPECT_EQ(&screen->mText_Title->Owner(), &root->GetTransform().Find("Panel/Text_Title")->Owner());
    ASSERT_NE(screen->mText_Title->sprite, nullptr);
    // Loading the window also loaded the "Icon" atlas into the store, and the label shares the
    // sprite held there instead of having a copy.
    EXPECT_EQ(screen->mText_Title->sprite.get(), Store().Find<SpriteAtlas>("Icon")->GetSprite("Icon_Gear").get());
    // Given explicitly: "THIS", a path and a name.
    EXPECT_EQ(screen->mSelf.Get(), screen);
    ASSERT_EQ(screen->mButtons.size(), 2u);
    EXPECT_EQ(screen->mButtons[0]->label, "next");
    EXPECT_EQ(screen->mButtons[1]->label, "close");
    // A list bound by convention: every label under "Image_Items", inactive ones too.
    ASSERT_EQ(screen->mImage_Items.size(), 2u);
    EXPECT_EQ(screen->mImage_Items[1]->Owner().Name(), "Item_2");
    // A template field, loaded with the window.
    ASSERT_NE(screen->mItemTemplate, nullptr);
    // Find does not load, so a match means that the window's load had already put the tree in the
    // store and the field shares it.
    EXPECT_EQ(screen->mItemTemplate.get(), Store().Find<Template>("Prefabs/Tree").get());

    // The nested widget, renamed and moved by its reference, binds inside itself.
    Transform* footer = root->GetTransform().Find("Footer");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->LocalPosition(), glm::vec3(0, -5, 0));
    auto* inner = footer->Owner().GetComponent<TestScreen>();
    ASSERT_NE(inner, nullptr);
    // The search for a child starts at the object that holds the component, so the footer's screen
    // gets the footer's button and not the one in Panel.
    EXPECT_EQ(&inner->mButton_Next->Owner(), &footer->Find("Button_Next")->Owner());
    // The labels under the window's Image_Items do not reach the nested screen's list.
    EXPECT_TRUE(inner->mImage_Items.empty());

    // Instances are independent: each binds to its own children.
    GameObject* second = Instantiate(window);
    EXPECT_NE(second->GetComponent<TestScreen>()->mButton_Next.Get(), screen->mButton_Next.Get());
    // A reference to a destroyed object reads as none after the frame.
    Destroy(&screen->mButton_Next->Owner());
    world.Step();
    EXPECT_FALSE(screen->mButton_Next);
}

TEST_F(TemplateTest, FieldsGivenInCodeBuiltDocumentsAndExplicitNull) {
    // An explicit null overrides the convention; a document may also be built in code.
    auto t = Template::FromJson(nlohmann::json::parse(R"({
        "name": "Screen",
        "components": [ { "type": "TestScreen", "mButton_Next": null, "mText_Title": "Title",
                          "mImage_Items": [] } ],
        "children": [ { "name": "Title", "components": [ { "type": "TestLabel" } ] } ] })"),
                                "code");
    GameObject* root = Instantiate(*t);
    auto* screen = root->GetComponent<TestScreen>();
    // The document has no "Button_Next". Left to the convention, the load would fail as
    // bad/MissingRef does, so the null is what makes this reference optional.
    EXPECT_FALSE(screen->mButton_Next);
    ASSERT_TRUE(screen->mText_Title);
    // The given name replaces the conventional "Text_Title", which is not in this document either.
    EXPECT_EQ(screen->mText_Title->Owner().Name(), "Title");
    EXPECT_TRUE(screen->mImage_Items.empty());
}

TEST_F(TemplateTest, DerivedTypesTakeTheFieldsAndBindingsOfTheirBase) {
    auto t = Template::FromJson(nlohmann::json::parse(R"({
        "name": "Popup",
        "components": [ { "type": "TestPopup", "fade": 0.5, "mSelf": "THIS" } ],
        "children": [ { "name": "Button_Next", "components": [ { "type": "TestButton" } ] },
                      { "name": "Button_Close", "components": [ { "type": "TestButton" } ] },
                      { "name": "Text_Title", "components": [ { "type": "TestLabel" } ] },
                      { "name": "Image_Items" } ] })"),
                                "code");
    // The prototype is a TestScreen too, and its references point into the prototype.
    const TestScreen* proto = t->GetRootComponent<TestScreen>();
    ASSERT_NE(proto, nullptr);
    // "THIS" is resolved within the prototype, so it can be followed without making an instance.
    EXPECT_EQ(proto->mSelf.Get(), proto);
    // Makes the instance and returns the component of the given type from it, so no separate
    // GetComponent is needed.
    auto* popup = InstantiateAs<TestPopup>(*t);
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->fade, 0.5f);
    // The reference was moved to the new instance. A plain copy of the field would still point at
    // the prototype's component.
    EXPECT_EQ(popup->mSelf.Get(), popup);
    EXPECT_EQ(popup->mButton_Next->Owner().Name(), "Button_Next");
    EXPECT_EQ(popup->mButton_Close->Owner().Name(), "Button_Close");
    // The flag is set in TestScreen's OnCreate, which TestPopup inherits, so the base's references
    // were bound before the derived type's hook ran.
    EXPECT_TRUE(popup->boundAtCreate);
}

// A document and a part of the error expected for it, in the form file, JSON path, reason.
struct BadCase {
    const char* address;
    const char* message;
};

// AssetFixture is already a ::testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class BadTemplateTest : public AssetFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplateTest, FailsWithFileAndPath) {
    const BadCase& c = GetParam();
    // A document that cannot be used still gives a task, so the error is read from it after
    // Finish.
    auto task = Store().LoadTemplateAsync(c.address);
    Finish(task);
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.Result();
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
    // In some cases the fault lies in a later child, such as /children/2, so this also covers a
    // document whose first part could be read.
    EXPECT_TRUE(Trace().empty()) << "a failed load runs no hooks";
    EXPECT_EQ(Store().Find<Template>(c.address), nullptr) << "a failed load caches nothing";
}

// Each case is a test of its own with a new fixture. The addresses must differ after the slash,
// because test names are made from that part and GoogleTest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadCase{"bad/UnknownType", "bad/UnknownType.json: /children/0/components/1/type: unknown component type 'NoSuchThing'"},
        BadCase{"bad/UnknownLayer", "bad/UnknownLayer.json: /children/1/layer: unknown layer 'Nowhere'"},
        BadCase{"bad/WrongFieldType", "bad/WrongFieldType.json: /children/2/components/0/count: expected number, got string"},
        BadCase{"bad/BadColor", "bad/BadColor.json: /components/0/color: colour must be #RRGGBB"},
        BadCase{"bad/UnknownField", "bad/UnknownField.json: /components/0/fontSize: unknown field 'fontSize' of TestProbe"},
        BadCase{"bad/UnknownKey", "bad/UnknownKey.json: /colour: unknown key 'colour'"},
        BadCase{"bad/BadVector", "bad/BadVector.json: /children/0/position/1: expected number"},
        BadCase{"bad/Malformed", "bad/Malformed.json: /children/1/active: malformed JSON at line 2"},
        BadCase{"bad/MissingRef", "bad/MissingRef.json: /children/0/components/0/mText_Title: no object named 'Text_Title'"},
        BadCase{"bad/RefWrongType", "bad/RefWrongType.json: /components/0/mButton_Next: 'Text_Title' has no TestButton component"},
        BadCase{"bad/MissingNested", "bad/MissingNested.json: /children/0/template: no template"},
        BadCase{"bad/MissingSprite", "bad/MissingSprite.json: /components/0/sprite: atlas 'Icon' has no sprite 'Icon_Nothing'"},
        BadCase{"bad/MissingAtlas", "bad/MissingAtlas.json: /components/0/sprite: no sprite atlas at this address"},
        BadCase{"bad/Loop", "bad/Loop.json: /children/0/template: template refers to itself"}),
    [](const auto& info) {
        // Test names may not contain a slash, so "bad/UnknownType" becomes "UnknownType". For an
        // address without a slash, npos + 1 wraps to 0 and the whole address is used.
        std::string n = info.param.address;
        return n.substr(n.find('/') + 1);
    });

TEST_F(TemplateTest, RectIsShorthandForARectTransformComponent) {
    auto j = nlohmann::json::parse(R"({ "name": "Panel", "rect": {} })");
    // The result depends on whether the program running the tests has RectTransform registered.
    // Either way the key is shown to stand for that component: it is on the root, or its type is
    // reported as unknown.
    if (ComponentRegistry::Get().FindByName("RectTransform")) {
        // "code" takes the place of the file name in error messages, as the message expected below
        // shows.
        auto t = Template::FromJson(j, "code");
        EXPECT_TRUE(t->RootHasComponent("RectTransform"));
    } else {
        try {
            Template::FromJson(j, "code");
            FAIL() << "no error";
        } catch (const AssetError& e) {
            // The path is the shorthand key /rect as the document has it, not a place in a
            // components list that the document does not contain.
            EXPECT_THAT(e.what(), HasSubstr("code: /rect: unknown component type 'RectTransform'"));
        }
    }
}

}  // namespace
