/*
 * Keeps the game's progress as one configuration text in the preferences. Save brings the globals
 * up to date from Data, has TextLoader write them and stores the result. Load goes the other way,
 * but reads into a dictionary of its own and checks version, names, kinds and finite numbers
 * before the globals change. A progress that is absent, of another version or lacking a name is
 * wiped and replaced by the current state; one that cannot be read or used is first copied to the
 * kept keys, which wiping spares.
 */
#include "framework/UserData.h"

#include <cmath>
#include <stdexcept>

#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/TextFormatError.h"
#include "framework/TextLoader.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace tabbyvale {
void UserData::Save() {
    // Must come first: the writer reads the globals, so changes in Data would otherwise be missing
    // from the text.
    Data::CopyFromDataToGlobals();
    std::string text;
    try {
        // The whole text is built before the preferences are touched, so a refusal leaves the
        // progress stored earlier in place.
        text = TextLoader::SaveText(Data::GetGlobals());
    } catch (const TextFormatError& error) {
        Debug::LogError(std::string("Saving: the progress was not stored: ") + error.what());
        // Without --log nobody would know that nothing is being saved any more.
        if (!pRefusalReported) {
            tv::Log::Error("progress not saved: {}", error.what());
            pRefusalReported = true;
        }
        return;
    }
    // A success arms the report again: a row of refusals is reported once, and a new one after a
    // good save gets its own report.
    pRefusalReported = false;
    tv::Prefs::SetString(kSaveKey, text);
}

void UserData::Load() {
    const std::string stored = tv::Prefs::GetString(kSaveKey, "");
    if (stored.empty()) {
        pWipeAndSave("Loading: failed.");
        return;
    }
    Debug::Log("Loaded: \n" + stored);

    // A stored text that stopped start-up would stop every later start too, so whatever is
    // wrong with it is set aside instead.
    const DicDict loaded = DicEntry::NewDict();
    std::string unreadable;
    try {
        TextLoader::LoadText(stored, loaded);
        if (!loaded->ContainsKey("VersionNumber")) {
            unreadable = "it has no VersionNumber";
        } else if (loaded->At("VersionNumber")->type != DicEntry::EntryType::STRING) {
            // The loader decides the kind by the characters. A version such as "1.2" would load as
            // a FLOAT and end here, while "1.2.3" is no number and stays a string.
            unreadable = "its VersionNumber is not a text";
        }
    } catch (const TextFormatError& error) {
        unreadable = error.what();
    }
    if (unreadable.empty()) {
        const std::string& storedVersion = loaded->At("VersionNumber")->s();
        // Another version is wiped without a kept copy; only a text that cannot be used gets one.
        if (storedVersion != Data::versionNumber) {
            pWipeAndSave("Loading: Version number did not match. Should be " + Data::versionNumber +
                         " but is " + storedVersion);
            return;
        }
        for (const std::string& name : Data::saveList) {
            if (!loaded->ContainsKey(name)) {
                pWipeAndSave("Loading: Property " + name + " not found in loaded text");
                return;
            }
            // The value now in the globals serves as the pattern for the stored one. A name
            // without a current value has no pattern and is only checked for finite numbers.
            const DicEntryPtr current = Data::GetGlobals()->TryGet(name);
            if (current) {
                unreadable = pShapeMismatch(name, *current, *loaded->At(name));
                if (!unreadable.empty()) break;
            }
            // Arithmetic keeps a NaN for good, and the writer refuses it: no save would ever
            // succeed again.
            unreadable = pNonFinite(name, *loaded->At(name));
            if (!unreadable.empty()) break;
        }
    }
    if (!unreadable.empty()) {
        Debug::LogError("Loading: the stored progress cannot be used (" + unreadable +
                        "); it is kept under " + kUnreadableKey +
                        " and the current state is stored.");
        // The order matters: the copy is made first, then the other keys are deleted, and Save
        // writes the current state under the normal key.
        pKeepUnreadable(stored);
        tv::Prefs::DeleteAllExcept(KeptUnreadableKeys());
        Save();
        return;
    }

    // Every name checked first, so a rejected progress leaves nothing of itself behind.
    for (const std::string& name : Data::saveList) {
        Data::GetGlobals()->Set(name, loaded->At(name));
    }
    // The counterpart of the copy at the start of Save; without it Data would keep its old values
    // and the next save would write them over the loaded ones.
    Data::CopyFromGlobalsToData();
}

