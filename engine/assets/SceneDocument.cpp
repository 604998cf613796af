/*
 * Turns a scene's JSON into a SceneDocument and later builds that document's objects as parentless
 * roots. Loading checks the keys and the values it reads, and names the layers before the objects
 * are parsed, because template parsing turns layer names into numbers. Building fetches the
 * document from the store, names the layers again, tells the SceneDocumentLoading listeners, and
 * only then creates objects.
 */
#include "engine/assets/SceneDocument.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"

namespace engine {

void SceneDocument::DefineLayers() const {
    for (auto& [index, name] : layers) Layers::Define(index, name);
}

std::shared_ptr<const SceneDocument> LoadSceneDocumentAsset(const AssetSource& s) {
    nlohmann::json doc = s.ParseJson();
    if (!doc.is_object()) s.Fail("", "expected object");
    auto out = std::make_shared<SceneDocument>();
    out->address = s.address;
    out->file = s.file;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        if (k != "name" && k != "layers" && k != "layerCollisions" && k != "objects")
            s.Fail(JsonPathJoin("", k), "unknown key '" + k + "'");
    }
    if (doc.contains("name")) {
        if (!doc["name"].is_string()) s.Fail("/name", "expected string");
        out->name = doc["name"].get<std::string>();
    } else {
        // Without a "name", the last part of the address serves: "scenes/InGame" gives "InGame".
        auto slash = s.address.find_last_of('/');
        out->name = slash == std::string::npos ? s.address : s.address.substr(slash + 1);
    }
    if (doc.contains("layers")) {
        const auto& layers = doc["layers"];
        if (!layers.is_object()) s.Fail("/layers", "expected object of layer index to name");
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            std::string path = JsonPathJoin("/layers", it.key());
            int index = -1;
            try {
                std::size_t used = 0;
                // stoi stops at the first character it can't use, so "8x" would pass as 8.
                // Comparing the count used (1) with the key's length (2) turns it back into -1,
                // which the range check rejects.
                index = std::stoi(it.key(), &used);
                if (used != it.key().size()) index = -1;
            } catch (const std::exception&) {
                index = -1;
            }
            if (index < 0 || index >= Layers::kCount)
                s.Fail(path, "layer index must be 0 to " + std::to_string(Layers::kCount - 1));
            if (!it.value().is_string() || it.value().get<std::string>().empty())
                s.Fail(path, "expected layer name");
            out->layers[index] = it.value().get<std::string>();
        }
    }
    if (doc.contains("layerCollisions")) out->layerCollisions = doc["layerCollisions"];
    // The objects' layer names may be the ones this document defines.
    out->DefineLayers();
    if (doc.contains("objects")) {
        const auto& objects = doc["objects"];
        if (!objects.is_array()) s.Fail("/objects", "expected array of objects");
        // Each entry becomes a template of its own, so its references can't reach objects of
        // another entry. The address is empty, so an unnamed root falls back to "GameObject".
        for (std::size_t i = 0; i < objects.size(); ++i)
            out->objects.push_back(Template::FromJson(objects[i], s.file, {}, &s.store,
                                                      JsonPathJoin("/objects", i)));
    }
    return out;
}

void BuildSceneFromDocument(AssetStore& store, const std::string& name, Scene&) {
    auto doc = store.Load<SceneDocument>("scenes/" + name);
    // Another document loaded since this one may have given the same indices other names.
    doc->DefineLayers();
    store.SceneDocumentLoading.Invoke(*doc);
    for (auto& t : doc->objects) BuildInstance(*t, nullptr);
}

}  // namespace engine
