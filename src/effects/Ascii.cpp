// Loading the shader and the font strips, the material's life, and the shader parameters per draw.
#include "effects/Ascii.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"

namespace gearbrawl {

Ascii::Ascii(const Ascii& other)
    : CameraEffect(other),
      amount(other.amount),
      saturation(other.saturation),
      brightness(other.brightness),
      contrast(other.contrast),
      gamma(other.gamma),
      color(other.color),
      fontCount(other.fontCount),
      invertVCoord(other.invertVCoord),
      fontTexture(other.fontTexture),
      charset_(other.charset_),
      shader_(other.shader_) {}

void Ascii::Charset(AsciiCharset value) {
    for (const AsciiCharsetRow& row : asciiCharsets)
        if (row.charset == value) return SetCharset(row.charset, row.texturePath, row.fontCount);
    if (value == AsciiCharset::Custom) charset_ = value;
}

void Ascii::SetCharset(AsciiCharset charset, std::string_view texturePath, float count) {
    charset_ = charset;
    engine::Engine* e = object().engine();
    fontTexture = e ? e->resources().find<engine::Texture>(texturePath) : nullptr;
    if (!fontTexture) {
        engine::log::error("Texture '" + std::string(texturePath) + "' not found!");
        setEnabled(false);
        return;
    }
    fontCount = count;
}

void Ascii::CreateMaterial() {
    if (!shader_) return;
    material_.reset();
    // Only a full-screen program can redraw the camera image.
    if (shader_->kind == engine::Shader::Kind::fullscreen && shader_->passCount() >= 2)
        material_ = engine::Material::create(shader_);
    if (!material_) {
        engine::log::warning("'" + object().name() + "' material null.");
        return;
    }
    material_->name = "Ascii (" + object().name() + ")";
    for (const AsciiCharsetRow& row : asciiCharsets)
        if (row.charset == charset_) return SetCharset(row.charset, row.texturePath, row.fontCount);
}

void Ascii::awake() {
    shader_ = engine().resources().find<engine::Shader>(asciiShaderPath);
    if (shader_) return;
    engine::log::error("Ascii shader not found.");
    setEnabled(false);
}

void Ascii::onEnable() {
    if (engine::Renderer* r = renderer(); r && !r->supportsImageEffects()) {
        engine::log::error("Hardware not support Image Effects.");
        setEnabled(false);
        return;
    }
    if (!shader_) {
        engine::log::error("'" + std::string(typeName()) + "' shader null.");
        setEnabled(false);
        return;
    }
    CreateMaterial();
    if (!material_) setEnabled(false);
}

void Ascii::onDisable() { material_.reset(); }

void Ascii::onRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    // Nothing to draw with: the image goes on unchanged rather than leaving the screen black.
    if (!material_ || !fontTexture || !(fontCount > 0)) {
        blit(source, destination);
        return;
    }
    engine::Renderer* r = renderer();
    if (!r) return;
    setShaderParameters(r->screenSize());
    blit(source, destination, material_.get(), r->settings().linearColorSpace ? 1 : 0);
}

void Ascii::setShaderParameters(engine::Vec2 screen) {
    const float glyphWidth = static_cast<float>(fontTexture->width()) / fontCount;
    const int glyphHeight = fontTexture->height();
    // Columns keep their fraction; rows are whole strip heights, the remainder dropped.
    const float columns = screen.x / glyphWidth;
    const float rows = glyphHeight > 0 ? static_cast<float>(static_cast<int>(screen.y) / glyphHeight) : 0.0f;
    engine::Material& m = *material_;
    m.setFloat("_Amount", amount);
    m.setFloat("_Saturation", saturation);
    m.setFloat("_Brightness", brightness);
    m.setFloat("_Contrast", contrast + 1);
    // A gamma of zero or less has no reciprocal worth drawing: it counts as 1.
    m.setFloat("_Gamma", gamma > 0 ? 1 / gamma : 1.0f);
    m.setFloat("_InvertVCoord", invertVCoord);
    m.setColor("_Color", color);
    m.setVector("_FontParams", {glyphWidth, static_cast<float>(glyphHeight), columns, rows});
    m.setFloat("_FontCount", fontCount);
    m.setTexture("_FontTexture", fontTexture);
    // Player 2's half in the table layout is drawn turned: its glyphs turn with it.
    const auto* cam = object().getComponent<engine::Camera>();
    m.setFloat("_Turned", cam && cam->turned ? 1.0f : 0.0f);
}

}  // namespace gearbrawl
