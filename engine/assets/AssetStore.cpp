/*
 * Turns content addresses into shared constant assets. A load checks the cache, picks the loader
 * registered for the requested type, finds and reads the file, hands the text to that loader and
 * caches the result only on success. A loader receives the store itself and may load nested assets
 * through it, so a set of loads in progress stops cycles. The loader table is shared by the whole
 * process, while the cache and the in-progress set belong to one store. Scene names resolve to
 * documents through the same file lookup.
 */
#include "engine/assets/AssetStore.h"

#include <fstream>
#include <sstream>

#include "engine/assets/SceneDocument.h"
#include "engine/assets/Template.h"
#include "engine/async/Waits.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Keys of a JSON object that a strict reader does not know.
void RejectUnknownKeys(const AssetSource& s, const Json& obj, const std::string& path,
                       std::initializer_list<std::string_view> known) {
    // Fails on the first key outside the known list, so a misspelt optional key is reported
    // instead of ignored: "rects" in the fourth sprite fails at /sprites/3/rects.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (auto k : known) ok = ok || it.key() == k;
        if (!ok) s.Fail(JsonPathJoin(path, it.key()), "unknown key '" + it.key() + "'");
    }
}

std::shared_ptr<const std::string> LoadTextAsset(const AssetSource& s) {
    return std::make_shared<const std::string>(s.text);
}

std::shared_ptr<const JsonDocument> LoadJsonAsset(const AssetSource& s) {
    return std::make_shared<const JsonDocument>(JsonDocument{s.address, s.file, s.ParseJson()});
}

// { "image": "atlases/Icon.png", "sprites": [ "Name", { "name": "Other", "rect": [x, y, w, h] } ] }
// The atlas is named by its address; the image path is content-relative.
std::shared_ptr<const SpriteAtlas> LoadAtlasAsset(const AssetSource& s) {
    Json doc = s.ParseJson();
    if (!doc.is_object()) s.Fail("", "expected an object with \"sprites\"");
    RejectUnknownKeys(s, doc, "", {"image", "sprites"});
    std::string image;
    // The image is optional; without it each sprite of the atlas gets an empty image path.
    if (doc.contains("image")) {
        if (!doc["image"].is_string()) s.Fail("/image", "expected string");
        image = doc["image"].get<std::string>();
    }
    // A missing list and one of the wrong type fail alike. An empty array passes and gives an
    // atlas with no sprites.
    if (!doc.contains("sprites") || !doc["sprites"].is_array())
        s.Fail("/sprites", "expected array of sprites");
    auto atlas = std::make_shared<SpriteAtlas>(s.address);
    const Json& list = doc["sprites"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string path = JsonPathJoin("/sprites", i);
        const Json& e = list[i];
        Sprite sprite;
        sprite.imagePath = image;
        // A bare string sets only the name and leaves the sprite's rect at its default, as does an
        // object without "rect".
        if (e.is_string()) {
            sprite.name = e.get<std::string>();
        } else if (e.is_object()) {
            RejectUnknownKeys(s, e, path, {"name", "rect"});
            if (!e.contains("name") || !e["name"].is_string())
                s.Fail(JsonPathJoin(path, "name"), "expected string");
            sprite.name = e["name"].get<std::string>();
            if (e.contains("rect")) {
                const Json& r = e["rect"];
                // The size is checked before the loop indexes the array. A bad third number in the
                // first sprite is then reported at /sprites/0/rect/2.
                if (!r.is_array() || r.size() != 4)
                    s.Fail(JsonPathJoin(path, "rect"), "expected array of 4 numbers");
                for (int k = 0; k < 4; ++k) {
                    if (!r[k].is_number())
                        s.Fail(JsonPathJoin(JsonPathJoin(path, "rect"), k), "expected number");
                    sprite.rect[k] = r[k].get<float>();
                }
            }
        } else {
            s.Fail(path, "expected sprite name or object");
        }
        if (sprite.name.empty()) s.Fail(path, "empty sprite name");
        // Must run before Add: sprites are looked up by name, so a repeated name is an error of
        // the document and not a silent replacement.
        if (atlas->GetSprite(sprite.name)) s.Fail(path, "sprite '" + sprite.name + "' listed twice");
        atlas->Add(std::move(sprite));
    }
    return atlas;
}

