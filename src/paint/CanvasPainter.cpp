// Stamping under touches, the bake at the stamp limit or on request, and the file it writes.
#include "paint/CanvasPainter.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "paint/PaintFile.h"

namespace gearbrawl {

using engine::Vec3;

namespace {

// Null is ignored, and an object already in the wanted state is left alone, so calling this every
// frame doesn't repeat setActive.
void setShown(engine::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->setActive(shown);
}

// The picture as 8-bit RGB at `width` x `height` (nearest pixel), for a base picture of another size.
engine::Image rgbAt(const engine::Image& from, int width, int height) {
    engine::Image out(width, height, 3);
    if (from.empty()) return out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer scaling keeps the index inside the source: from width 4 to width 8, x = 5
            // reads column 2 and the last, x = 7, reads column 3.
            const std::uint8_t* p = from.at(x * from.width / width, y * from.height / height);
            std::uint8_t* q = out.at(x, y);
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    return out;
}

}  // namespace

// Each frame runs in a fixed order: take the selector's colour, hide or show the panel, stamp,
// then move the cursor. DoAction and UpdateBrushCursor repeat the hit test for themselves, so the
// point found here only decides the panel.
void CanvasPainter::update() {
    brushColor = selectorColor();
    auto& input = engine::inputOf(engine());
    const int touches = input.touchCount();
    if (touches > 0) {
        engine::Vec3 p;
        for (int i = 0; i < touches; ++i) {
            bool onModel = HitTestUVPosition(p, i);
            setShown(UIPanel.get(), !onModel);
            // One finger on the model is enough to hide the panel; without the break, a later
            // finger off the model would show it again.
            if (onModel) break;
        }
        DoAction();
    } else {
        setShown(UIPanel.get(), true);
    }
    UpdateBrushCursor();
}

// Writes uvWorldPosition only when it returns true; on false the caller's value is untouched and
// must not be used.
bool CanvasPainter::HitTestUVPosition(Vec3& uvWorldPosition, int i) {
    const auto& touches = engine::inputOf(engine()).touches();
    engine::Camera* cam = sceneCamera.get();
    auto* physics = engine().subsystem<engine::Physics>();
    if (i < 0 || i >= static_cast<int>(touches.size()) || !cam || !physics) return false;
    // A touch outside this painter's view belongs to the other half.
    auto ray = cam->screenPointToRay(touches[static_cast<std::size_t>(i)].position);
    if (!ray) return false;
    auto hit = physics->raycast(*ray, rayLength);
    if (!hit) return false;
    if (!hit->object || hit->object->tag() != paintTag()) return false;
    if (!dynamic_cast<engine::MeshCollider*>(hit->collider)) return false;
    if (!hit->collider->isMeshWithMesh()) return false;
    float s = canvasCam ? canvasCam->orthographicSize : 0.5f;
    // Moves the origin from the texture's corner to the canvas centre: with a half height of 0.5,
    // the texture coordinate (0.75, 0.5) becomes (0.25, 0).
    uvWorldPosition = {hit->textureCoord.x - s, hit->textureCoord.y - s, 0};
    return true;
}

// Does nothing while a bake is pending, so no stamp lands between reaching the limit and the
// canvas being flattened.
void CanvasPainter::DoAction() {
    if (saving) return;
    const int touches = engine::inputOf(engine()).touchCount();
    for (int i = 0; i < touches; ++i) {
        Vec3 p;
        if (HitTestUVPosition(p, i)) {
            bool paint = mode == Painter_BrushMode::PAINT;
            engine::GameObject* t = engine().resources().findTemplate(paint ? brushEntityPath : decalEntityPath);
            engine::GameObject* container = brushContainer.get();
            if (t && container) {
                engine::GameObject& stamp = scene().instantiate(*t, container);
                stamp.setLayer(container->layer());  // drawn by the canvas camera only
                if (paint)
                    if (auto* sprite = stamp.getComponent<engine::SpriteRenderer>()) sprite->color = brushColor;
                stamp.setLocalPosition(p);
                stamp.setLocalScale({brushSize, brushSize, brushSize});
                dirty_ = true;
            }
            // Only further stamps of this frame see it: the next frame takes the selector's colour again.
            brushColor.a = 2 * brushSize;
        }
        // Counts touches per frame, whether or not they hit: at the default limit of 1000, one
        // finger held down starts a bake after 1000 frames, two after 500.
        brushCounter += 1;
        if (brushCounter >= MAX_BRUSH_COUNT) {
            setShown(brushCursor.get(), false);
            // Set before the delayed call so that stamping stops at once; ShowCursor clears it 0.1
            // s after SaveTexture has run.
            saving = true;
            invoke("SaveTexture", 0.1f);
        }
    }
}

// With several touches the last in the list decides whether and where the cursor shows; with none
// it stays as it was.
void CanvasPainter::UpdateBrushCursor() {
    engine::GameObject* cursor = brushCursor.get();
    const int touches = engine::inputOf(engine()).touchCount();
    for (int i = 0; i < touches; ++i) {
        Vec3 p;
        if (!HitTestUVPosition(p, i) || saving) {
            setShown(cursor, false);
        } else if (cursor) {
            setShown(cursor, true);
            engine::GameObject* container = brushContainer.get();
            // The hit point is local to the container while the cursor is placed in the world.
            // Only the container's position is added, so cursor and stamp coincide as long as the
            // container is neither rotated nor scaled.
            cursor->setPosition(p + (container ? container->position() : Vec3{}));
        }
    }
}

std::shared_ptr<engine::Texture> CanvasPainter::bakeCanvas() {
    engine::RenderTexture* canvas = canvasTexture.get();
    const int w = canvas ? canvas->width() : 1, h = canvas ? canvas->height() : 1;
    engine::Camera* cam = canvasCam.get();
    auto* renderer = engine().subsystem<engine::Renderer>();
    const bool drawable = canvas && cam && cam->isActiveAndEnabled() && renderer && renderer->drawsPixels();
    // Nothing changed since the last bake: the same picture again, also when nobody draws the canvas.
    if (!dirty_ && stampCount() == 0 && lastBake_) return lastBake_;

    engine::Image picture;
    if (drawable) {
        // The cursor is a guide on the canvas, not paint: drawn without it, then put back as it was.
        engine::GameObject* cursor = brushCursor.get();
        bool cursorShown = cursor && cursor->activeSelf();
        setShown(cursor, false);
        bool drawn = renderer->drawCameraNow(*cam);
        setShown(cursor, cursorShown);
        if (drawn) picture = canvas->readPixels(3);
    }
    // Empty when the canvas could not be drawn or read back.
    if (picture.empty()) {
        // The canvas cannot be drawn now: the last bake, else the base picture, stands for it.
        if (lastBake_ && stampCount() == 0) return lastBake_;
        auto base = baseMaterial ? baseMaterial->mainTexture() : nullptr;
        // Without a canvas texture w and h are both 1, so the result is a single pixel.
        picture = rgbAt(base ? base->image() : engine::Image(w, h, 3), w, h);
    }
    auto texture = std::make_shared<engine::Texture>(std::move(picture));
    texture->mipmaps = false;
    texture->name = std::string(fileName());
    return texture;
}

// The order matters: the stamps must still exist when the canvas is drawn, and the base material
// takes the flattened picture before they are destroyed, so the paint stays on the canvas.
void CanvasPainter::SaveTexture() {
    brushCounter = 0;
    auto texture = bakeCanvas();
    if (baseMaterial) baseMaterial->setMainTexture(texture);
    if (engine::GameObject* container = brushContainer.get())
        for (const auto& stamp : container->children()) scene().destroy(*stamp);
    lastBake_ = texture;
    dirty_ = false;
    std::erase_if(baked_, [](const auto& w) { return w.expired(); });
    // bakeCanvas may hand back the previous texture; listing it once keeps liveBakedTextures from
    // counting it twice.
    if (std::none_of(baked_.begin(), baked_.end(), [&](const auto& w) { return w.lock() == texture; }))
        baked_.push_back(texture);
    startRoutine(SaveTextureToFile(texture));
    invoke("ShowCursor", 0.1f);
}

// The texture is taken by value so that the routine shares ownership across its wait; a reference
// could outlive the caller's pointer.
engine::Routine CanvasPainter::SaveTextureToFile(std::shared_ptr<engine::Texture> savedTexture) {
    brushCounter = 0;
    writeFile(*savedTexture);
    co_await engine::nextFrame();
}

bool CanvasPainter::writeFile(const engine::Texture& texture) {
    return paintFile::write(paintFile::pathOf(fileName()), texture.image());
}

// Any mode other than PAINT gets the decal cursor, matching DoAction's choice of template.
void CanvasPainter::SetBrushMode(Painter_BrushMode brushMode) {
    mode = brushMode;
    if (auto* cursor = brushCursor.get())
        if (auto* sprite = cursor->getComponent<engine::SpriteRenderer>())
            sprite->sprite = brushMode != Painter_BrushMode::PAINT ? cursorDecal : cursorPaint;
}

// The cursor takes the same scale as the next stamps, so it previews their size; stamps already
// placed keep theirs.
void CanvasPainter::SetBrushSize(float newBrushSize) {
    brushSize = newBrushSize;
    if (auto* cursor = brushCursor.get()) cursor->setLocalScale({brushSize, brushSize, brushSize});
}

void CanvasPainter::onDestroy() { lastBake_.reset(); }

int CanvasPainter::stampCount() const {
    engine::GameObject* container = brushContainer.get();
    if (!container) return 0;
    // Stamps being removed are left out, so a bake right after SaveTexture can see an empty canvas
    // and reuse the last picture.
    return static_cast<int>(std::count_if(container->children().begin(), container->children().end(),
                                          [](const auto& c) { return !c->isBeingRemoved(); }));
}

int CanvasPainter::liveBakedTextures() const {
    return static_cast<int>(std::count_if(baked_.begin(), baked_.end(), [](const auto& w) { return !w.expired(); }));
}

std::string CanvasPainter::canvasSize() const {
    if (!canvasTexture) return "none";
    return std::to_string(canvasTexture->width()) + "x" + std::to_string(canvasTexture->height());
}

}  // namespace gearbrawl
