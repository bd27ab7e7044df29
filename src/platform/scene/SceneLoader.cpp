/*
 * Builds live objects from scene and template JSON, or throws a SceneError that names the file,
 * object and field. The text is parsed first, while ParsePosition follows along for error
 * messages. A Builder then works in two passes: BuildObject creates objects and components through
 * the whole tree and queues their field descriptions, and SetFields reads those once everything
 * exists, so references may point forwards. If either pass throws, the objects created so far are
 * destroyed and the error goes on to the caller.
 */
#include "platform/scene/SceneLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Cloning.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/TemplateLibrary.h"

namespace tv {

namespace {

using nlohmann::json;

// Holds the one asset loader for all files. It is empty until SetAssetLoader is called, and
// LoadAsset then reports each asset as missing.
SceneLoader::AssetLoader& CurrentAssetLoader() {
    static SceneLoader::AssetLoader loader;
    return loader;
}

// A key outside this list is an error, so a misspelt one is reported instead of being ignored.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name",      "layer",      "tag",      "active", "static",
    "transform", "components", "children", "prefab", "overrides"};
const std::set<std::string, std::less<>> kTransformKeys = {"position", "rotation", "scale"};

// One file being built: objects first, then fields (so references can point anywhere in it).
class Builder : public FieldContext {
public:
    Builder(std::string file, bool asTemplate) : file_(std::move(file)), template_(asTemplate) {}

    // Creates one object, applies its keys and, through ApplyObjectKeys, calls itself for the
    // children. An object is attached to its parent before its keys are applied, so paths in error
    // messages are complete from there on. Without a parent it becomes a root.
    GameObject* BuildObject(const json& desc, Transform* parent) {
        const std::string label = Label(desc, parent);
        if (!desc.is_object()) Fail(label, "", "an object must be a JSON object");
        for (const auto& [key, value] : desc.items()) {
            if (!kObjectKeys.contains(key)) Fail(label, key, "unknown key");
        }
        if (desc.contains("overrides") && !desc.contains("prefab")) {
            Fail(label, "overrides", "only a template instance (\"prefab\") has overrides");
        }

        GameObject* object = nullptr;
        if (desc.contains("prefab")) {
            const json& prefab = desc["prefab"];
            if (!prefab.is_string()) Fail(label, "prefab", "expected a template path string");
            GameObject* source = TemplateLibrary::Get(prefab.get<std::string>());
            if (!source) {
                Fail(label, "prefab", "no template \"" + prefab.get<std::string>() + "\"");
            }
            // The instance is a copy, so the changes below leave the library's template as it was
            // for the next use.
            object = CopyHierarchy(source, template_);
        } else {
            // Only a plain object must be named; a template instance without a name keeps the one
            // it was copied with.
            if (!desc.contains("name")) Fail(label, "name", "an object needs a name");
            object = template_ ? World::Get().CreateTemplateObject("")
                               : World::Get().CreateGameObject("");
        }
        // Recorded before anything else can fail, so that DestroyCreated also reaches an object
        // whose keys turn out to be wrong.
        created_.emplace_back(object);
        if (parent) {
            object->transform()->SetParent(parent, false);
        } else {
            roots_.push_back(object);
        }
        ApplyObjectKeys(object, desc, desc.contains("prefab"));

        if (desc.contains("overrides")) {
            const json& overrides = desc["overrides"];
            if (!overrides.is_object()) Fail(Path(object), "overrides", "expected an object");
            // The JSON library keeps keys sorted, so overrides run in order of their paths and not
            // as written in the file. "Body" comes before "Body/Arm": if the first renames the
            // object, the second no longer finds it under the old name.
            for (const auto& [path, change] : overrides.items()) {
                // Looked up after the instance's own keys were applied, so an override can also
                // reach children that were added just above.
                Transform* target = object->transform()->Find(path);
                if (!target) Fail(Path(object), "overrides", "no object \"" + path + "\"");
                if (!change.is_object()) Fail(Path(target->gameObject()), "", "expected an object");
                for (const auto& [key, value] : change.items()) {
                    if (!kObjectKeys.contains(key) || key == "prefab" || key == "overrides") {
                        Fail(Path(target->gameObject()), key, "unknown key in an override");
                    }
                }
                ApplyObjectKeys(target->gameObject(), change, true);
            }
        }
        return object;
    }

