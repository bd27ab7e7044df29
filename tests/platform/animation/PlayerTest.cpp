/*
 * Tests clip playback, fading, layers, wrap modes and error reports of the animation player
 * without a scene. Small clips move or hold a single bone "B" along x, and the player writes the
 * blended pose into a table that stands in for the skeleton, so each expected value can be worked
 * out by hand. A test adds clips, starts them, calls Step to advance time and then reads weights,
 * times and the bone's x. The clips are kept in one static list because the player holds plain
 * pointers to them.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/AnimationPlayer.h"

namespace tv {
namespace {

// Bones as a plain table, so the blending can be checked without a scene.
class TableTarget : public PoseTarget {
public:
    std::map<std::string, BonePose, std::less<>> bones;
    // Paths in the order they were bound; a bone's place in this list is the index WriteBone
    // receives.
    std::vector<std::string> order;

    // Hands the bone's present pose back through current, which gives the player something to
    // blend from while the clip weights add up to less than 1. An unknown path returns false and
    // takes no index.
    bool BindBone(std::string_view path, BonePose& current) override {
        const auto it = bones.find(path);
        if (it == bones.end()) return false;
        current = it->second;
        order.emplace_back(path);
        return true;
    }
    void WriteBone(std::size_t index, unsigned channels, const BonePose& pose) override {
        // at() throws on an index that was never bound, so a mix-up in the player's numbering
        // shows up as a failure.
        BonePose& bone = bones[order.at(index)];
        // Parts whose bit is not set keep their old value.
        if (channels & kChannelPosition) bone.position = pose.position;
        if (channels & kChannelRotation) bone.rotation = pose.rotation;
        if (channels & kChannelScale) bone.scale = pose.scale;
    }
    float X(const char* path) const { return bones.at(path).position.x; }
};

// Clips live as long as the test; the player only refers to them.
std::vector<std::unique_ptr<AnimationClip>>& Clips() {
    // Growing the vector moves the owning pointers but not the clips, so addresses handed out
    // earlier stay valid.
    static std::vector<std::unique_ptr<AnimationClip>> clips;
    return clips;
}

// A clip that moves bone "B" along x from `from` to `to` over `length` seconds.
AnimationClip* Slide(const char* name, float from, float to, float length = 1.0f,
                     WrapMode mode = WrapMode::Default) {
    ClipData data;
    data.name = name;
    data.length = length;
    data.wrapMode = mode;
    BoneTrack track;
    track.path = "B";
    // One key at each end. Halfway through a slide from 0 to 4 the bone is expected at 2.
    track.position = {{0.0f, {from, 0, 0}}, {length, {to, 0, 0}}};
    data.tracks.push_back(track);
    Clips().push_back(std::make_unique<AnimationClip>(std::move(data)));
    return Clips().back().get();
}

// A clip that holds bone "B" at x = value.
AnimationClip* Hold(const char* name, float value, float length = 1.0f) {
    return Slide(name, value, value, length);
}

class PlayerTest : public ::testing::Test {
protected:
    // The bone has to exist before the first Advance, or BindBone would refuse it.
    void SetUp() override { target.bones["B"] = BonePose{}; }
    // The steps are made one by one, since fades and clip ends are handled per Advance.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) player.Advance(dt, target);
    }
    AnimationPlayer player;
    TableTarget target;
};

TEST_F(PlayerTest, CrossFadeMovesWeightLinearlyAndStopsTheFadedClip) {
    player.AddClip(Hold("A", 0.0f, 10.0f));
    player.AddClip(Hold("C", 10.0f, 10.0f));
    player.Play("A");
    Step(0.25f);
    player.CrossFade("C", 1.0f);
    EXPECT_FLOAT_EQ(player["C"].time, 0.0f) << "a clip that is not playing starts from 0";
    struct Expect {
        float a, c, x;
        bool aPlaying;
    };
    // A fade of 1 s moves each weight by 0.25 per 0.25 s step. After the first step x is 0.75 * 0
    // + 0.25 * 10 = 2.5, and after the fourth A has no weight left and stops.
    const Expect frames[] = {{0.75f, 0.25f, 2.5f, true},
                             {0.5f, 0.5f, 5.0f, true},
                             {0.25f, 0.75f, 7.5f, true},
                             {0.0f, 1.0f, 10.0f, false}};
    for (const Expect& e : frames) {
        player.CrossFade("C", 1.0f);  // as game code does every frame; must not restart or slow
        Step(0.25f);
        EXPECT_FLOAT_EQ(player["A"].weight, e.a);
        EXPECT_FLOAT_EQ(player["C"].weight, e.c);
        EXPECT_NEAR(target.X("B"), e.x, 1e-4f);
        EXPECT_EQ(player.IsPlaying("A"), e.aPlaying) << "a faded-out clip counts as stopped";
        EXPECT_TRUE(player.IsPlaying("C"));
    }
    EXPECT_FLOAT_EQ(player["C"].time, 1.0f) << "repeated cross-fades never rewound it";
    // The end of the fade rewinds A; it had reached 0.25 s before the fade began.
    EXPECT_FLOAT_EQ(player["A"].time, 0.0f);
}

TEST_F(PlayerTest, CrossFadeOfZeroIsInstantAndOnlyTouchesItsLayer) {
    player.AddClip(Hold("A", 1.0f));
    player.AddClip(Hold("C", 5.0f));
    AnimationState& top = player.AddClip(Hold("Top", 0.0f));
    top.layer = 1;
    top.weight = 0.0f;
    player.Play("A");
    // Starts Top with weight 0, so it counts as playing but adds nothing to the pose.
    player.Blend("Top", 0.0f, 0.0f);
    player.CrossFade("C", 0.0f);
    // A fade of length 0 takes effect inside the call, before any Advance.
    EXPECT_FALSE(player.IsPlaying("A"));
    EXPECT_FLOAT_EQ(player["C"].weight, 1.0f);
    EXPECT_TRUE(player.IsPlaying("Top")) << "other layers keep playing";
    Step(0.1f);
    EXPECT_FLOAT_EQ(target.X("B"), 5.0f);
}

TEST_F(PlayerTest, CrossFadingBackToAFadingClipResumesItWhereItIs) {
    player.AddClip(Hold("A", 0.0f, 10.0f));
    player.AddClip(Hold("C", 10.0f, 10.0f));
    player.Play("A");
    Step(0.5f);
    player.CrossFade("C", 1.0f);
    Step(0.25f);
    player.CrossFade("A", 1.0f);
    // A ran 0.5 s alone and 0.25 s while fading out; a fading clip's time goes on, and fading back
    // in does not reset it.
    EXPECT_FLOAT_EQ(player["A"].time, 0.75f);
    Step(0.25f);
    // A had fallen to 0.75 and C had risen to 0.25. The fade runs at 1 per second from there, so
    // 0.25 s is enough to finish it, not the full second.
    EXPECT_FLOAT_EQ(player["A"].weight, 1.0f);
    EXPECT_FLOAT_EQ(player["C"].weight, 0.0f);
    EXPECT_FALSE(player.IsPlaying("C"));
}

TEST_F(PlayerTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        WrapMode mode;
        float x;  // bone after 2.5 s of a 1 s slide from 0 to 1
        bool playing;
        float time;
    };
    // Ten steps of 0.25 s make 2.5 s. Loop is halfway through its third round, and PingPong is on
    // its third pass, which runs forward again, so both are at 0.5. Once stays on the last frame
    // with its time back at 0, while ClampForever holds that frame and keeps counting.
    const Case cases[] = {
        {WrapMode::Once, 1.0f, false, 0.0f},
        {WrapMode::Loop, 0.5f, true, 2.5f},
        {WrapMode::PingPong, 0.5f, true, 2.5f},
        {WrapMode::ClampForever, 1.0f, true, 2.5f},
    };
    for (const Case& c : cases) {
        // A fresh player and table for each mode, so no pose or time carries over.
        AnimationPlayer p;
        TableTarget t;
        t.bones["B"] = BonePose{};
        p.AddClip(Slide("S", 0.0f, 1.0f, 1.0f, c.mode));
        p.Play("S");
        for (int i = 0; i < 10; ++i) p.Advance(0.25f, t);
        EXPECT_NEAR(t.X("B"), c.x, 1e-5f) << WrapModeName(c.mode);
        EXPECT_EQ(p.IsPlaying("S"), c.playing) << WrapModeName(c.mode);
        EXPECT_EQ(p.isPlaying(), c.playing) << WrapModeName(c.mode);
        EXPECT_FLOAT_EQ(p["S"].time, c.time) << WrapModeName(c.mode);
    }
}

TEST_F(PlayerTest, PlayerWrapModeOverridesEveryClipAndFillsDefaults) {
    player.AddClip(Slide("Loops", 0, 1, 1.0f, WrapMode::Loop));
    player.AddClip(Slide("Plain", 0, 1));
    // A clip that names no wrap mode of its own plays once as long as the player sets none either.
    EXPECT_EQ(player.EffectiveWrapMode(player["Plain"]), WrapMode::Once);
    player.SetWrapMode(WrapMode::ClampForever);
    EXPECT_EQ(player["Loops"].wrapMode, WrapMode::ClampForever);
    // The player's mode also wins over the clip's own Loop when the clip is added afterwards.
    player.AddClip(Slide("Later", 0, 1, 1.0f, WrapMode::Loop));
    EXPECT_EQ(player["Later"].wrapMode, WrapMode::ClampForever);
    player.SetWrapMode(WrapMode::Once);
    player.Play("Loops");
    // 1.5 s in all, past the end of the 1 s clip.
    Step(0.5f, 3);
    EXPECT_FALSE(player.IsPlaying("Loops")) << "now plays once";
}

TEST_F(PlayerTest, OnceClipWritesItsLastFrameBeforeStopping) {
    player.AddClip(Slide("S", 0.0f, 4.0f, 1.0f, WrapMode::Once));
    player.Play("S");
    Step(0.75f);
    EXPECT_FLOAT_EQ(target.X("B"), 3.0f);
    // This step goes from 0.75 s to 1.5 s, past the end. The pose at 1 s must still be written
    // before the clip stops, or the bone would stay at 3.
    Step(0.75f);
    EXPECT_FLOAT_EQ(target.X("B"), 4.0f);
    EXPECT_FALSE(player.IsPlaying("S"));
    Step(0.75f);
    EXPECT_FLOAT_EQ(target.X("B"), 4.0f) << "a stopped clip leaves the pose alone";
}

TEST_F(PlayerTest, TimeLengthSpeedAndNormalizedTime) {
    AnimationState& s = player.AddClip(Slide("S", 0.0f, 1.0f, 2.0f, WrapMode::Loop));
    EXPECT_FLOAT_EQ(s.length(), 2.0f);
    player.Play("S");
    s.speed = 2.0f;
    // Five steps of 0.25 s at double speed give 2.5 s. Over a length of 2 s that is 1.25 rounds,
    // so the pose is the one a quarter into the slide.
    Step(0.25f, 5);
    EXPECT_FLOAT_EQ(s.time, 2.5f) << "looping time keeps counting past the length";
    EXPECT_FLOAT_EQ(s.normalizedTime(), 1.25f);
    EXPECT_NEAR(target.X("B"), 0.25f, 1e-5f);
    s.SetNormalizedTime(0.5f);
    EXPECT_FLOAT_EQ(s.time, 1.0f);
    player.Play("S");
    EXPECT_FLOAT_EQ(s.time, 1.0f) << "Play does not rewind a playing clip";
    player.Stop("S");
    EXPECT_FALSE(player.IsPlaying("S"));
    EXPECT_FLOAT_EQ(s.time, 0.0f);
}

TEST_F(PlayerTest, AdditiveLayerAddsItsMotionOverTheBaseClip) {
    player.AddClip(Hold("Base", 3.0f, 4.0f));
    AnimationState& nod = player.AddClip(Slide("Nod", 10.0f, 12.0f, 1.0f, WrapMode::Loop));
    nod.layer = 1;
    nod.blendMode = AnimationBlendMode::Additive;
    player.Play("Base");
    player.Play("Nod");
    EXPECT_TRUE(player.IsPlaying("Base")) << "a clip on another layer leaves the base alone";
    Step(0.5f);
    // The additive part is measured from the clip's first frame: at 0.5 s the slide is at 11,
    // which is 1 more than its start of 10.
    EXPECT_FLOAT_EQ(target.X("B"), 4.0f) << "base 3 plus half of the nod's 2";
    nod.weight = 0.5f;
    // A step of no time works out the pose again with the new weight while the slide stays at 0.5
    // s: 3 + 0.5 * 1.
    Step(0.0f);
    EXPECT_FLOAT_EQ(target.X("B"), 3.5f);
    player.Stop("Nod");
    Step(0.1f);
    EXPECT_FLOAT_EQ(target.X("B"), 3.0f) << "the additive motion goes when the clip stops";
}

TEST_F(PlayerTest, HigherLayersTakeWeightFirst) {
    player.AddClip(Hold("Low", 0.0f));
    AnimationState& high = player.AddClip(Hold("High", 10.0f));
    high.layer = 2;
    player.Play("Low");
    player.Blend("High", 0.3f, 0.0f);
    Step(0.1f);
    // High takes 0.3 and Low gets the 0.7 that is left: 0.3 * 10 + 0.7 * 0 = 3. At full weight
    // High leaves nothing for Low.
    EXPECT_FLOAT_EQ(target.X("B"), 3.0f);
    player.Blend("High", 1.0f, 0.0f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(target.X("B"), 10.0f);
}

TEST_F(PlayerTest, UnknownNamesAndBonesAreReportedOnceNeverFatal) {
    // Collects the reports in a list so that they can be counted and their order checked.
    class Recording : public AnimationPlayer {
    public:
        std::vector<std::string> messages;

    protected:
        void Report(const std::string& m) override { messages.push_back(m); }
    } p;
    AnimationClip* clip = Slide("Ghost", 0, 1);
    clip->data.tracks.front().path = "No/Such/Bone";
    p.AddClip(clip);
    for (int i = 0; i < 3; ++i) {
        p.CrossFade("Nope_Animation", 0.2f);
        // Indexing with an unknown name still yields a state that can be written to, so game code
        // with a wrong name runs on.
        p["Nope_Animation"].time = 5.0f;
        EXPECT_FALSE(p.Play("Nope_Animation"));
        EXPECT_FALSE(p.IsPlaying("Nope_Animation"));
        p.Play("Ghost");
        p.Advance(0.1f, target);
    }
    EXPECT_EQ(p["Nope_Animation"].length(), 0.0f);
    // The three rounds repeat the same mistakes without new entries. The bone comes last because
    // its path is looked up in Advance, after the calls by name.
    ASSERT_EQ(p.messages.size(), 4u) << "CrossFade, state, Play once each, the bone once";
    EXPECT_NE(p.messages[0].find("Nope_Animation"), std::string::npos);
    EXPECT_NE(p.messages[3].find("No/Such/Bone"), std::string::npos);
}

TEST_F(PlayerTest, StopEndsEverythingAndFadeFromNothingStartsAtThePreviousPose) {
    // Set before the first Advance, when the bone is bound and its own pose is read.
    target.bones["B"].position.x = 8.0f;
    player.AddClip(Hold("A", 0.0f));
    player.CrossFade("A", 1.0f);
    Step(0.25f);
    // A has weight 0.25 and the bone's own pose fills the rest: 0.25 * 0 + 0.75 * 8 = 6.
    EXPECT_FLOAT_EQ(target.X("B"), 6.0f) << "a quarter of A over the bone's own pose";
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(player["A"].weight, 0.0f);
}

}  // namespace
}  // namespace tv
