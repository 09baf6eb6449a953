/*
 * Checks how anchored rectangles turn into screen rectangles, how the canvas scaler picks its
 * factor and what the draw list hands to a renderer. Build makes one HUD hierarchy that the tests
 * share as a recipe, not as an instance: each caller creates its own Runtime first and may then
 * change the objects. Rectangles and scale factors are read straight after a change, without
 * stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::Rect;
using engine::Vector2;

engine::RectTransform* Element(const char* name, engine::GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 pivot, Vector2 position, Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// The tolerance is needed because the scaled cases write values such as 13.3333 with four
// decimals.
void ExpectRect(const Rect& got, Rect want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// The screen's size for one test (the screen is the process's).
struct ScreenSize {
    // The old size is read in the initialiser list, before the body changes it, so the destructor
    // can put it back even when a fatal assertion leaves the test early.
    ScreenSize(int w, int h) : oldW(engine::Screen::width()), oldH(engine::Screen::height()) { engine::Screen::SetSize(w, h); }
    ~ScreenSize() { engine::Screen::SetSize(oldW, oldH); }
    int oldW, oldH;
};

// A phone HUD laid out for 1920 x 1080 and scaled with the screen, matching the height.
class LayoutTest : public ::testing::Test {
protected:
    // Needs a living Runtime. The pointers it stores belong to the latest hierarchy and must not
    // be used after that Runtime is gone.
    void Build() {
        root = engine::GameObject::Create("Hud");
        auto* canvas = root->AddComponent<engine::Canvas>();
        (void)canvas;
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(1920.0f, 1080.0f);
        scaler->matchWidthOrHeight = 1.0f;
        // Stretched over the left half with a 20-unit margin.
        stretched = Element("Trackpad", root, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
        // Bottom-right corner, 200 x 200, 60 units in from both edges.
        corner = Element("Shoot", root, {1, 0}, {1, 0}, {1, 0}, {-60, 60}, {200, 200});
        // A child centred in the corner element.
        child = Element("Label", corner->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    }
    engine::GameObject* root = nullptr;
    engine::RectTransform* stretched = nullptr;
    engine::RectTransform* corner = nullptr;
    engine::RectTransform* child = nullptr;
};

TEST_F(LayoutTest, StretchedAndCornerAnchoredRectsAtTheReferenceAndAtASmallerScreen) {
    struct Case {
        int w, h;
        Rect stretched, corner, child;
    };
    for (const Case& c : {
             // Stretched: half of 1920 is 960, less 40 gives 920 wide, centred with 20 on each
             // side. Corner: its right edge is at 1920 - 60 = 1860, so x is 1660. Child: 200 - 20
             // = 180, inset by 10 from the corner element, so x is 1670 and y is 70.
             Case{1920, 1080, {20, 20, 920, 1040}, {1660, 60, 200, 200}, {1670, 70, 180, 180}},
             // 1280 x 720 is two thirds of the reference: everything scales by 2/3.
             Case{1280, 720, {13.3333f, 13.3333f, 613.3333f, 693.3333f}, {1106.6667f, 40, 133.3333f, 133.3333f},
                  {1113.3333f, 46.6667f, 120, 120}},
         }) {
        // A fresh Runtime for each case keeps the hierarchies apart. It comes before Build, which
        // creates objects in it.
        engine::Runtime runtime;
        ScreenSize size(c.w, c.h);
        Build();
        ExpectRect(stretched->screenRect(), c.stretched, "stretched");
        ExpectRect(corner->screenRect(), c.corner, "corner");
        ExpectRect(child->screenRect(), c.child, "child");
    }
}

TEST_F(LayoutTest, TheScalerBlendsWidthAndHeightAndAConstantScalerKeepsItsFactor) {
    engine::Runtime runtime;
    ScreenSize size(2400, 1080);  // wider than the reference: 1.25 by width, 1 by height
    Build();
    auto* scaler = root->GetComponent<engine::CanvasScaler>();
    auto* canvas = root->GetComponent<engine::Canvas>();
    scaler->matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas->effectiveScaleFactor(), 1.25f, 1e-5f);
    scaler->matchWidthOrHeight = 0.5f;
    // The blend is a geometric mean: the square root of 1.25 x 1 is about 1.118. An arithmetic
    // mean would give 1.125 and fail the tolerance.
    EXPECT_NEAR(canvas->effectiveScaleFactor(), std::sqrt(1.25f), 1e-5f);
    scaler->uiScaleMode = engine::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(canvas->effectiveScaleFactor(), 2.0f);
    // With the scaler disabled, its factor of 2 no longer counts and the canvas falls back to 1.
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->effectiveScaleFactor(), 1.0f);
}

TEST_F(LayoutTest, TheDrawListGivesWhatARendererNeedsInDrawingOrder) {
    engine::Runtime runtime;
    Build();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    auto* inner = corner->gameObject()->AddComponent<engine::CanvasGroup>();
    inner->alpha = 0.5f;
    auto* image = corner->gameObject()->AddComponent<engine::Image>();
    image->sprite = "button_round";
    image->color = engine::Color(1, 0, 0, 0.8f);
    image->type = engine::ImageType::Filled;
    image->fillAmount = 0.25f;
    auto* text = child->gameObject()->AddComponent<engine::Text>();
    text->SetText("30");
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::MiddleCenter;
    stretched->gameObject()->AddComponent<engine::Image>();

    // A second canvas with a higher sorting order draws over the first, whatever came first.
    auto* popup = engine::GameObject::Create("Popup");
    popup->AddComponent<engine::Canvas>()->sortingOrder = 5;
    auto* top = Element("Panel", popup, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    top->gameObject()->AddComponent<engine::Image>();
    // Set after the popup's order of 5, so both canvases have an explicit order and the HUD's
    // elements must come first.
    root->GetComponent<engine::Canvas>()->sortingOrder = 1;

    engine::UiDrawList list;
    // Building from the world takes in both canvases, not just the popup's. Within a canvas a
    // parent precedes its children, so the corner image comes before its label.
    list.Build(popup->world());
    const auto& items = list.items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].object, stretched->gameObject());
    EXPECT_EQ(items[1].object, corner->gameObject());
    EXPECT_EQ(items[2].object, child->gameObject());
    EXPECT_EQ(items[3].object, top->gameObject());
    // Only the root group applies here. The corner also lies under its own group, so its alpha is
    // 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.8f * 0.25f) << "nested groups multiply";
    EXPECT_EQ(*items[1].sprite, "button_round");
    EXPECT_EQ(items[1].imageType, engine::ImageType::Filled);
    EXPECT_FLOAT_EQ(items[1].fillAmount, 0.25f);
    EXPECT_EQ(items[2].kind, engine::UiDrawItem::Kind::Text);
    EXPECT_EQ(*items[2].text, "30");
    EXPECT_FLOAT_EQ(items[2].fontSize, 40.0f);
    EXPECT_EQ(items[2].alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(items[3].sortingOrder, 5);
    // The popup has no scaler and this test sets no size, so the expected rectangle depends on the
    // process's screen being 1920 x 1080. That is why ScreenSize must restore what it changed.
    ExpectRect(items[3].rect, {0, 0, 1920, 1080}, "full screen");

    inner->ignoreParentGroups = true;
    corner->gameObject()->SetActive(false);
    // Building again replaces the earlier items instead of adding to them. The corner image and
    // its label drop out, leaving the stretched image and the popup's panel.
    list.Build(popup->world());
    EXPECT_EQ(list.items().size(), 2u) << "an inactive element and its children are not drawn";
}

}  // namespace
