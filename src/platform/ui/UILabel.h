#pragma once

#include <string>

#include "platform/core/ClassMacros.h"
#include "platform/ui/UIWidget.h"

namespace tv {

enum class UITextAlignment { Automatic, Left, Center, Right };

template <>
struct EnumNames<UITextAlignment> {
    static constexpr std::array<std::string_view, 4> names{"Automatic", "Left", "Center", "Right"};
};

// Text in the interface font. The colour markup "[rrggbb]" ... "[-]" colours parts of it;
// with a localisation key the text comes from the localisation table (and follows a change of
// language). Lines wrap at the widget's width; the block sits at the top, middle or bottom of
// the widget as its pivot says, each line aligned left, centred or right (Automatic: by the
// pivot too).
class UILabel : public UIWidget {
    TV_CLASS(UILabel, UIWidget)

public:
    std::string text;
    std::string key;
    int fontSize = 24;
    bool bold = false;
    UITextAlignment alignment = UITextAlignment::Automatic;
    bool wrap = true;
    bool supportEncoding = true;
    float spacingY = 0.0f;

    void SetText(std::string value) { text = std::move(value); }
    // Sets the key and takes its text from the table at once.
    void SetKey(std::string aKey);
    // The text without markup, as it reads.
    std::string plainText() const;
    // Width and height of the laid-out text.
    Vector2 printedSize() const;
    void MakePixelPerfect() override;

    void Fill(UIGeometry& out) override;
    Material* drawMaterial() override;

    void OnEnable() override;
    void Update() override;

private:
    void Localize();
    std::string language_;
    std::string localizedKey_;
};

}  // namespace tv
