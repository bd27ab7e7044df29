/*
 * Collects helpers for the interface: fades, child lookups, list conversions, easing curves,
 * number texts, the medal display and a skippable wait. They share no changing state and can be
 * called in any order. Fade is the largest: it turns a preset name into a colour tween on a new
 * overlay, and the message sent at the tween's end drives what happens next. The lookups differ in
 * depth and order, so one cannot replace another where names repeat.
 */
#include "interface/GenericFunctionsScript.h"

#include <cmath>
#include <map>

#include "framework/Debug.h"
#include "interface/HoldFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"

namespace tabbyvale {
namespace {

using tv::Color;

// Both ends of a preset share the same red, green and blue, so only the alpha moves. Going from
// clear white to opaque black would pass through grey.
const Color kOpaqueBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kClearBlack(0.0f, 0.0f, 0.0f, 0.0f);
const Color kOpaqueWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kClearWhite(1.0f, 1.0f, 1.0f, 0.0f);

// Who gets the message at the end of the fade: the overlay itself, or the object found by the name
// Interface or Loader.
enum class Receiver { Copy, Interface, Loader };

struct FadePreset {
    Color from;
    Color to;
    float duration;
    tv::TweenCurve curve;
    const char* holdType;  // null: no hold
    float holdTime;
    const char* message;
    Receiver receiver;
};

const std::map<std::string, FadePreset>& Presets() {
    using C = tv::TweenCurve;
    // Built once, on the first call, and kept until the program ends, so Fade can hold a reference
    // to an entry.
    static const std::map<std::string, FadePreset> presets{
        {"FromWhiteToMenu",
         {kOpaqueWhite, kClearWhite, 1.5f, C::EaseIn, "In", 1.0f, "DestroyMe", Receiver::Copy}},
        {"FromBlackToMenu",
         {kOpaqueBlack, kClearBlack, 1.5f, C::EaseIn, "In", 1.0f, "DestroyMe", Receiver::Copy}},
        {"FromWhiteToZero",
         {kOpaqueWhite, kClearWhite, 0.3f, C::EaseIn, nullptr, 0.0f, "DestroyMe", Receiver::Copy}},
        {"FromBlackToZero",
         {kOpaqueBlack, kClearBlack, 0.3f, C::EaseIn, nullptr, 0.0f, "DestroyMe", Receiver::Copy}},
        {"FromWhiteToZeroUnpause",
         {kOpaqueWhite, kClearWhite, 0.1f, C::EaseIn, nullptr, 0.0f, "DestroyMe", Receiver::Copy}},
        {"FromWhiteToZeroInterface",
         {kOpaqueWhite, kClearWhite, 0.3f, C::EaseIn, "In", 0.0f, "DestroyMe", Receiver::Copy}},
        {"FromBlackToZeroIntoGame",
         {kOpaqueBlack, kClearBlack, 2.0f, C::EaseIn, "In", 2.0f, "DestroyMe",
          Receiver::Interface}},
        {"FromZeroToWhite",
         {kClearWhite, kOpaqueWhite, 0.3f, C::EaseIn, nullptr, 0.0f, "DestroyMe", Receiver::Copy}},
        {"FromZeroToWhiteRetry",
         {kClearWhite, kOpaqueWhite, 0.3f, C::EaseIn, nullptr, 0.0f, "RetryGame",
          Receiver::Interface}},
        {"FromZeroToMenu",
         {kClearWhite, kOpaqueWhite, 0.3f, C::EaseIn, nullptr, 0.0f, "BackToMenu",
          Receiver::Interface}},
        {"FromZeroToWhiteLoader",
         {kClearWhite, kOpaqueWhite, 0.5f, C::EaseIn, nullptr, 0.0f, "LoaderToMenu",
          Receiver::Loader}},
        {"FromZeroToWhiteNext",
         {kClearWhite, kOpaqueWhite, 0.6f, C::EaseIn, "Out", 0.3f, "NextChallenge",
          Receiver::Interface}},
        {"UnpausingFade",
         {kClearWhite, kOpaqueWhite, 0.1f, C::EaseOut, nullptr, 0.0f, "UnpauseFade",
          Receiver::Interface}},
        {"FromZeroToBlackRetryGame",
         {kClearBlack, kOpaqueBlack, 0.3f, C::EaseIn, "Out", 1.0f, "RetryGame",
          Receiver::Interface}},
        {"FromZeroToBlackQuitGame",
         {kClearBlack, kOpaqueBlack, 0.3f, C::EaseIn, "Out", 1.0f, "QuitGame",
          Receiver::Interface}},
        {"FromZeroToBlackNextLevel",
         {kClearBlack, kOpaqueBlack, 0.3f, C::EaseIn, "Out", 1.0f, "NextLevel",
          Receiver::Interface}},
        {"FromZeroToBlackStartGame",
         {kClearBlack, kOpaqueBlack, 0.5f, C::EaseIn, "Out", 1.0f, "StartGame",
          Receiver::Interface}},
        {"FromZeroToBlackLoadTrack",
         {kClearBlack, kOpaqueBlack, 0.5f, C::EaseIn, "Out", 1.0f, "LoadTrack",
          Receiver::Interface}},
        {"FromZeroToBlackStartMission",
         {kClearBlack, kOpaqueBlack, 0.5f, C::EaseIn, "Out", 1.0f, "StartMission",
          Receiver::Interface}},
        {"FromZeroToBlackStartGenerator",
         {kClearBlack, kOpaqueBlack, 0.5f, C::EaseIn, "Out", 1.0f, "StartGenerator",
          Receiver::Interface}},
    };
    return presets;
}

// Used for a name that is not in the table: black to clear with a duration of 0 and no hold. It
// copies the colours above, so it must stay below them, as file-level constants are set up in
// order.
const FadePreset kOtherPreset{kOpaqueBlack, kClearBlack, 0.0f,        tv::TweenCurve::EaseOut,
                              nullptr,      0.0f,        "DestroyMe", Receiver::Copy};

// Searches from the last child to the first and looks below each child before testing the child
// itself. With equal names the deeper one in the later branch wins. The parent's own name is not
// tested.
tv::GameObject* FindChildOf(tv::Transform* parent, const std::string& aName) {
    const auto& children = parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (tv::GameObject* below = FindChildOf(*it, aName)) return below;
        if ((*it)->gameObject()->name() == aName) return (*it)->gameObject();
    }
    return nullptr;
}

// Looks one level down only; among children of the same name the last one wins.
tv::Transform* DirectChild(tv::Transform* parent, const std::string& aName) {
    const auto& children = parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->gameObject()->name() == aName) return *it;
    }
    return nullptr;
}

}  // namespace

