/*
 * Puts a canvas into the engine's scene for each test and hangs rectangles and images under it.
 * The base SetUp has to run first in a derived fixture, since the helpers fall back to the canvas
 * it creates. Screen size and density are static and outlive a test, so they are saved in SetUp
 * and put back in TearDown.
 */
#pragma once
// A canvas at the reference resolution on a bare engine, and helpers to build UI trees.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRenderer.h"

namespace ui_test {

class UiFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs for each test in the process, so repeated registration has to be harmless.
        engine::RegisterUiComponents();
        // Saved before SetScreen overwrites the size.
        _savedWidth = engine::Screen::width;
        _savedHeight = engine::Screen::height;
        _savedDensity = engine::Screen::pixelsPerMillimetre;
        SetScreen(1920, 1080);
        engine::GameObject* root = Create("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::RectTransform>();
    }
    void TearDown() override {
        engine::Screen::width = _savedWidth;
        engine::Screen::height = _savedHeight;
        engine::Screen::pixelsPerMillimetre = _savedDensity;
        EngineFixture::TearDown();
    }
    static void SetScreen(int w, int h) {
        engine::Screen::width = w;
        engine::Screen::height = h;
    }

    /// A child of `parent` (the canvas by default) with a rectangle anchored at one point.
    engine::RectTransform* Box(const char* name, engine::Vector2 anchor, engine::Vector2 pivot,
                               engine::Vector2 position, engine::Vector2 size, engine::GameObject* parent = nullptr) {
        // Without a parent this reads the canvas, so SetUp must have run.
        engine::GameObject* object = Scene().CreateGameObject(name, &(parent ? parent : &canvas->gameObject())->transform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        // Both anchors share one point, so the size delta below is the rectangle's full size.
        rect->SetAnchors(anchor);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return rect;
    }
    // The centre counts from the parent's lower left corner, in canvas units. Centre {150, 100}
    // with size {100, 100} covers x 100 to 200 and y 50 to 150.
    engine::Image* ImageBox(const char* name, engine::Vector2 centre, engine::Vector2 size,
                            engine::GameObject* parent = nullptr) {
        auto* rect = Box(name, {0, 0}, {0.5f, 0.5f}, centre, size, parent);
        return rect->gameObject().AddComponent<engine::Image>();
    }

    engine::Canvas* canvas = nullptr;
    int _savedWidth = 0, _savedHeight = 0;
    float _savedDensity = 0.0f;
};

}  // namespace ui_test
