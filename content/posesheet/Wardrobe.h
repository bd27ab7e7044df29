#pragma once
// Puts clothes on a copy of the cat model the way the dressing room does: a copy of the item's
// template placed like the anchor and parented to it; a t-shirt also becomes the "_Texture2" of
// the cat's mesh.

#include <string>

namespace tv {
class GameObject;
}

class Wardrobe {
public:
    explicit Wardrobe(tv::GameObject* cat) : cat_(cat) {}

    // "Hat3", "Collar5", "Tshirt2", "Shoe1". False (and a message on stderr) when the template,
    // the anchor or the texture is missing.
    bool Wear(const std::string& item);

private:
    tv::GameObject* cat_;
};