    // Second pass: every field of every component, with the whole file in place.
    void SetFields() {
        for (const auto& pending : fields_) {
            Component* component = pending.component;
            const ClassInfo& info = component->GetClass();
            for (const auto& [key, value] : pending.desc->items()) {
                // These two were dealt with in AddComponent and are not reflected fields.
                if (key == "class" || key == "enabled") continue;
                const FieldInfo* field = info.FindField(key);
                if (!field) Fail(pending.object, info.name() + "." + key, "unknown field");
                // Set before each read, because "." and "./" references are resolved from the
                // object that owns the component.
                self_ = component->gameObject();
                try {
                    field->read(*component, value, *this);
                } catch (const FieldError& e) {
                    // The reader knows only what is wrong with the value; the file, object and
                    // field are added here.
                    Fail(pending.object, info.name() + "." + key, e.what());
                } catch (const json::exception& e) {
                    Fail(pending.object, info.name() + "." + key, e.what());
                }
            }
        }
    }

    const std::vector<GameObject*>& roots() const { return roots_; }

    // Leaves nothing behind when the file turns out to be broken.
    void DestroyCreated() {
        for (const auto& object : created_) {
            // Parents stand before their children in the list, so an object may already have gone
            // with its parent. The test on the Ref skips those.
            if (object) World::Get().DestroyNow(object);
        }
    }

    [[noreturn]] void Fail(const std::string& object, const std::string& field,
                           const std::string& message) const {
        throw SceneError(file_, object, field, message);
    }

    // --- FieldContext --------------------------------------------------------------------------
    Object* ResolveReference(const std::string& path, const ClassInfo& wanted) override {
        // Returns the object itself if the field wants a GameObject, otherwise the component of
        // the wanted class on it. Failures are thrown as FieldError, which SetFields turns into a
        // full SceneError.
        GameObject* target = FindPath(path);
        if (!target) throw FieldError("path \"" + path + "\" does not resolve");
        if (&wanted == &GameObject::StaticClass()) return target;
        if (Component* component = target->GetComponent(wanted)) return component;
        throw FieldError("\"" + path + "\" has no " + wanted.name());
    }

    Object* LoadAsset(const std::string& path, std::type_index type) override {
        auto& loader = CurrentAssetLoader();
        // Calling an empty std::function would throw an exception of its own, so a loader that was
        // never set is treated like an asset not found.
        Object* asset = loader ? loader(path, type) : nullptr;
        if (!asset) throw FieldError("no asset \"" + path + "\"");
        return asset;
    }

private:
    // A component waiting for the second pass. desc points into the parsed document, which must
    // therefore stay alive and unchanged until SetFields is done. The path is kept as text for
    // error messages.
    struct PendingFields {
        Component* component;
        const json* desc;
        std::string object;
    };

    // Names an object that does not exist yet, for errors in its description: its name, else its
    // template path, else "?", behind the parent's path.
    std::string Label(const json& desc, Transform* parent) const {
        std::string name = "?";
        if (desc.is_object() && desc.contains("name") && desc["name"].is_string()) {
            name = desc["name"].get<std::string>();
        } else if (desc.is_object() && desc.contains("prefab") && desc["prefab"].is_string()) {
            name = desc["prefab"].get<std::string>();
        }
        return parent ? Path(parent->gameObject()) + "/" + name : name;
    }

    static std::string Path(const GameObject* object) { return object->path(); }