void UserData::Reset() {
    // Spares the kept copies. Data is not changed here, so Save stores what it holds at the time
    // of the call.
    pWipe();
    Save();
}

std::vector<std::string> UserData::KeptUnreadableKeys() {
    std::vector<std::string> keys{kUnreadableKey};
    // The first key has no number. With kKeptUnreadable at 3 the names end in nothing, "1" and
    // "2", from newest to oldest.
    for (int i = 1; i < kKeptUnreadable; ++i) keys.push_back(kUnreadableKey + std::to_string(i));
    return keys;
}

void UserData::pWipeAndSave(const std::string& aMessage) {
    Debug::Log(aMessage);
    pWipe();
    Save();
}

void UserData::pWipe() {
    // The kept copies are the only trace of a progress that could not be read.
    tv::Prefs::DeleteAllExcept(KeptUnreadableKeys());
}

void UserData::pKeepUnreadable(const std::string& aText) {
    const std::vector<std::string> keys = KeptUnreadableKeys();
    // Oldest first out, so at most kKeptUnreadable copies ever stay.
    for (std::size_t i = keys.size() - 1; i > 0; --i) {
        // With three keys, the second moves to the third, then the first to the second; going
        // forwards would copy the newest over all. Empty places are skipped.
        if (tv::Prefs::HasKey(keys[i - 1])) {
            tv::Prefs::SetString(keys[i], tv::Prefs::GetString(keys[i - 1]));
        }
    }
    tv::Prefs::SetString(keys[0], aText);
}

// Gives the path of the first NaN or infinity, such as "Box.sizes[2] is NaN", or an empty string
// when there is none.
std::string UserData::pNonFinite(const std::string& aPath, const DicEntry& anEntry) {
    switch (anEntry.type) {
        case DicEntry::EntryType::FLOAT:
            if (!std::isfinite(anEntry._f)) {
                return aPath + " is " + (std::isnan(anEntry._f) ? "NaN" : "infinite");
            }
            return "";
        case DicEntry::EntryType::DICT:
            if (anEntry._d) {
                for (const auto& [key, entry] : *anEntry._d) {
                    if (!entry) continue;
                    const std::string found = pNonFinite(aPath + "." + key, *entry);
                    if (!found.empty()) return found;
                }
            }
            return "";
        case DicEntry::EntryType::LIST:
            if (anEntry._l) {
                for (std::size_t i = 0; i < anEntry._l->size(); ++i) {
                    const DicEntryPtr& entry = (*anEntry._l)[i];
                    if (!entry) continue;
                    const std::string found =
                        pNonFinite(aPath + "[" + std::to_string(i) + "]", *entry);
                    if (!found.empty()) return found;
                }
            }
            return "";
        default:
            return "";
    }
}

std::string UserData::pShapeMismatch(const std::string& aPath, const DicEntry& aDefault,
                                     const DicEntry& aStored) {
    // The kinds must be equal, with no conversion: an INT where the current value is a FLOAT is a
    // mismatch.
    if (aDefault.type != aStored.type) {
        return aPath + " is " + DicEntry::KindName(aStored.type) + " instead of " +
               DicEntry::KindName(aDefault.type);
    }
    // Only dictionaries are compared further. Of a list just the kind counts, so its length and
    // elements may differ.
    if (aDefault.type != DicEntry::EntryType::DICT || !aDefault._d || !aStored._d) {
        return "";
    }
    // Goes by the keys of the current value, so additional keys in the stored dictionary are no
    // mismatch.
    for (const auto& [key, entry] : *aDefault._d) {
        const DicEntryPtr stored = aStored._d->TryGet(key);
        if (!stored) {
            return aPath + " has no " + key;
        }
        const std::string mismatch = pShapeMismatch(aPath + "." + key, *entry, *stored);
        if (!mismatch.empty()) return mismatch;
    }
    return "";
}
}  // namespace tabbyvale