// Reads a clip list with the same name rules as an atlas: names must be non-empty and unique. Only
// the top level rejects unknown keys; inside a clip object extra keys are its parameters.
std::shared_ptr<const ClipList> LoadClipsAsset(const AssetSource& s) {
    Json doc = s.ParseJson();
    if (!doc.is_object()) s.Fail("", "expected an object with \"clips\"");
    RejectUnknownKeys(s, doc, "", {"clips"});
    if (!doc.contains("clips") || !doc["clips"].is_array()) s.Fail("/clips", "expected array of clips");
    auto out = std::make_shared<ClipList>();
    const Json& list = doc["clips"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string path = JsonPathJoin("/clips", i);
        const Json& e = list[i];
        ClipList::Clip clip;
        if (e.is_string()) {
            clip.name = e.get<std::string>();
        } else if (e.is_object()) {
            if (!e.contains("name") || !e["name"].is_string())
                s.Fail(JsonPathJoin(path, "name"), "expected string");
            clip.name = e["name"].get<std::string>();
            // Copies the whole object, then drops the name: { "name": "StageStart", "volume": 0.8
            // } leaves params as { "volume": 0.8 }. For a bare string params stays an empty
            // object.
            clip.params = e;
            clip.params.erase("name");
        } else {
            s.Fail(path, "expected clip name or object");
        }
        if (clip.name.empty()) s.Fail(path, "empty clip name");
        if (out->Find(clip.name)) s.Fail(path, "clip '" + clip.name + "' listed twice");
        out->clips.push_back(std::move(clip));
    }
    return out;
}

}  // namespace

// Linear search in list order. The pointer refers into the clips vector, so it is valid only while
// the list lives and its vector is not changed; the loader above calls this between insertions and
// keeps no result.
const ClipList::Clip* ClipList::Find(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// ---- loaders -------------------------------------------------------------------------------

// The built-in types are registered when the table is first used, so that another module's
// static registration never runs before them.
std::map<std::type_index, AssetStore::LoaderEntry>& AssetStore::Loaders() {
    // A function-local static is built on first call, so registrations made during static
    // initialisation in other source files find a ready table.
    static std::map<std::type_index, LoaderEntry> table;
    return table;
}

void AssetStore::RegisterAny(std::type_index type, std::string typeName,
                             std::vector<std::string> suffixes, AnyLoader load) {
    // Without this call a module could claim a built-in type first, and the later emplace of the
    // built-in would be dropped silently. With it, such a clash reaches the duplicate check and
    // throws.
    FindLoader(type);  // built-ins first
    auto& t = Loaders();
    if (t.count(type)) throw std::logic_error("asset type registered twice: " + typeName);
    t.emplace(type, LoaderEntry{std::move(typeName), std::move(suffixes), std::move(load)});
}

const AssetStore::LoaderEntry* AssetStore::FindLoader(std::type_index type) {
    // The lambda runs once, on the first lookup. It fills the table directly, because going
    // through RegisterAny would call FindLoader again while this static is still being
    // initialised.
    static bool builtIns = [] {
        auto& t = Loaders();
        auto add = [&](std::type_index ti, std::string name, std::vector<std::string> sfx,
                       AnyLoader fn) { t.emplace(ti, LoaderEntry{std::move(name), std::move(sfx), std::move(fn)}); };
        // Suffix order decides which file wins: the text address "notes" tries notes, then
        // notes.json, then notes.txt.
        add(typeid(std::string), "text", {".json", ".txt"},
            [](const AssetSource& s) -> std::shared_ptr<const void> { return LoadTextAsset(s); });
        add(typeid(JsonDocument), "JSON document", {".json"},
            [](const AssetSource& s) -> std::shared_ptr<const void> { return LoadJsonAsset(s); });
        add(typeid(SpriteAtlas), "sprite atlas", {".json"},
            [](const AssetSource& s) -> std::shared_ptr<const void> { return LoadAtlasAsset(s); });
        add(typeid(ClipList), "clip list", {".json"},
            [](const AssetSource& s) -> std::shared_ptr<const void> { return LoadClipsAsset(s); });
        add(typeid(Template), "template", {".json"},
            [](const AssetSource& s) -> std::shared_ptr<const void> { return LoadTemplateAsset(s); });
        add(typeid(SceneDocument), "scene", {".json"},
            [](const AssetSource& s) -> std::shared_ptr<const void> { return LoadSceneDocumentAsset(s); });
        return true;
    }();
    (void)builtIns;
    auto& t = Loaders();
    auto it = t.find(type);
    // Map nodes do not move on insertion, so the entry pointer stays valid when more types are
    // registered, even during a load that holds it.
    return it == t.end() ? nullptr : &it->second;
}

// ---- the store -----------------------------------------------------------------------------

AssetStore::AssetStore() {
    // InstallSceneResolver needs a current engine. A store made without one skips the step and
    // leaves scene names unresolved until it is called.
    if (Engine::TryCurrent()) InstallSceneResolver();
}

AssetStore::~AssetStore() = default;

AssetStore& AssetStore::Get() { return Engine::Current().Module<AssetStore>(); }

std::filesystem::path AssetStore::ContentPath() const {
    return Engine::Current().GetPlatform().ContentPath();
}

std::optional<std::filesystem::path> AssetStore::Locate(
    std::string_view address, const std::vector<std::string>& suffixes) const {
    // Joining a path with an absolute one discards the left side, so an address with a leading
    // slash would drop the content folder. Such addresses, and empty ones, name no file.
    if (address.empty() || address.front() == '/') return std::nullopt;
    std::filesystem::path base = ContentPath();
    std::error_code ec;
    auto tryOne = [&](const std::string& rel) -> std::optional<std::filesystem::path> {
        auto p = base / rel;
        // The error_code overload makes a missing or unreadable path answer false instead of
        // throwing, so the search moves on to the next suffix.
        if (std::filesystem::is_regular_file(p, ec)) return p;
        return std::nullopt;
    };
    if (auto p = tryOne(std::string(address))) return p;
    for (auto& s : suffixes)
        if (auto p = tryOne(std::string(address) + s)) return p;
    return std::nullopt;
}

namespace {
std::string ReadFile(const std::filesystem::path& path, const std::string& file) {
    // Binary mode keeps the bytes as they are, with no line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(file, "", "cannot open file");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw AssetError(file, "", "cannot read file");
    return ss.str();
}

// The file's name under the content folder, for messages. Lexical: the path was made as the
// folder joined with an address, and resolving links would read every folder on the way.
std::string RelativeName(const std::filesystem::path& path, const std::filesystem::path& base) {
    auto rel = path.lexically_normal().lexically_relative(base.lexically_normal());
    // With base /c, the path /c/UI/Tile.json becomes UI/Tile.json. If the result is empty or
    // climbs out of the base, the full path is used so the message still names a file.
    return (rel.empty() || *rel.begin() == "..") ? path.string() : rel.generic_string();
}
}  // namespace

std::optional<std::string> AssetStore::LoadText(std::string_view address) const {
    auto path = Locate(address, {".json", ".txt"});
    if (!path) return std::nullopt;
    return ReadFile(*path, RelativeName(*path, ContentPath()));
}

std::shared_ptr<const void> AssetStore::FindAny(std::type_index type, std::string_view address) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = cache_.find(address);
    if (it == cache_.end()) return nullptr;
    auto jt = it->second.find(type);
    return jt == it->second.end() ? nullptr : jt->second;
}