    // inTemplate: the object came from a template, so components of a class it already has are
    // changed rather than added.
    void ApplyObjectKeys(GameObject* object, const json& desc, bool inTemplate) {
        if (desc.contains("name")) {
            const json& name = desc["name"];
            if (!name.is_string() || name.get<std::string>().empty()) {
                Fail(Path(object), "name", "expected a non-empty string");
            }
            object->SetName(name.get<std::string>());
        }
        const std::string path = Path(object);
        if (desc.contains("layer")) {
            const json& layer = desc["layer"];
            int number = -1;
            if (layer.is_string()) {
                number = LayerMask::NameToLayer(layer.get<std::string>());
                // The name lookup gives a negative number for an unknown layer, which must not
                // reach SetLayer.
                if (number < 0) Fail(path, "layer", "unknown layer " + layer.dump());
            } else if (layer.is_number_integer()) {
                number = layer.get<int>();
                if (number < 0 || number > 31) Fail(path, "layer", "a layer is 0 to 31");
            } else {
                Fail(path, "layer", "expected a layer name or number");
            }
            object->SetLayer(number);
        }
        if (desc.contains("tag")) {
            const json& tag = desc["tag"];
            if (!tag.is_string()) Fail(path, "tag", "expected a string");
            if (!ProjectSettings::Get().IsTag(tag.get<std::string>())) {
                Fail(path, "tag", "undefined tag " + tag.dump());
            }
            object->SetTag(tag.get<std::string>());
        }
        if (desc.contains("active")) {
            if (!desc["active"].is_boolean()) Fail(path, "active", "expected true or false");
            object->SetActive(desc["active"].get<bool>());
        }
        if (desc.contains("static")) {
            if (!desc["static"].is_boolean()) Fail(path, "static", "expected true or false");
            object->SetStatic(desc["static"].get<bool>());
        }
        if (desc.contains("transform")) ApplyTransform(object, desc["transform"], path);
        if (desc.contains("components")) {
            const json& components = desc["components"];
            if (!components.is_array()) Fail(path, "components", "expected a list");
            for (const json& c : components) AddComponent(object, c, path, inTemplate);
        }
        if (desc.contains("children")) {
            const json& children = desc["children"];
            if (!children.is_array()) Fail(path, "children", "expected a list");
            // Children listed here are always new objects. For a template instance they join the
            // ones it brought along; changing one of those takes an entry in "overrides".
            for (const json& child : children) BuildObject(child, object->transform());
        }
    }

    void ApplyTransform(GameObject* object, const json& desc, const std::string& path) {
        if (!desc.is_object()) Fail(path, "transform", "expected an object");
        Transform* t = object->transform();
        // Only the parts given are set, so an instance that moves its template keeps the
        // template's rotation and scale.
        for (const auto& [key, value] : desc.items()) {
            if (!kTransformKeys.contains(key)) Fail(path, "transform." + key, "unknown key");
            try {
                if (key == "position") {
                    t->SetLocalPosition(detail::ReadVector<3>(value));
                } else if (key == "rotation") {
                    t->SetLocalRotation(detail::ReadRotation(value));
                } else if (value.is_number()) {
                    // A single number scales all axes alike: 2 means the same as [2, 2, 2].
                    t->SetLocalScale(Vector3(detail::ReadFloat(value)));
                } else {
                    t->SetLocalScale(detail::ReadVector<3>(value));
                }
            } catch (const FieldError& e) {
                Fail(path, "transform." + key, e.what());
            }
        }
    }

