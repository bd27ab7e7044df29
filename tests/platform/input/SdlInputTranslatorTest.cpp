/*
 * Checks how SDL events become the game's own input events. KeyFromSdl is a static lookup tested
 * on its own; Translate is called on an instance, because it remembers between calls which finger
 * acts as the pointer. It appends its results to the caller's vector and returns whether it took
 * the event.
 */
#include "platform/input/SdlInputTranslator.h"

#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(SdlInputTranslatorTest, KeysTheGameReads) {
    // Picks both ends of the digit range and pairs that are easily confused, such as Return and
    // KeypadEnter. The last two rows show that a key without a counterpart gives None instead of
    // an error.
    const std::vector<std::pair<SDL_Keycode, KeyCode>> cases = {
        {SDLK_a, KeyCode::A},
        {SDLK_m, KeyCode::M},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_PRINTSCREEN, KeyCode::Print},
        {SDLK_SYSREQ, KeyCode::SysReq},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_KP_3, KeyCode::Keypad3},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_UNKNOWN, KeyCode::None},
        {SDLK_AUDIOPLAY, KeyCode::None},
    };
    for (const auto& [sdl, key] : cases) {
        SCOPED_TRACE(SDL_GetKeyName(sdl));
        EXPECT_EQ(SdlInputTranslator::KeyFromSdl(sdl), key);
    }
}

// Builds a touch event with the position given as fractions of the window, from 0 to 1.
SDL_Event Finger(uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInputTranslatorTest, FirstFingerIsThePointerAndCountsOnce) {
    SdlInputTranslator translator;
    std::vector<InputEvent> out;
    // The first finger down becomes the pointer and keeps that role until it is lifted, so the
    // order of these calls matters.
    translator.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), out);
    translator.Translate(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), out);  // second finger: ignored
    translator.Translate(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), out);
    translator.Translate(Finger(SDL_FINGERUP, 2, 0.2f, 0.2f), out);
    // SDL's mouse copy of the touch must not press the button a second time.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes up from touches with this id, which is how they can be told
    // from a real mouse.
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    translator.Translate(mouse, out);
    translator.Translate(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), out);

    std::vector<InputEvent::Type> types;
    for (const auto& e : out) types.push_back(e.type);
    using T = InputEvent::Type;
    // Six events went in and four come out: finger 1 gives move and press on landing, move and
    // release on lifting. Finger 2 and the mouse copy add nothing.
    EXPECT_EQ(types,
              (std::vector<T>{T::PointerMove, T::PointerPress, T::PointerMove, T::PointerRelease}));

    // Once lifted, the next finger takes over.
    out.clear();
    translator.Translate(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), out);
    // Must hold before out[1] is read; the move comes first, then the press.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], InputEvent::Press(0));
}

TEST(SdlInputTranslatorTest, RepeatsAndOtherEvents) {
    SdlInputTranslator translator;
    std::vector<InputEvent> out;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    // A repeat counts as handled, so Translate returns true, but it appends no event.
    key.key.repeat = 1;
    EXPECT_TRUE(translator.Translate(key, out));
    EXPECT_TRUE(out.empty()) << "key repeats change nothing";
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(translator.Translate(window, out)) << "left for the window";
}

}  // namespace
}  // namespace tv
