/*
 * Records drawing calls during OnGUI and draws them together at the end of the frame. Labels,
 * boxes and textures are turned into lists of quads in GUI pixels and stored by Push as commands,
 * along with the depth and colour in force at that moment. EndFrame sorts the commands, draws them
 * over the finished picture through the render backend and empties the list. BeginFrame must come
 * before the frame's first call, since it clears the list and resets depth and colour.
 */
#include "platform/gui/GUI.h"

#include "platform/gui/TrueTypeFont.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace tv {

// Both are read at the time of each drawing call, so a change affects later calls and leaves
// recorded ones alone.
Color GUI::color = Color::white;
int GUI::depth = 0;

namespace {

// One draw call to come. The texture is a bare pointer, so the texture has to stay alive until
// EndFrame has drawn it.
struct Command {
    int depth;
    size_t order;
    Texture* texture;
    std::vector<Vector2> corners;  // 4 per quad, GUI pixels
    std::vector<Vector2> uvs;
    Color color;
};

std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

void Push(Texture* texture, std::vector<Vector2> corners, std::vector<Vector2> uvs,
          const Color& tint) {
    if (corners.empty()) return;
    Commands().push_back({GUI::depth, Commands().size(), texture, std::move(corners),
                          std::move(uvs), tint * GUI::color});
}

// Appends one rectangle as four corners: top left, top right, bottom right, bottom left. EndFrame
// builds its triangles on this order and on groups of four.
void Quad(std::vector<Vector2>& corners, std::vector<Vector2>& uvs, Vector2 min, Vector2 max,
          Vector2 uvMin, Vector2 uvMax) {
    corners.insert(corners.end(), {min, {max.x, min.y}, max, {min.x, max.y}});
    // GUI y grows downwards; texture v upwards.
    uvs.insert(uvs.end(),
               {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}});
}

// A background image wins over a background colour. The colour is drawn by tinting a white
// texture, and a style with neither, or with zero alpha, records nothing.
void Background(const Rect& r, const GUIStyle& style) {
    std::vector<Vector2> corners, uvs;
    Quad(corners, uvs, {r.x, r.y}, {r.x + r.width, r.y + r.height}, {0, 0}, {1, 1});
    if (style.background)
        Push(style.background, corners, uvs, Color::white);
    else if (style.backgroundColor.a > 0.0f)
        Push(Texture2D::White(), corners, uvs, style.backgroundColor);
}

Vector2 Align(const Rect& r, Vector2 size, const GUIStyle& style) {
    const int a = static_cast<int>(style.alignment);
    const float innerW = r.width - 2 * style.padding, innerH = r.height - 2 * style.padding;
    // The alignment's number is read as a 3 by 3 grid, row by row. For 5, the column is 2 and the
    // row 1, so fx = 1 and fy = 0.5: right, middle. Content of 30 by 12 in a rectangle at (10, 20)
    // of 100 by 40 with padding 4 lands at x = 10 + 4 + 62 = 76 and y = 20 + 4 + 10 = 34.
    const float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
    return {r.x + style.padding + (innerW - size.x) * fx,
            r.y + style.padding + (innerH - size.y) * fy};
}

// Without a default font the text is left out, while the background drawn by the caller stays.
void Text(const Rect& r, const std::string& text, const GUIStyle& style) {
    if (text.empty()) return;
    TrueTypeFont* font = TrueTypeFont::Default();
    if (!font) return;
    const Vector2 origin = Align(r, font->Measure(text, style.fontSize), style);
    std::vector<Vector2> corners, uvs;
    // The v values are handed over swapped, which cancels the flip inside Quad: the top edge of a
    // glyph gets q.uvMin.y. The origin is rounded so that layout starts on a whole pixel.
    for (const TrueTypeFont::Quad& q :
         font->Layout(text, style.fontSize, {std::round(origin.x), std::round(origin.y)}))
        Quad(corners, uvs, q.min, q.max, {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y});
    Push(font->Atlas(style.fontSize), std::move(corners), std::move(uvs), style.textColor);
}

}  // namespace