void GenericFunctionsScript::Fade(const std::string& fadePreset) {
    // The panel first: without one, no overlay is made at all.
    tv::GameObject* interfaceObject = tv::GameObject::Find("Interface");
    tv::Transform* camera =
        interfaceObject ? interfaceObject->transform()->Find("Camera") : nullptr;
    tv::Transform* panel = camera ? camera->Find("FadePanel") : nullptr;
    if (!panel) {
        Debug::Log("Fade: Cannot parent fade!");
        return;
    }
    panel->gameObject()->SetActive(true);

    const tv::GameObject* original = tv::Resources::Load<tv::GameObject>("Prefabs/Fade");
    if (!original) {
        Debug::LogError("Fade: Cannot load Prefabs/Fade!");
        return;
    }
    tv::GameObject* copy = tv::Object::Instantiate(original);
    copy->transform()->SetParent(panel, false);
    copy->transform()->SetLocalPosition(tv::Vector3(0.0f, 0.0f, -250.0f));
    if (auto* widget = copy->GetComponent<tv::UIWidget>()) widget->depth = 0;
    copy->SetLayer(panel->gameObject()->layer());

    const auto found = Presets().find(fadePreset);
    // An unknown preset name is not an error; it falls back to the default fade.
    const FadePreset& preset = found != Presets().end() ? found->second : kOtherPreset;
    tv::TweenColor* tween = copy->GetComponent<tv::TweenColor>();
    if (!tween) {
        Debug::LogError("Fade: Prefabs/Fade has no colour tween!");
        // Without a tween nothing would send the end message, so the overlay would stay on the
        // screen. It is removed at once.
        tv::Object::Destroy(copy);
        return;
    }
    tween->from = preset.from;
    tween->to = preset.to;
    tween->duration = preset.duration;
    tween->curve = preset.curve;
    tween->style = tv::TweenStyle::Once;
    // The receiver must have a method with the preset's message name. With Receiver::Copy the
    // overlay gets the message itself, which is how "DestroyMe" clears it away.
    switch (preset.receiver) {
        case Receiver::Copy:
            tween->eventReceiver = copy;
            break;
        case Receiver::Interface:
            tween->eventReceiver = tv::GameObject::Find("Interface");
            break;
        case Receiver::Loader:
            tween->eventReceiver = tv::GameObject::Find("Loader");
            break;
    }
    tween->callWhenFinished = preset.message;
    // Shows the first colour from the first frame on.
    tween->ResetToBeginning();
    tween->SetEnabled(true);

    // The type decides, not the time: "FromWhiteToZeroInterface" has a hold time of 0 and still
    // gets a HoldFade.
    if (preset.holdType) {
        auto* hold = copy->AddComponent<HoldFade>();
        hold->type = preset.holdType;
        hold->time = preset.holdTime;
    }
}

