/*
 * Exercises the interface widgets through a scene built by the fixture: a scaled root, a camera
 * below it, and widgets hung under that camera. A test sets public fields or calls setters, then
 * reads the result directly from the widget, or runs frames first where the change is picked up by
 * the frame update. Geometry tests call Fill on a local UIGeometry and inspect quads and vertices
 * without drawing. Widgets live in the fixture's scene and are held here as plain pointers.
 */
#include "UIFixture.h"

#include "platform/ui/Localization.h"
#include "platform/ui/UIAssets.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITexture.h"

using namespace tv;

using Widgets = UIFixture;

// Flexible uses the screen height clamped to 320-1536, so 200 becomes 320 and 2000 becomes 1536.
// Constrained keeps 600 while the screen is at least as wide in proportion as 1280 x 600; below
// that it grows so the full 1280 still fits: 1280 * 600 / 800 = 960.
TEST_F(Widgets, RootScalingKeepsTheInterfaceHeightWithinItsLimits) {
    struct Case {
        UIScaling style;
        int screenWidth, screenHeight;
        int expected;
    };
    // The game's two set-ups: flexible 320-1536 on the desktop, 1280 x 600 on phones.
    const Case cases[] = {
        {UIScaling::Flexible, 800, 600, 600},
        {UIScaling::Flexible, 400, 200, 320},
        {UIScaling::Flexible, 3000, 2000, 1536},
        {UIScaling::Constrained, 1280, 600, 600},
        {UIScaling::Constrained, 2560, 1200, 600},
        {UIScaling::Constrained, 3000, 1000, 600},  // wider than the reference: height fits
        {UIScaling::Constrained, 800, 600, 960},    // narrower: the whole width stays in view
    };
    for (const Case& c : cases) {
        if (c.style == UIScaling::Flexible)
            uiRoot->SetFlexible(320, 1536);
        else
            uiRoot->SetConstrained(1280, 600);
        // ActiveHeightFor takes the screen size as arguments, so the table needs no change of the
        // real screen.
        EXPECT_EQ(uiRoot->ActiveHeightFor(c.screenWidth, c.screenHeight), c.expected)
            << c.screenWidth << "x" << c.screenHeight;
    }
    uiRoot->SetConstrained(1280, 600);
    // An orthographic size of 1 shows two world units from top to bottom. Scaling by 2 / 960
    // therefore makes 960 interface units fill the view exactly.
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 2.0f / 960.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.0f);
}

// The root remembers its cameras; ones added, moved in or given a camera later count too.
TEST_F(Widgets, RootKeepsEveryInterfaceCameraBelowItAtSizeOne) {
    // The three cameras cover different ways of joining: one added complete below the root, one
    // built outside and moved in, and one whose UICamera exists before its Camera does.
    GameObject* later = Child(root, "LaterCamera");
    Camera* laterCamera = later->AddComponent<Camera>();
    later->AddComponent<UICamera>();
    GameObject* outside = GameObject::Create("Outside");
    Camera* movedCamera = outside->AddComponent<Camera>();
    outside->AddComponent<UICamera>();
    GameObject* bare = Child(root, "Bare");
    bare->AddComponent<UICamera>();
    // Updating here, before the move and before Bare gets its Camera, gives the root a chance to
    // remember a list that is then out of date.
    uiRoot->UpdateScale();
    // A size of 5 is plainly wrong, so finding 1 after the frame proves that the root wrote it
    // again.
    for (Camera* c : {camera, laterCamera, movedCamera}) c->orthographicSize = 5.0f;

    outside->transform()->SetParent(root->transform(), false);
    Camera* addedCamera = bare->AddComponent<Camera>();
    addedCamera->orthographicSize = 5.0f;
    World::Get().StepFrame();
    for (Camera* c : {camera, laterCamera, movedCamera, addedCamera}) {
        EXPECT_FLOAT_EQ(c->orthographicSize, 1.0f);
    }

    // Leaving the hierarchy must also be noticed: the 5 written next has to survive a frame, or
    // the root is still resizing a camera it no longer holds.
    outside->transform()->SetParent(nullptr, false);
    movedCamera->orthographicSize = 5.0f;
    World::Get().StepFrame();
    EXPECT_FLOAT_EQ(movedCamera->orthographicSize, 5.0f) << "no longer below the root";
}

// The pivot is the point of the rectangle that sits at the local origin. With TopLeft the 100 x 40
// area extends right and down, so its minimum is (0, -40); with BottomRight it extends left and
// up, giving (-100, 0).
TEST_F(Widgets, PivotPlacesTheRectangle) {
    auto* widget = Child(cameraObject, "W")->AddComponent<UIWidget>();
    widget->SetDimensions(100, 40);
    struct Case {
        UIPivot pivot;
        Vector2 min;
    };
    const Case cases[] = {{UIPivot::Center, {-50, -20}},
                          {UIPivot::TopLeft, {0, -40}},
                          {UIPivot::BottomRight, {-100, 0}},
                          {UIPivot::Left, {0, -20}}};
    for (const Case& c : cases) {
        widget->pivot = c.pivot;
        EXPECT_EQ(widget->localRect()[0], c.min) << static_cast<int>(c.pivot);
        // Index 1 holds the opposite, maximum corner, so changing the pivot shifts the rectangle
        // without resizing it.
        EXPECT_EQ(widget->localRect()[1], c.min + Vector2(100, 40));
    }
}

