// The character-art screen effect: redraws its camera's image as a grid of glyphs from a font
// strip, with colour, brightness, contrast, saturation and gamma controls (the EMP's disturbance).
#pragma once
#include <memory>
#include <string_view>

#include "engine/render/renderer.h"

namespace gearbrawl {

// The built-in font strips; Custom keeps a designer-set strip and glyph count.
enum class AsciiCharset { Lucida_5x8_94 = 0, Courier_8x12_94 = 1, TimesNewRoman_11x15_4 = 2, Custom = 3 };

// What choosing a built-in charset loads.
struct AsciiCharsetRow {
    AsciiCharset charset;
    std::string_view texturePath;
    float fontCount;
};
inline constexpr AsciiCharsetRow asciiCharsets[] = {
    {AsciiCharset::Lucida_5x8_94, "Textures/Lucida_5x8_94", 94},
    {AsciiCharset::Courier_8x12_94, "Textures/Courier_8x12_94", 94},
    {AsciiCharset::TimesNewRoman_11x15_4, "Textures/TimesNewRoman_11x15_4", 4},
};
inline constexpr std::string_view asciiShaderPath = "Shaders/Ascii";

class Ascii final : public engine::CameraEffect {
public:
    float amount = 1;  // 0: the image as it is, 1: characters only
    float saturation = 1;
    float brightness = 0;
    float contrast = 0;   // the shader gets contrast + 1
    float gamma = 1;      // the shader gets its reciprocal
    engine::Color color = engine::Color::white();
    float fontCount = 0;  // glyphs side by side across fontTexture
    float invertVCoord = -1;
    std::shared_ptr<engine::Texture> fontTexture;

    Ascii() = default;
    // A copy builds its own material when it is enabled; it never shares this one's.
    Ascii(const Ascii& other);

    AsciiCharset Charset() const { return charset_; }
    // 0 ... 2 load that strip; Custom only records itself; any other value changes nothing.
    void Charset(AsciiCharset value);
    void SetCharset(AsciiCharset charset, std::string_view texturePath, float count);
    void CreateMaterial();

    const std::shared_ptr<engine::Shader>& shader() const { return shader_; }
    const std::shared_ptr<engine::Material>& material() const { return material_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

    static constexpr auto fields = engine::fieldList(
        engine::field("amount", &Ascii::amount), engine::field("saturation", &Ascii::saturation),
        engine::field("brightness", &Ascii::brightness), engine::field("contrast", &Ascii::contrast),
        engine::field("gamma", &Ascii::gamma), engine::field("color", &Ascii::color),
        engine::field("fontCount", &Ascii::fontCount), engine::field("invertVCoord", &Ascii::invertVCoord),
        engine::field("fontTexture", &Ascii::fontTexture), engine::property("charset", &Ascii::Charset),
        engine::property("Charset", &Ascii::Charset, &Ascii::Charset), engine::property("shader", &Ascii::shader),
        engine::property("material", &Ascii::material), engine::operation("SetCharset", &Ascii::SetCharset),
        engine::operation("CreateMaterial", &Ascii::CreateMaterial));

private:
    AsciiCharset charset_ = AsciiCharset::Lucida_5x8_94;
    std::shared_ptr<engine::Shader> shader_;
    std::shared_ptr<engine::Material> material_;

    void setShaderParameters(engine::Vec2 screen);
};

}  // namespace gearbrawl