tv::GameObject* GenericFunctionsScript::FindChild(tv::GameObject* aGameObject,
                                                  const std::string& aName) {
    return aGameObject ? FindChildOf(aGameObject->transform(), aName) : nullptr;
}

tv::GameObject* GenericFunctionsScript::FindChildAbsolute(
    tv::GameObject* aGameObject, const std::vector<std::string>& aNameList) {
    // An empty path means the object itself, which may be null.
    if (aNameList.empty()) return aGameObject;
    return FindChildAbsolute(aGameObject, aNameList, 0);
}

tv::GameObject* GenericFunctionsScript::FindChildAbsolute(tv::GameObject* aGameObject,
                                                          const std::vector<std::string>& aNameList,
                                                          int aIndex) {
    if (!aGameObject) return nullptr;
    tv::Transform* current = aGameObject->transform();
    // Each name must be a direct child of the one before. With {"Camera", "FadePanel"}, index 0
    // walks both steps and index 1 looks for "FadePanel" right under the object. A negative index
    // counts as 0, and one past the end returns the object itself.
    for (size_t i = aIndex < 0 ? 0 : static_cast<size_t>(aIndex); i < aNameList.size(); ++i) {
        current = DirectChild(current, aNameList[i]);
        if (!current) return nullptr;
    }
    return current->gameObject();
}

// Unlike FindChild, this tests the start object too, and it goes parent before children and first
// child before last, so the two can return different objects for a repeated name.
tv::Transform* GenericFunctionsScript::Search(tv::Transform* target, const std::string& name) {
    if (!target) return nullptr;
    if (target->gameObject()->name() == name) return target;
    for (tv::Transform* child : target->children()) {
        if (tv::Transform* found = Search(child, name)) return found;
    }
    return nullptr;
}

// Finds active objects only, in the reverse of the world's order. No match gives nullopt and not
// an empty list, so test the result before reading it.
std::optional<std::vector<tv::GameObject*>> GenericFunctionsScript::FindGameObjectsWithLayer(
    int aLayer) {
    std::vector<tv::GameObject*> found;
    const std::vector<tv::GameObject*> all = tv::World::Get().objects();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->activeInHierarchy() && (*it)->layer() == aLayer) found.push_back(*it);
    }
    if (found.empty()) return std::nullopt;
    return found;
}

// The list must not be null and needs at least three entries; further ones are ignored.
tv::Vector3 GenericFunctionsScript::VectorFromList(const DicList& aList) {
    return {aList->at(0)->f(), aList->at(1)->f(), aList->at(2)->f()};
}

tv::Vector2 GenericFunctionsScript::Vector2FromList(const DicList& aList) {
    return {aList->at(0)->f(), aList->at(1)->f()};
}

tv::Color GenericFunctionsScript::ColorFromList(const DicList& aList) {
    // The first entry's type decides for all channels, so a list must not mix types. Values that
    // are not floats are read as integers and scaled by COLORINTTOFLOAT. A list of three gets an
    // alpha of 1.
    const bool floats = aList->at(0)->type == DicEntry::EntryType::FLOAT;
    const auto channel = [&](size_t i) {
        const DicEntry& e = *aList->at(i);
        return floats ? e.f() : static_cast<float>(e.i()) * COLORINTTOFLOAT;
    };
    const float alpha = aList->size() > 3 ? channel(3) : 1.0f;
    return {channel(0), channel(1), channel(2), alpha};
}