GUISkin& GUI::skin() {
    static GUISkin skin;
    return skin;
}

void GUI::Label(const Rect& position, const std::string& text) {
    Label(position, text, skin().label);
}

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
    Background(position, style);
    Text(position, text, style);
}

void GUI::Label(const Rect& position, Texture* image, const GUIStyle& style) {
    Background(position, style);
    if (!image) return;
    // The image keeps its own size in pixels and is placed by the style's alignment, unlike
    // DrawTexture, which stretches it over the rectangle.
    const Vector2 size(static_cast<float>(image->width()), static_cast<float>(image->height()));
    const Vector2 at = Align(position, size, style);
    std::vector<Vector2> corners, uvs;
    Quad(corners, uvs, at, at + size, {0, 0}, {1, 1});
    Push(image, std::move(corners), std::move(uvs), Color::white);
}

void GUI::Box(const Rect& position, const std::string& text) {
    Box(position, text, skin().box);
}

void GUI::Box(const Rect& position, const std::string& text, const GUIStyle& style) {
    Background(position, style);
    Text(position, text, style);
}

void GUI::DrawTexture(const Rect& position, Texture* image) {
    if (!image) return;
    std::vector<Vector2> corners, uvs;
    Quad(corners, uvs, {position.x, position.y},
         {position.x + position.width, position.y + position.height}, {0, 0}, {1, 1});
    Push(image, std::move(corners), std::move(uvs), Color::white);
}

void GUI::BeginFrame() {
    Commands().clear();
    depth = 0;
    color = Color::white;
}

size_t GUI::PendingCount() {
    return Commands().size();
}

void GUI::EndFrame() {
    auto& commands = Commands();
    // Larger depths are drawn first, so smaller ones end up on top. The sort is stable, so
    // commands of equal depth keep the order of their calls.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.depth > b.depth; });
    RenderBackend& backend = GraphicsDevice::Backend();
    // The interface goes to the screen itself, so a render texture left active by earlier drawing
    // is dropped first.
    backend.SetRenderTarget(nullptr);
    RenderTexture::SetActive(nullptr);
    if (!backend.IsNull() && !commands.empty()) {
        // Materials are kept from frame to frame, one for each texture pointer, and a single mesh
        // is refilled for each command.
        static std::map<Texture*, std::unique_ptr<Material>> materials;
        static Mesh mesh;
        DrawContext context;
        context.view = Matrix4(1.0f);
        // Bottom is the screen height and top is 0, which puts (0, 0) at the top left with y
        // growing downwards, as in the recorded corners.
        context.projection = glm::ortho(0.0f, static_cast<float>(Screen::width()),
                                        static_cast<float>(Screen::height()), 0.0f, -1.0f, 1.0f);
        for (const Command& c : commands) {
            mesh.vertices.clear();
            mesh.uv.clear();
            mesh.colors.clear();
            mesh.triangles.clear();
            for (size_t i = 0; i < c.corners.size(); ++i) {
                mesh.vertices.emplace_back(c.corners[i], 0.0f);
                mesh.uv.push_back(c.uvs[i]);
                mesh.colors.push_back(c.color);
            }
            // Two triangles for each quad, sharing the diagonal; the second quad gives 4, 5, 6 and
            // 4, 6, 7.
            for (uint32_t q = 0; q < c.corners.size() / 4; ++q)
                mesh.triangles.insert(mesh.triangles.end(),
                                      {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
            mesh.normals.assign(mesh.vertices.size(), Vector3(0, 0, -1));
            mesh.uv2 = mesh.uv;
            auto& material = materials[c.texture];
            if (!material) material = std::make_unique<Material>(Shader::Find("Tabbyvale/UI"));
            material->SetMainTexture(c.texture);  // the address may belong to a new texture by now
            // The mesh is reused with new contents, so it has to be marked before each draw.
            mesh.MarkModified();
            backend.Draw(mesh, Matrix4(1.0f), *material, 0, context);
        }
    }
    // Done with a null backend too, so a headless run does not pile up commands.
    commands.clear();
}

}  // namespace tv
