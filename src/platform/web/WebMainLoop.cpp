#include "platform/web/WebMainLoop.h"

#include <emscripten.h>

#include <cstdlib>
#include <iostream>

#include "platform/core/FatalError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneDump.h"
#include "platform/web/WebPage.h"

namespace tv::web {

namespace {

bool gPaused = false;

void Stop(Engine& engine) {
    emscripten_cancel_main_loop();
    try {
        engine.Shutdown();
    } catch (const FatalError& e) {
        std::cerr << "tabbyvale: " << e.what() << std::endl;
    }
    std::cout << "tabbyvale: the game has ended" << std::endl;
}

void Frame(void* argument) {
    Engine& engine = *static_cast<Engine*>(argument);
    try {
        // A hidden page pauses the game; it carries on where it was when shown again.
        if (PageHidden() != gPaused) {
            gPaused = PageHidden();
            std::cout << (gPaused ? "tabbyvale: page hidden, game paused"
                                  : "tabbyvale: page shown, game resumed")
                      << std::endl;
            World::Get().SendApplicationPause(gPaused);
        }
        if (gPaused) return;
        if (engine.ShouldStop()) {
            if (engine.options().dumpScene) std::cout << SceneDump::ToJson().dump(2) << std::endl;
            Stop(engine);
            return;
        }
        engine.RunFrame();
    } catch (const FatalError& e) {
        std::cerr << "tabbyvale: " << e.what() << std::endl;
        Stop(engine);
    }
}

}  // namespace

void RunFrames(Engine& engine) {
    // 0: at the display's refresh rate. The last argument keeps this call from returning: the
    // engine lives in main's frame, which must stay.
    emscripten_set_main_loop_arg(Frame, &engine, 0, 1);
    std::abort();  // not reached
}

}  // namespace tv::web

// The page's way in: a method by name on a named object, with one text argument
// ("_HTMLHelper", "PageVisibilityCallback", "true"). Unknown objects are logged and ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void tv_web_send_message(const char* object, const char* method,
                                                         const char* argument) {
    tv::GameObject* const target = tv::GameObject::Find(object);
    if (!target) {
        tv::Log::Warning("page message for {}.{}: no such object", object, method);
        return;
    }
    target->SendMessage(method, std::string(argument), true);
}