DicList GenericFunctionsScript::CopyList(const DicList& aList) {
    DicList copy = DicEntry::NewList();
    // Each entry becomes a new DicEntry; copying only the pointers would make a number set through
    // the copy show up in the source list.
    for (const DicEntryPtr& entry : *aList) copy->push_back(std::make_shared<DicEntry>(*entry));
    return copy;
}

// Runs from 0 to 1 with a flat start and end: 0.25 gives 0.1875 - 0.03125 = 0.15625, and 0.5 gives
// 0.5. The input is not clamped, so x = 2 gives -4.
float GenericFunctionsScript::StandardSCurve(float x) {
    return 3.0f * x * x - 2.0f * x * x * x;
}

float GenericFunctionsScript::StandardSCurveInverseY(float x) {
    return 1.0f - StandardSCurve(x);
}

float GenericFunctionsScript::StandardParabole(float x) {
    return x * x;
}

// Rises fast and slows towards 1: 0.5 gives 1 - 0.25 = 0.75, where StandardParabole gives 0.25.
float GenericFunctionsScript::StandardParaboleInverseY(float x) {
    return 1.0f - (x - 1.0f) * (x - 1.0f);
}

std::string GenericFunctionsScript::ConvertTimeToStringMSS(float aTime) {
    const float whole = std::floor(aTime);
    const int s = static_cast<int>(whole);
    // From 600 seconds on the text stays at "9:59", without hundredths, so the minutes keep to one
    // digit. Below that, 83.25 gives 83 whole seconds and 25 hundredths, shown as "1:23.25". The
    // time is expected to be zero or more.
    if (s >= 600) return "9:59";
    const int hundredths = static_cast<int>(std::floor((aTime - whole) * 100.0f));
    const auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(s / 60) + ":" + twoDigits(s % 60) + "." + twoDigits(hundredths);
}

std::string GenericFunctionsScript::AddSeparatorInInt(int tInt, const std::string& aSeperator) {
    std::string text = std::to_string(tInt);
    // Working from the right keeps the positions still to come valid. For 1234567 and a comma, i =
    // 4 gives "1234,567" and i = 1 gives "1,234,567". Stopping at 0 keeps "123" from starting with
    // a separator.
    for (int i = static_cast<int>(text.size()) - 3; i > 0; i -= 3) {
        text.insert(static_cast<size_t>(i), aSeperator);
    }
    return text;
}

// The parent is found before the prefab is loaded, so without an Anchor or a Menu no copy is made.
// The number only selects the text keys: 3 uses "Medal3HeaderText" and "Medal3DescriptionText".
void GenericFunctionsScript::Medal(int aMedalNumber) {
    const std::string number = std::to_string(aMedalNumber);
    Debug::Log("YAY MEDAL! Medal " + number);
    tv::GameObject* parent = tv::GameObject::Find("Anchor");
    if (!parent) parent = tv::GameObject::Find("Menu");
    if (!parent) {
        Debug::LogWarning("Medal: no Anchor or Menu to show the medal in!");
        return;
    }
    const tv::GameObject* original = tv::Resources::Load<tv::GameObject>("Prefabs/Medal");
    if (!original) {
        Debug::LogError("Medal: Cannot load Prefabs/Medal!");
        return;
    }
    tv::GameObject* copy = tv::Object::Instantiate(original);
    copy->SetLayer(parent->layer());
    copy->transform()->SetParent(parent->transform(), false);
    // A child or label missing from the prefab is skipped, and the medal still appears.
    const auto setKey = [&](const char* child, const std::string& key) {
        tv::GameObject* object = FindChild(copy, child);
        tv::UILabel* label = object ? object->GetComponent<tv::UILabel>() : nullptr;
        if (label) label->SetKey(key);
    };
    setKey("MedalHeader", "Medal" + number + "HeaderText");
    setKey("MedalDescription", "Medal" + number + "DescriptionText");
}

tv::Coroutine GenericFunctionsScript::WaitForSecondsSkippable(float aDelaySeconds) {
    const float end = tv::Time::time() + aDelaySeconds;
    // Tested before the first wait, so a delay of 0 or less ends at once. After that it is tested
    // once per frame, and letting go of Space ends the wait early.
    while (tv::Time::time() < end && !tv::Input::GetKeyUp(tv::KeyCode::Space)) {
        co_await tv::NextFrame{};
    }
}
}  // namespace tabbyvale
