#pragma once
// A UI picture: a sprite (or plain colour) stretched over its RectTransform, optionally filled only in part.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class Image final : public UiGraphic {
    ENGINE_COMPONENT(Image)
public:
    /// The sprite drawn (loads `_sprite`'s path on first use); null draws the colour alone.
    std::shared_ptr<Sprite> sprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// An image file by asset path; empty clears.
    void SetSpritePath(std::string path);
    const std::string& spritePath() const { return _spritePath; }
    bool hasSprite() const { return _sprite || !_spritePath.empty(); }

    ImageType type() const { return _fill.type; }
    void SetType(ImageType type) { _fill.type = type; }
    FillMethod fillMethod() const { return _fill.method; }
    void SetFillMethod(FillMethod method) { _fill.method = method; }
    int fillOrigin() const { return _fill.origin; }
    void SetFillOrigin(int origin) { _fill.origin = origin; }
    bool fillClockwise() const { return _fill.clockwise; }
    void SetFillClockwise(bool clockwise) { _fill.clockwise = clockwise; }
    /// Clamped to [0, 1] (NaN counts as 0); shows only with type Filled.
    float fillAmount() const { return _fill.amount; }
    void SetFillAmount(float amount);

    void DrawUi(UiDrawContext& context) override;
    void Describe(FieldVisitor& v) override;

private:
    std::string _spritePath;
    ImageFill _fill;
    mutable std::shared_ptr<Sprite> _sprite;
    mutable std::string _loadedPath;
};

}  // namespace engine
