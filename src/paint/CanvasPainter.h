// Paints a robot model through its texture coordinates: each touch on the model places a stamp
// on a flat canvas that an orthographic camera draws into the model's render texture; the bake
// flattens the stamps into the canvas's base picture and writes it as the player's PNG file.
// TexturePainter (Player 1) and TexturePainter2 (Player 2) are its two classes.
#pragma once
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "paint/Painter_BrushMode.h"

namespace gearbrawl {

class CanvasPainter : public engine::Behaviour {
public:
    engine::ObjectRef UIPanel;
    engine::ObjectRef brushCursor;     // a child of the canvas with a SpriteRenderer
    engine::ObjectRef brushContainer;  // its local x and y are canvas coordinates
    engine::Ref<engine::Camera> sceneCamera;
    engine::Ref<engine::Camera> canvasCam;
    std::shared_ptr<engine::Sprite> cursorPaint, cursorDecal;
    std::shared_ptr<engine::RenderTexture> canvasTexture;
    std::shared_ptr<engine::Material> baseMaterial;
    Painter_BrushMode mode = Painter_BrushMode::PAINT;
    float brushSize = 3;
    engine::Color brushColor{0, 0, 0, 0};
    int brushCounter = 0;
    int MAX_BRUSH_COUNT = 1000;
    bool saving = false;

    static constexpr float rayLength = 200;
    static constexpr const char* brushEntityPath = "TexturePainter-Instances/BrushEntity";
    static constexpr const char* decalEntityPath = "TexturePainter-Instances/DecalEntity";

    void update() override;
    void onDestroy() override;

    bool HitTestUVPosition(engine::Vec3& uvWorldPosition, int i);
    void DoAction();
    void UpdateBrushCursor();
    void SaveTexture();
    engine::Routine SaveTextureToFile(std::shared_ptr<engine::Texture> savedTexture);
    void ShowCursor() { saving = false; }
    void SetBrushMode(Painter_BrushMode brushMode);
    void SetBrushSize(float newBrushSize);

    // The player's differing values.
    virtual std::string_view paintTag() const = 0;
    virtual std::string_view fileName() const = 0;
    virtual engine::Color selectorColor() = 0;

    // For tests and the console: stamps on the canvas now, textures baked and still held.
    int stampCount() const;
    int liveBakedTextures() const;
    std::string canvasSize() const;

private:
    // Draws the canvas once without the cursor and reads it back (RGB, no mipmaps).
    std::shared_ptr<engine::Texture> bakeCanvas();
    bool writeFile(const engine::Texture& texture);

    // What the last bake produced, and whether the canvas has changed since.
    std::shared_ptr<engine::Texture> lastBake_;
    bool dirty_ = true;
    // Baked textures a write routine may still hold; released once it ends.
    std::vector<std::weak_ptr<engine::Texture>> baked_;
};

}  // namespace gearbrawl