// An anchor holds an on flag, a relative position from 0 to 1 across the screen, and an offset in
// units. Opposite anchors together set the size: from 0 - 10 to kWidth + 10 is kWidth + 20.
TEST_F(Widgets, AnchorsTieEdgesToTheScreen) {
    GameObject* panel = Child(cameraObject, "Panel");
    auto* full = Child(panel, "Full")->AddComponent<UIWidget>();
    full->leftAnchor = {true, 0.0f, -10.0f};
    full->rightAnchor = {true, 1.0f, 10.0f};
    full->bottomAnchor = {true, 0.0f, -10.0f};
    full->topAnchor = {true, 1.0f, 10.0f};
    auto* corner = Child(panel, "Corner")->AddComponent<UIWidget>();
    corner->SetDimensions(60, 30);
    // With just the left and bottom edges tied, the widget keeps its 60 x 30 size and is moved
    // instead. A bottom-left pivot makes its position equal to the anchored corner, so the offsets
    // can be read straight from it.
    corner->pivot = UIPivot::BottomLeft;
    corner->leftAnchor = {true, 0.0f, 5.0f};
    corner->bottomAnchor = {true, 0.0f, -25.0f};
    Frames(2);
    EXPECT_EQ(full->width, kWidth + 20);
    EXPECT_EQ(full->height, kHeight + 20);
    EXPECT_NEAR(full->transform()->localPosition().x, 0.0f, 1e-3f);
    // Positions are measured from the screen's centre, hence the left edge at -kWidth / 2.
    EXPECT_NEAR(corner->transform()->localPosition().x, -kWidth / 2.0f + 5.0f, 1e-3f);
    EXPECT_NEAR(corner->transform()->localPosition().y, -kHeight / 2.0f - 25.0f, 1e-3f);
    EXPECT_EQ(corner->width, 60);
}

TEST_F(Widgets, PanelsAndParentsMultiplyTheirAlphaIntoWidgets) {
    GameObject* panelObject = Child(cameraObject, "Panel");
    auto* panel = panelObject->AddComponent<UIPanel>();
    auto* group = Child(panelObject, "Group")->AddComponent<UIWidget>();
    auto* sprite = Child(group->gameObject(), "Sprite")->AddComponent<UISprite>();
    panel->alpha = 0.5f;
    group->SetAlpha(0.5f);
    sprite->SetAlpha(0.8f);
    // 0.5 from the panel, 0.5 from the parent widget and 0.8 of its own multiply to 0.2.
    EXPECT_NEAR(sprite->finalAlpha(), 0.2f, 1e-5f);
    EXPECT_TRUE(sprite->isVisible());
    // A zero anywhere up the chain hides the sprite, although its own alpha is still 0.8.
    panel->alpha = 0.0f;
    EXPECT_FALSE(sprite->isVisible());
}

// The panel's depth outranks the widget's: c has the lowest depth, -10, yet comes last because its
// panel is at 5. Below it, b and d tie at depth 1 and keep their hierarchy order, and a follows
// with 3.
TEST_F(Widgets, DrawingOrderIsPanelDepthThenDepthThenHierarchy) {
    GameObject* back = Child(cameraObject, "Back");
    GameObject* front = Child(cameraObject, "Front");
    front->AddComponent<UIPanel>()->depth = 5;
    auto* a = Child(back, "A")->AddComponent<UIWidget>();
    auto* b = Child(back, "B")->AddComponent<UIWidget>();
    auto* c = Child(front, "C")->AddComponent<UIWidget>();
    auto* d = Child(back, "D")->AddComponent<UIWidget>();
    a->depth = 3;
    b->depth = 1;
    c->depth = -10;
    d->depth = 1;
    Child(back, "Elsewhere")->SetLayer(0);
    const std::vector<UIWidget*> expected{b, d, a, c};
    EXPECT_EQ(UIWidget::Visible(*camera), expected);
}