std::shared_ptr<const void> AssetStore::LoadAny(std::type_index type, std::string_view address) {
    // A cache hit returns before the loader and the file are looked up, so a cached asset survives
    // changes to its file until it is released.
    if (auto cached = FindAny(type, address)) return cached;
    const LoaderEntry* loader = FindLoader(type);
    if (!loader)
        throw AssetError(std::string(address), "",
                         std::string("no loader for asset type ") + type.name());
    auto path = Locate(address, loader->suffixes);
    if (!path) {
        std::string tried;
        auto quote = [&](std::string_view suffix) {
            if (!tried.empty()) tried += ", ";
            tried.append("'").append(address).append(suffix).append("'");
        };
        // The list mirrors the order Locate tried: for "UI/Tile" with one suffix it reads
        // 'UI/Tile', 'UI/Tile.json'.
        quote("");
        for (auto& s : loader->suffixes) quote(s);
        throw AssetError(std::string(address), "",
                         "no " + loader->typeName + " at this address (looked for " + tried +
                             " under " + ContentPath().string() + ")");
    }
    std::string file = RelativeName(*path, ContentPath());
    auto key = std::make_pair(std::string(address), type);
    // The key is still present only if this load is running further up the call stack, so finding
    // it means a cycle. Without the check, nested loads would recurse until the stack ran out.
    if (loading_.count(key))
        throw AssetError(file, "", loader->typeName + " refers to itself through its nested assets");
    loading_.insert(key);
    std::shared_ptr<const void> asset;
    // The key must be removed on both ways out, or every later attempt would be reported as a
    // cycle. Reading the file inside the try covers read failures too.
    try {
        AssetSource source{std::string(address), *path, file, ReadFile(*path, file), *this};
        asset = loader->load(source);
    } catch (...) {
        loading_.erase(key);
        RethrowAsAssetError(file, "");
    }
    loading_.erase(key);
    // A null result is an error here, because FindAny uses null to mean not cached.
    if (!asset) throw AssetError(file, "", "the " + loader->typeName + " loader gave nothing");
    // Stored under the address as written, so "UI/Tile" and "UI/Tile.json" are separate entries,
    // each loaded and released on its own.
    cache_[std::string(address)][type] = asset;
    return asset;
}

// Defined here because typeid needs the complete Template type, which the header only declares.
Task<std::shared_ptr<const Template>> AssetStore::LoadTemplateAsync(std::string address) {
    return LoadAsync<Template>(std::move(address));
}

void AssetStore::Release(std::string_view address) {
    auto it = cache_.find(address);
    if (it != cache_.end()) cache_.erase(it);
}

// Leaves loading_ alone, so loads still in progress keep their cycle check.
void AssetStore::Clear() { cache_.clear(); }

void AssetStore::InstallSceneResolver() {
    Engine& engine = Engine::Current();
    // Both lambdas capture this, so the store must outlive their use by the scene manager. An
    // empty builder means no document has that name. The document itself is built only when the
    // returned builder runs.
    engine.Scenes().SetResolver([this](const std::string& name) -> SceneManager::Builder {
        if (!Locate("scenes/" + name, {".json"})) return {};
        return [this, name](Scene& scene) { BuildSceneFromDocument(*this, name, scene); };
    });
}

}  // namespace engine
