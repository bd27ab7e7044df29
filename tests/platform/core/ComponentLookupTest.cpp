// Component look-ups remember per class whether it is the asked-for type; the answers must stay
// those of a plain dynamic_cast whatever order the questions come in.
#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeMatchCache.h"

using namespace tv;

namespace {

// Not derived from the component base, so a look-up for it has to cast sideways from a component
// to its other base, and the resulting pointer may differ in address from the component's.
struct Wish {
    virtual ~Wish() = default;
};
class Toy : public Behaviour {};
class Ball : public Toy {};
class Yarn : public Toy, public Wish {};
class Bowl : public Behaviour, public Wish {};

using ComponentLookup = CoreFixture;

TEST_F(ComponentLookup, AnswersMatchDynamicCastInAnyOrder) {
    GameObject* room = GameObject::Create("Room");
    Bowl* bowl = room->AddComponent<Bowl>();
    Ball* ball = room->AddComponent<Ball>();
    Yarn* yarn = room->AddComponent<Yarn>();
    GameObject* plain = GameObject::Create("Plain");
    Toy* toy = plain->AddComponent<Toy>();

    // Asked twice each: once to fill the table, once answered from it. A Toy on its own is no
    // Ball, even after a Ball was found to be a Toy.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(plain->GetComponent<Ball>(), nullptr);
        // The Bowl was attached earlier but is no Toy, so the look-up must pass over it and stop
        // at the Ball.
        EXPECT_EQ(room->GetComponent<Toy>(), ball) << "the first one derived from it, in order";
        EXPECT_EQ(plain->GetComponent<Toy>(), toy);
        EXPECT_EQ(room->GetComponent<Yarn>(), yarn);
        EXPECT_EQ(room->GetComponent<Wish>(), bowl) << "an interface beside the component base";
        // Attachment order puts the Bowl at 0 and the Yarn at 1. Comparing with a real
        // dynamic_cast checks that the pointer was adjusted to the Wish part of the Yarn, even
        // when the answer comes from the table.
        EXPECT_EQ(dynamic_cast<Wish*>(yarn), room->GetComponents<Wish>().at(1));
        EXPECT_EQ(room->GetComponents<Toy>(), (std::vector<Toy*>{ball, yarn}));
        // The Transform comes first among the components but is no Behaviour, so this gives the
        // Bowl, while the question for Component below gives the Transform.
        EXPECT_EQ(room->GetComponent<Behaviour>(), bowl);
        EXPECT_EQ(room->GetComponent<Component>(), room->transform());
        EXPECT_EQ(room->GetComponent<Transform>(), room->transform());
        EXPECT_EQ(plain->GetComponent<Wish>(), nullptr);
    }
}

TEST_F(ComponentLookup, HierarchyWalksKeepTheirOrderAndSkipInactiveObjects) {
    GameObject* room = GameObject::Create("Room");
    GameObject* shelf = GameObject::Create("Shelf");
    GameObject* box = GameObject::Create("Box");
    shelf->transform()->SetParent(room->transform(), false);
    box->transform()->SetParent(shelf->transform(), false);
    Toy* onShelf = shelf->AddComponent<Toy>();
    Ball* inBox = box->AddComponent<Ball>();
    // The room gets its component last, yet it is expected first below: the walk goes from parent
    // to child and does not follow creation order.
    Yarn* onRoom = room->AddComponent<Yarn>();

    EXPECT_EQ(room->GetComponentsInChildren<Toy>(), (std::vector<Toy*>{onRoom, onShelf, inBox}));
    EXPECT_EQ(room->GetComponentInChildren<Ball>(), inBox);
    EXPECT_EQ(box->GetComponentInParent<Yarn>(), onRoom);
    EXPECT_EQ(box->GetComponentInParent<Toy>(), inBox) << "its own object first";
    EXPECT_EQ(GameObject::FindObjectOfType<Ball>(), inBox);

    // The box keeps its own active flag but becomes inactive through its parent, so the Ball
    // disappears from the default searches too. Passing true brings both back.
    shelf->SetActive(false);
    EXPECT_EQ(room->GetComponentsInChildren<Toy>(), (std::vector<Toy*>{onRoom}));
    EXPECT_EQ(room->GetComponentInChildren<Ball>(), nullptr);
    EXPECT_EQ(room->GetComponentsInChildren<Toy>(true).size(), 3u);
    EXPECT_EQ(GameObject::FindObjectOfType<Ball>(true), inBox);
}

// More classes than the table keeps: those past its fill level are simply never remembered.
template <int N>
struct Tag {};

template <int... N>
std::vector<const std::type_info*> Tags(std::integer_sequence<int, N...>) {
    // Expands to one typeid address per number. Type information lives until the program ends, so
    // the pointers stay valid.
    return {&typeid(Tag<N>)...};
}

TEST(TypeMatchCache, RemembersBothAnswersAndForgetsNothingWrongWhenFull) {
    TypeMatchCache cache;
    const std::vector<const std::type_info*> types = Tags(std::make_integer_sequence<int, 300>{});
    // Every third type is stored as a match, which gives 100 yes and 200 no answers, so a mix-up
    // of the two would show.
    for (size_t i = 0; i < types.size(); ++i) cache.Store(*types[i], i % 3 == 0);
    size_t remembered = 0;
    for (size_t i = 0; i < types.size(); ++i) {
        const TypeMatchCache::Answer answer = cache.Find(*types[i]);
        // Forgetting is allowed, because the caller can still do the cast; a wrong answer is not.
        if (answer == TypeMatchCache::Answer::Unknown) continue;
        ++remembered;
        EXPECT_EQ(answer, i % 3 == 0 ? TypeMatchCache::Answer::Yes : TypeMatchCache::Answer::No)
            << i;
    }
    // The two bounds show that the table holds a useful number of entries and that it did fill up,
    // without fixing its exact capacity.
    EXPECT_GT(remembered, 100u);
    EXPECT_LT(remembered, types.size());
    // A type that was not stored must still read as Unknown when the table has reached its fill
    // level.
    EXPECT_EQ(cache.Find(typeid(int)), TypeMatchCache::Answer::Unknown);
}

}  // namespace