    // Finds or creates the component and sets "enabled" at once, but only queues the other fields,
    // since the objects they refer to may not have been built yet.
    void AddComponent(GameObject* object, const json& desc, const std::string& path,
                      bool changeExisting) {
        if (!desc.is_object() || !desc.contains("class") || !desc["class"].is_string()) {
            Fail(path, "components", "each component needs a \"class\" string");
        }
        const std::string className = desc["class"].get<std::string>();
        const ClassInfo* info = ClassRegistry::Find(className);
        if (!info || !info->IsA(Component::StaticClass())) {
            Fail(path, "components", "unknown component class \"" + className + "\"");
        }
        Component* component = nullptr;
        if (info == &Transform::StaticClass()) {
            Fail(path, "components", "the Transform is set with \"transform\"");
        }
        if (changeExisting) {
            component = object->GetComponent(*info);
            // GetComponent can also return a component of a derived class. That one is not the
            // class the file names, so a new component is added instead.
            if (component && &component->GetClass() != info) component = nullptr;
        }
        if (!component) {
            std::unique_ptr<Object> made = info->Create();
            if (!made) Fail(path, "components", "class \"" + className + "\" cannot be created");
            // The IsA check above makes this cast valid. Ownership passes from the created Object
            // to a Component pointer and on to the game object, which leaves component as a plain
            // pointer.
            component = object->AttachComponent(
                std::unique_ptr<Component>(static_cast<Component*>(made.release())));
            if (!component) Fail(path, "components", "\"" + className + "\" cannot be added");
        }
        if (desc.contains("enabled")) {
            if (!desc["enabled"].is_boolean()) {
                Fail(path, className + ".enabled", "expected true or false");
            }
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (!behaviour) Fail(path, className + ".enabled", "only behaviours can be disabled");
            behaviour->SetEnabled(desc["enabled"].get<bool>());
        }
        // The queue is read in order, so later entries win. An instance's own keys are queued
        // before its overrides: if both set the same field of a component, the override's value
        // stays.
        fields_.push_back({component, &desc, path});
    }

    // Understands three forms: "." is the object that owns the field, "./Arm" is looked up below
    // it, and "Room/Door" starts at a root of this file. It gives null when nothing matches.
    GameObject* FindPath(const std::string& path) const {
        if (path == ".") return self_;
        if (path.rfind("./", 0) == 0) {
            Transform* t = self_->transform()->Find(path.substr(2));
            return t ? t->gameObject() : nullptr;
        }
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* root : roots_) {
            // Several roots may share a name. With two called "Room", a "Room/Door" missing below
            // the first is still looked for below the second.
            if (root->name() != first) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) {
                return t->gameObject();
            }
        }
        // A template may refer only to its own objects. A scene may also name objects that are
        // already in the world, inactive ones included.
        if (template_) return nullptr;
        return GameObject::FindIncludingInactive("/" + path);
    }

    std::string file_;
    bool template_;
    std::vector<GameObject*> roots_;
    // Every object BuildObject made, at any depth, whereas roots_ holds only those without a
    // parent.
    std::vector<Ref<GameObject>> created_;
    std::vector<PendingFields> fields_;
    GameObject* self_ = nullptr;
};

// Where the parser is in the document, so that an error found while parsing (a number too
// big for a double) can still name the object and the field.
class ParsePosition {
public:
    // Keeps one frame for each object or array that is still open, pushed at its start and popped
    // at its end. After the text {"name":"A","transform":{"position":[0, the stack holds the
    // object A at key "transform", an object at key "position" and an array at index 0. An
    // overflowing number next is reported as object "A", field "transform.position[1]".
    bool Note(json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
                frames_.push_back({event == json::parse_event_t::array_start, -1, "", "", ""});
                break;
            case json::parse_event_t::key:
                if (!frames_.empty())
                    frames_.back().key = parsed.is_string() ? parsed.get<std::string>() : "";
                break;
            case json::parse_event_t::value:
                if (frames_.empty()) break;
                if (frames_.back().array) {
                    ++frames_.back().index;
                } else if (parsed.is_string() && frames_.back().key == "name") {
                    // Known only once the parser has passed it, so an error ahead of the "name"
                    // key is reported under the enclosing objects.
                    frames_.back().name = parsed.get<std::string>();
                } else if (parsed.is_string() && frames_.back().key == "class") {
                    frames_.back().className = parsed.get<std::string>();
                }
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
        }
        // Returning false would make the parser drop the value from the document.
        return true;
    }

    // The names of the objects around the parser, "Root/Child".
    std::string Object() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.name.empty()) continue;
            path += (path.empty() ? "" : "/") + frame.name;
        }
        return path;
    }

    // The keys below the innermost named object, "transform.position[0]" or "Camera.depth".
    std::string Field() const {
        std::size_t from = 0;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            // The last frame with a name wins, so the field path starts at the object that
            // Object() ends with.
            if (!frames_[i].name.empty()) from = i;
        }
        std::string field;
        for (std::size_t i = from; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            if (frame.array) {
                // The element being read is the one after the last complete one.
                if (frame.className.empty()) field += "[" + std::to_string(frame.index + 1) + "]";
                continue;
            }
            if (!frame.className.empty()) {
                // A component: its class stands for "components[i]".
                const auto dot = field.rfind("components[");
                if (dot != std::string::npos) field.erase(dot);
                // For a camera in the list, field is "components[1]" at this point. The erase
                // leaves it empty, the class makes it "Camera", and the key below gives
                // "Camera.depth".
                field += frame.className;
            }
            if (!frame.key.empty() && !(i == from && frame.key == "name")) {
                if (!field.empty() && field.back() != '.') field += '.';
                field += frame.key;
            }
        }
        return field;
    }

