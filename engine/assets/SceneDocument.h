#pragma once
// Scene documents: a scene described in the template format, loaded by name from
// "<content>/scenes/<Name>.json" through the scene manager's resolver:
//   { "name": "InGame",
//     "layers": { "8": "Part", "9": "Answer" },      layer index -> name, defined at load
//     "layerCollisions": ...,                        passed through untouched to the physics
//                                                    module (AssetStore::SceneDocumentLoading)
//     "objects": [ ...template object nodes, nested templates too... ] }
// Every key is optional. The objects become the scene's roots, in order; the scene manager runs
// their creation and enable hooks after the whole scene is built.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AssetStore;
class Scene;
class Template;
struct AssetSource;

struct SceneDocument {
    std::string name;
    std::string address;
    std::string file;
    std::map<int, std::string> layers;
    nlohmann::json layerCollisions;  // null when the document has none
    std::vector<std::shared_ptr<const Template>> objects;

    // Names the document's layers in engine::Layers.
    void DefineLayers() const;
};

std::shared_ptr<const SceneDocument> LoadSceneDocumentAsset(const AssetSource& source);
// The scene builder for the document of scene `name` (used by the resolver).
void BuildSceneFromDocument(AssetStore& store, const std::string& name, Scene& scene);

}  // namespace engine