TEST_F(Widgets, SpritesComeFromTheAtlasAndUnknownNamesDrawNothing) {
    auto* sprite = Child(cameraObject, "Icon")->AddComponent<UISprite>();
    UIGeometry geometry;
    sprite->spriteName = "NoSuchSprite";
    sprite->Fill(geometry);
    EXPECT_TRUE(geometry.empty());

    sprite->spriteName = "FoodBowlIcon";
    // Takes the size from the atlas entry, which is why the width can be compared with it below.
    sprite->MakePixelPerfect();
    const AtlasSprite* entry = UIAssets::Atlas().Find("FoodBowlIcon");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(sprite->width, entry->width);
    sprite->Fill(geometry);
    EXPECT_EQ(geometry.quadCount(), 1u);

    // A stretched panel keeps its corners: nine pieces.
    geometry.Clear();
    sprite->spriteName = "Panel";
    sprite->type = UISpriteType::Sliced;
    sprite->SetDimensions(400, 300);
    sprite->Fill(geometry);
    EXPECT_EQ(geometry.quadCount(), 9u);
    const AtlasSprite* panel = UIAssets::Atlas().Find("Panel");
    // The first two vertices run up the left side of the bottom-left piece. Its height must stay
    // at the border's own size, however tall the widget is stretched.
    EXPECT_FLOAT_EQ(geometry.positions[1].y - geometry.positions[0].y,
                    static_cast<float>(panel->borderBottom));
}

TEST_F(Widgets, ASliderFillsItsForegroundFromTheLeft) {
    GameObject* meter = Child(cameraObject, "HappyMeter");
    auto* fill = Child(meter, "Fill")->AddComponent<UISprite>();
    fill->SetDimensions(200, 20);
    fill->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    // Awake is called by hand after the foreground is assigned, so this run of it sees the
    // 200-unit widget.
    auto* slider = meter->AddComponent<UISlider>();
    slider->foregroundWidget = fill;
    slider->Awake();
    // The fill is centred on x = 10 and 200 wide, so its left edge is at -90. Shrinking must move
    // the centre as well: at 0.5 the width is 100 and the centre has to go to -40 to keep that
    // edge.
    const float leftEdge = 10.0f - 100.0f;
    struct Case {
        float value;
        int width;
    };
    // Values above 1 are clamped, so 1.7 gives the full 200. Going back to 0.25 after that gives
    // 50, which shows that widths are worked out from the full size and not from the current one.
    for (const Case& c :
         {Case{0.5f, 100}, Case{0.0f, 0}, Case{1.0f, 200}, Case{1.7f, 200}, Case{0.25f, 50}}) {
        slider->SetValue(c.value);
        EXPECT_EQ(fill->width, c.width) << c.value;
        EXPECT_NEAR(fill->transform()->localPosition().x + fill->localRect()[0].x, leftEdge, 1e-3f)
            << c.value;
    }
    // Writing the field bypasses SetValue, so the change shows up after a frame: 0.75 * 200 = 150.
    slider->value = 0.75f;
    Frames(1);
    EXPECT_EQ(fill->width, 150);
}

TEST_F(Widgets, LabelsTakeTheirTextFromTheLocalisationKey) {
    auto* label = Child(cameraObject, "MedalHeader")->AddComponent<UILabel>();
    Localization& table = Localization::Main();
    ASSERT_TRUE(table.Exists("Medal1HeaderText"));
    label->SetKey("Medal1HeaderText");
    EXPECT_EQ(label->text, table.Get("Medal1HeaderText"));
    // A key missing from the table is shown as it stands, which leaves a visible text instead of
    // an empty label.
    label->SetKey("NoSuchKey");
    EXPECT_EQ(label->text, "NoSuchKey");
}

TEST_F(Widgets, LabelMarkupColoursTheGlyphs) {
    auto* label = Child(cameraObject, "About")->AddComponent<UILabel>();
    label->SetDimensions(600, 100);
    label->color = Color(1, 1, 1, 0.5f);
    label->SetText("A[ff0000]B[-]C");
    UIGeometry geometry;
    label->Fill(geometry);
    // The colour tags produce no quads, leaving A, B and C. With four vertices to a quad, colours
    // 0, 4 and 8 belong to the first vertex of each letter.
    ASSERT_EQ(geometry.quadCount(), 3u);
    EXPECT_EQ(geometry.colors[0], Color(1, 1, 1, 0.5f));
    // The tag replaces red, green and blue but keeps the label's alpha of 0.5; [-] returns to the
    // label's own colour.
    EXPECT_EQ(geometry.colors[4], Color(1, 0, 0, 0.5f));
    EXPECT_EQ(geometry.colors[8], Color(1, 1, 1, 0.5f));
    label->supportEncoding = false;
    geometry.Clear();
    label->Fill(geometry);
    // With markup off the string is plain text: 1 + 8 + 1 + 3 + 1 = 14 characters, one quad for
    // each.
    EXPECT_EQ(geometry.quadCount(), 14u);  // every bracket prints
}

TEST_F(Widgets, ATextureWidgetNeedsATexture) {
    auto* widget = Child(cameraObject, "Photo")->AddComponent<UITexture>();
    UIGeometry geometry;
    // Without a texture, Fill must leave the geometry empty and there must be no material to draw
    // with.
    widget->Fill(geometry);
    EXPECT_TRUE(geometry.empty());
    EXPECT_EQ(widget->drawMaterial(), nullptr);
}
