#pragma once
// The asset store: loads the game's content by address from the content folder
// (Platform::ContentPath()), caches what it loaded, and hands it out as shared constant assets.
//
// Address to file: an address names a file under the content folder, with or without its
// extension. The store tries, in order, <content>/<address>, then <content>/<address><suffix>
// for each suffix of the asset type (".json" for every JSON type; ".json" then ".txt" for
// text). Only regular files count, so the atlas "UI" finds UI.json although UI/ is a folder.
// "json/StageInfo.json", "Prefabs/Stage_1" and "UI/UI_Lobby_Window" all work.
//
// Loads are asynchronous and take at least one frame: LoadAsync<T> resumes in the next frame
// update, reads and parses the file there, and finishes with the asset or fails with an
// AssetError (unknown address, unreadable file, malformed document; with the file and, for
// JSON, the JSON path). A loaded asset stays cached per address and type until Release.
//
// Types the store knows: std::string (text), JsonDocument, SpriteAtlas, ClipList (sound and
// haptic clip lists), Template, SceneDocument. Other modules register their own asset types
// with RegisterType (the animator registers its controller type this way; until it does, an
// animator controller loads as a JsonDocument).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

class AssetStore;
class Template;
struct SceneDocument;

// A parsed JSON document (tables, animator controllers, settings).
struct JsonDocument {
    std::string address;
    std::string file;  // content-relative file name, for messages
    nlohmann::json root;
};

// A list of named clips with their parameters (sounds, haptic patterns):
//   { "clips": [ "Click", { "name": "StageStart", "file": "sfx/start.wav", "volume": 0.8 } ] }
// A bare string is a clip with no parameters. Names are unique within a list.
struct ClipList {
    struct Clip {
        std::string name;
        nlohmann::json params = nlohmann::json::object();  // every key but "name"
    };
    std::vector<Clip> clips;
    // None when the list has no clip of that name.
    const Clip* Find(std::string_view name) const;
};

// What a loader receives: the address, the file found for it and its text.
struct AssetSource {
    std::string address;
    std::filesystem::path path;  // absolute file path
    std::string file;            // content-relative file name ("UI/UI_Lobby_Window.json")
    std::string text;
    AssetStore& store;

    // The text as JSON; a syntax error raises an AssetError with the path and position.
    nlohmann::json ParseJson() const { return ParseJsonDocument(text, file); }
    [[noreturn]] void Fail(const std::string& jsonPath, const std::string& message) const {
        throw AssetError(file, jsonPath, message);
    }
};

class AssetStore : public EngineModule {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<const T>(const AssetSource&)>;

    // Made on first use; installs the scene-document resolver on the engine's scene manager.
    // Hosts create the store at start-up (AssetStore::Get()) so that the first scene can be a
    // document.
    AssetStore();
    ~AssetStore() override;

    // The current engine's store.
    static AssetStore& Get();

    // Registers how to load assets of type T (`typeName` shows in messages). `suffixes` are
    // tried after the bare address. Registering a type twice is an error.
    template <class T>
    static void RegisterType(std::string typeName, Loader<T> loader,
                             std::vector<std::string> suffixes = {".json"}) {
        RegisterAny(std::type_index(typeid(T)), std::move(typeName), std::move(suffixes),
                    [loader = std::move(loader)](const AssetSource& s) -> std::shared_ptr<const void> {
                        return loader(s);
                    });
    }
    template <class T>
    static bool IsTypeRegistered() {
        return FindLoader(std::type_index(typeid(T))) != nullptr;
    }

    // Loads asynchronously (at least one frame); fails with AssetError.
    template <class T>
    Task<std::shared_ptr<const T>> LoadAsync(std::string address) {
        // A load always takes a frame, cached or not, so callers see one order of events.
        co_await NextFrame();
        co_return Load<T>(address);
    }
    // Loads now, or returns the cached asset (nested templates, start-up resources, tools).
    template <class T>
    std::shared_ptr<const T> Load(std::string_view address) {
        return std::static_pointer_cast<const T>(LoadAny(std::type_index(typeid(T)), address));
    }
    // The cached asset, or none when it is not loaded.
    template <class T>
    std::shared_ptr<const T> Find(std::string_view address) const {
        return std::static_pointer_cast<const T>(FindAny(std::type_index(typeid(T)), address));
    }

    // Per-type shorthands.
    Task<std::shared_ptr<const std::string>> LoadTextAsync(std::string address) {
        return LoadAsync<std::string>(std::move(address));
    }
    Task<std::shared_ptr<const JsonDocument>> LoadJsonAsync(std::string address) {
        return LoadAsync<JsonDocument>(std::move(address));
    }
    Task<std::shared_ptr<const Template>> LoadTemplateAsync(std::string address);

    // Reads a small text resource at once, uncached (the build-information document read at
    // start-up): none when no file has that address; an AssetError when it cannot be read.
    std::optional<std::string> LoadText(std::string_view address) const;

    // The file an address names for these suffixes, or none.
    std::optional<std::filesystem::path> Locate(std::string_view address,
                                                const std::vector<std::string>& suffixes) const;
    std::filesystem::path ContentPath() const;

    // Drops every cached asset of the address (of any type); assets already handed out live on
    // with their holders. The next load reads the file again.
    void Release(std::string_view address);
    void Clear();
    std::size_t CachedCount() const { return cache_.size(); }

    // Scene documents: "<content>/scenes/<Name>.json" becomes the scene <Name>.
    void InstallSceneResolver();
    // Raised while a scene document builds its scene, after its layers are defined and before
    // its objects are built: the physics module takes the layer collision settings from here.
    Event<const SceneDocument&> SceneDocumentLoading;

private:
    using AnyLoader = std::function<std::shared_ptr<const void>(const AssetSource&)>;
    struct LoaderEntry {
        std::string typeName;
        std::vector<std::string> suffixes;
        AnyLoader load;
    };
    static void RegisterAny(std::type_index type, std::string typeName,
                            std::vector<std::string> suffixes, AnyLoader load);
    static const LoaderEntry* FindLoader(std::type_index type);
    static std::map<std::type_index, LoaderEntry>& Loaders();

    std::shared_ptr<const void> LoadAny(std::type_index type, std::string_view address);
    std::shared_ptr<const void> FindAny(std::type_index type, std::string_view address) const;

    // Keyed by address, then by type.
    std::map<std::string, std::map<std::type_index, std::shared_ptr<const void>>, std::less<>> cache_;
    std::set<std::pair<std::string, std::type_index>> loading_;  // in progress: cycles
};

}  // namespace engine
