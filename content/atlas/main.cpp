// Draws the interface atlas, the pointer cursors and the label font into the generated assets.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "atlas/CursorPainter.h"
#include "atlas/FontBaker.h"
#include "atlas/Sprites.h"

// Exit codes are 2 for a missing folder argument, 1 for a failed write or a caught exception, and
// 0 otherwise. The stages run in order and stop at the first failure, so files from earlier stages
// stay on disk.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <generated-assets folder> [--preview sheet.png]\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    try {
        // The four groups share this one object, so they must all have drawn before Write puts out
        // the picture and its JSON.
        AtlasWriter atlas;
        DrawObjectIcons(atlas);
        DrawClothingIcons(atlas);
        DrawInterfaceSprites(atlas);
        DrawCatPortraits(atlas);
        if (!atlas.Write(out / "UI" / "Atlas.png", out / "UI" / "Atlas.json")) {
            std::fprintf(stderr, "atlas: cannot write the atlas\n");
            return 1;
        }
        // Without a file name after it, --preview is passed over and no sheet is made.
        if (argc >= 4 && std::string(argv[2]) == "--preview") atlas.WritePreview(argv[3]);
        if (!CursorPainter::WriteAll(out / "BundleAssets" / "Shared" / "Textures" / "Cursors")) {
            std::fprintf(stderr, "atlas: cannot write the cursors\n");
            return 1;
        }
        if (!FontBaker::WriteAll(out / "UI")) {
            std::fprintf(stderr, "atlas: cannot bake the font\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "atlas: %s\n", e.what());
        return 1;
    }
    return 0;
}