private:
    struct Frame {
        bool array;
        long index;
        std::string key;
        std::string name;
        std::string className;
    };
    std::vector<Frame> frames_;
};

// Turns the JSON library's exceptions into SceneErrors. The callback holds a reference to
// position, which is declared outside the try so that the handlers can still read it.
json Parse(const std::string& text, const std::string& fileName) {
    ParsePosition position;
    try {
        return json::parse(text, [&position](int, json::parse_event_t event, json& parsed) {
            return position.Note(event, parsed);
        });
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so it has to be caught first. Its message
        // already gives the place in the text, so no object is named.
        throw SceneError(fileName, "", "", std::string("not valid JSON: ") + e.what());
    } catch (const json::exception& e) {
        // A number that overflows a double, a bad key: named where the parser stood.
        throw SceneError(fileName, position.Object(), position.Field(), e.what());
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    // An empty file opens without trouble and gives an empty text, which Parse then rejects as
    // invalid JSON.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string(), "", "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<GameObject*> SceneLoader::LoadScene(const std::filesystem::path& file) {
    return LoadSceneText(ReadFile(file), file.string());
}

// Parses before anything is created, so a syntax error leaves the world untouched. document is
// declared ahead of the builder and outlives both passes, as the queued fields point into it. The
// construction scope covers both passes and the clean-up, and ends with the function.
std::vector<GameObject*> SceneLoader::LoadSceneText(const std::string& text,
                                                    const std::string& fileName) {
    const json document = Parse(text, fileName);
    World::ConstructionScope scope;
    Builder builder(fileName, false);
    try {
        // The checks run from left to right, and each guards the next: reading a key that a const
        // document lacks is not allowed by the JSON library.
        if (!document.is_object() || !document.contains("objects") ||
            !document["objects"].is_array()) {
            builder.Fail("", "objects", "a scene file is { \"objects\": [ ... ] }");
        }
        for (const auto& [key, value] : document.items()) {
            if (key != "objects") builder.Fail("", key, "unknown key");
        }
        for (const json& desc : document["objects"]) builder.BuildObject(desc, nullptr);
        // Only now, with the last root built, can the first object refer to the last one.
        builder.SetFields();
    } catch (...) {
        // Whatever the exception is, the half-built objects go first and the same exception then
        // continues to the caller.
        builder.DestroyCreated();
        throw;
    }
    return builder.roots();
}

GameObject* SceneLoader::LoadTemplate(const std::filesystem::path& file) {
    return LoadTemplateText(ReadFile(file), file.string());
}

// Here the document is itself the root object, with no "objects" list around it, so a template has
// one root. The rest runs as for a scene, with objects made as templates and references kept
// within the file.
GameObject* SceneLoader::LoadTemplateText(const std::string& text, const std::string& fileName) {
    const json document = Parse(text, fileName);
    World::ConstructionScope scope;
    Builder builder(fileName, true);
    try {
        GameObject* root = builder.BuildObject(document, nullptr);
        builder.SetFields();
        return root;
    } catch (...) {
        builder.DestroyCreated();
        throw;
    }
}

// Replaces the loader set before; there is one for the whole program, shared by scenes and
// templates.
void SceneLoader::SetAssetLoader(AssetLoader loader) {
    CurrentAssetLoader() = std::move(loader);
}

}  // namespace tv
