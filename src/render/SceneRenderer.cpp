#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RawImage.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "render/SpritePainter.h"

namespace Render {
namespace {

constexpr int64_t kKeepFrames = 300;
constexpr float kInvisible = 1.0f / 512;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

int Round(float v) { return static_cast<int>(std::lround(v)); }

void SetDrawColor(SDL_Renderer* renderer, Engine::Color color, float alpha) {
    const Uint8 a = Byte(color.a * alpha);
    // Opaque fills skip blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Byte(color.r), Byte(color.g), Byte(color.b), a);
}

void Tint(SDL_Texture* texture, Engine::Color color, float alpha) {
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a * alpha));
}

// FNV-1a over the bytes of the values that decide what a frame looks like.
class Hasher {
public:
    template <class T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    void Add(const std::string& text) {
        Add(text.size());
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    }
    uint64_t Value() const { return hash; }

private:
    uint64_t hash = 14695981039346656037ull;
};

SDL_Rect Snap(const Engine::Rect& r) {
    const int x0 = Round(r.x), y0 = Round(r.y);
    return {x0, y0, Round(r.x + r.width) - x0, Round(r.y + r.height) - y0};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer(renderer), text(renderer) {}

SceneRenderer::~SceneRenderer() { ClearCaches(); }

void SceneRenderer::ClearCaches() {
    for (auto& [key, cached] : textures)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    textures.clear();
    for (auto& [key, picture] : pictures)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    pictures.clear();
    missingSprites.clear();
    text.Clear();
}

uint64_t SceneRenderer::Signature(Engine::Scene& scene, const Viewport& viewport) {
    ViewLayout::Collect(scene, placed);
    Hasher h;
    h.Add(viewport.PixelWidth());
    h.Add(viewport.PixelHeight());
    h.Add(SpritePainter::For(scene).Version());
    h.Add(backgroundColor);
    h.Add(barColor);
    h.Add(focusObject);
    for (const auto* object : highlights) h.Add(object);
    for (const PlacedView& view : placed) {
        h.Add(view.object);
        h.Add(view.rect);
        h.Add(view.scale);
        h.Add(view.motionScale);
        h.Add(view.alpha);
        if (auto* image = view.object->GetComponent<Engine::Image>(); image && image->isActiveAndEnabled()) {
            h.Add(image->sprite);
            h.Add(image->shape);
            h.Add(image->color);
            h.Add(image->cornerRadius);
            h.Add(image->fillAmount);
            h.Add(image->preserveAspect);
        }
        if (auto* raw = view.object->GetComponent<Engine::RawImage>(); raw && raw->isActiveAndEnabled()) {
            h.Add(raw->texture.get());
            h.Add(raw->color);
        }
        if (auto* label = view.object->GetComponent<Engine::Label>(); label && label->isActiveAndEnabled()) {
            h.Add(label->text());
            h.Add(label->fontSize);
            h.Add(label->bold);
            h.Add(label->color);
            h.Add(label->align);
            h.Add(label->wrap);
        }
    }
    return h.Value();
}

bool SceneRenderer::DrawIfChanged(Engine::Scene& scene, const Viewport& viewport) {
    const uint64_t signature = Signature(scene, viewport);
    if (frame > 0 && signature == lastSignature) return false;
    Draw(scene, viewport);
    return true;
}

void SceneRenderer::Draw(Engine::Scene& scene, const Viewport& viewport) {
    SpritePainter& sprites = SpritePainter::For(scene);
    if (&sprites != painter || sprites.Version() != painterVersion) {
        // Another registry or new painters: painted copies may be stale.
        std::erase_if(textures, [](auto& entry) {
            if (entry.first.rfind("sprite:", 0) != 0) return false;
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
        missingSprites.clear();
        painter = &sprites;
        painterVersion = sprites.Version();
    }

    SDL_RenderSetClipRect(renderer, nullptr);
    SetDrawColor(renderer, barColor, 1);
    SDL_RenderClear(renderer);
    const SDL_Rect area = Snap(viewport.Area());
    SetDrawColor(renderer, backgroundColor, 1);
    SDL_RenderFillRect(renderer, &area);

    lastSignature = Signature(scene, viewport);
    const float unit = viewport.Scale();
    for (size_t i = FirstVisible(viewport); i < placed.size(); ++i) {
        const PlacedView& view = placed[i];
        if (view.alpha <= kInvisible) continue;
        if (auto* image = view.object->GetComponent<Engine::Image>(); image && image->isActiveAndEnabled())
            DrawImage(*image, view, viewport);
        if (auto* raw = view.object->GetComponent<Engine::RawImage>(); raw && raw->isActiveAndEnabled())
            DrawRaw(*raw, view, viewport);
        if (auto* label = view.object->GetComponent<Engine::Label>(); label && label->isActiveAndEnabled()) {
            const float zoom = view.motionScale.y;
            text.Draw(*label, viewport.ToPixels(view.rect), unit * view.scale.y, zoom, view.alpha,
                      [&](const std::string& key, const Engine::Rect& box, float alpha) {
                          DrawSprite(key, box, zoom, Engine::Color{}, alpha);
                      });
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    DrawHighlights(viewport);
    DrawFocusRing(viewport);
    text.EndFrame();
    ++frame;
    if (frame % 120 == 0) EvictUnused();
}

size_t SceneRenderer::FirstVisible(const Viewport& viewport) const {
    // An opaque rectangle over the whole screen (a page's backdrop) hides everything drawn before it, which
    // the software renderer would otherwise blend pixel by pixel.
    const Engine::Rect area = viewport.Area();
    for (size_t i = placed.size(); i-- > 0;) {
        const PlacedView& view = placed[i];
        const auto* image = view.object->GetComponent<Engine::Image>();
        if (!image || !image->isActiveAndEnabled() || !image->sprite.empty() || image->shape != Engine::ImageShape::RECT ||
            image->fillAmount < 1 || Byte(image->color.a * view.alpha) < 255)
            continue;
        const Engine::Rect box = viewport.ToPixels(view.rect);
        if (box.x <= area.x + 0.5f && box.y <= area.y + 0.5f && box.x + box.width >= area.x + area.width - 0.5f &&
            box.y + box.height >= area.y + area.height - 0.5f)
            return i;
    }
    return 0;
}

void SceneRenderer::DrawImage(const Engine::Image& image, const PlacedView& view, const Viewport& viewport) {
    const float alpha = view.alpha;
    if (image.color.a * alpha <= kInvisible || (image.shape == Engine::ImageShape::NONE && image.sprite.empty())) return;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    Engine::Rect box = viewport.ToPixels(view.rect);
    if (box.width < 0.5f || box.height < 0.5f) return;
    const float unitScale = std::min(view.scale.x * view.motionScale.x, view.scale.y * view.motionScale.y);
    const float radius = image.cornerRadius * viewport.Scale() * unitScale;
    if (fill < 1 && image.sprite.empty() && image.shape == Engine::ImageShape::ROUNDED &&
        box.width * fill >= 2 * std::min(radius, box.height / 2)) {
        // A rounded gauge keeps its rounded end: the bar shortens instead of being cut.
        box.width *= fill;
        DrawRounded(box, radius, image.color, alpha);
        return;
    }
    if (fill < 1) {
        // Gauges fill from the left: everything right of the fill is cut away.
        const int left = static_cast<int>(std::floor(box.x));
        const SDL_Rect clip{left, static_cast<int>(std::floor(box.y)), Round(box.x + box.width * fill) - left,
                            static_cast<int>(std::ceil(box.height)) + 1};
        if (clip.w <= 0) return;
        SDL_RenderSetClipRect(renderer, &clip);
    }
    const float zoom = std::max(view.motionScale.x, view.motionScale.y);
    if (!image.sprite.empty()) {
        if (image.preserveAspect) {
            const float side = std::min(box.width, box.height);
            box = {box.x + (box.width - side) / 2, box.y + (box.height - side) / 2, side, side};
        }
        DrawSprite(image.sprite, box, zoom, image.color, alpha);
    } else if (image.shape == Engine::ImageShape::RECT) {
        SetDrawColor(renderer, image.color, alpha);
        const SDL_Rect r = Snap(box);
        SDL_RenderFillRect(renderer, &r);
    } else if (image.shape == Engine::ImageShape::ROUNDED) {
        DrawRounded(box, radius, image.color, alpha);
    } else if (image.shape == Engine::ImageShape::CIRCLE) {
        const int w = std::max(1, Round(box.width / zoom));
        const int h = std::max(1, Round(box.height / zoom));
        SDL_Texture* texture = ShapeTexture("ellipse:" + std::to_string(w) + "x" + std::to_string(h), w, h,
                                            [&](Canvas& canvas) { canvas.FillEllipse({0, 0, float(w), float(h)}, {}); });
        if (texture) {
            Tint(texture, image.color, alpha);
            const SDL_Rect dst = Snap(box);
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
        }
    }
    if (fill < 1) SDL_RenderSetClipRect(renderer, nullptr);
}

void SceneRenderer::DrawRaw(const Engine::RawImage& image, const PlacedView& view, const Viewport& viewport) {
    if (!image.texture || image.color.a * view.alpha <= kInvisible) return;
    auto [it, added] = pictures.try_emplace(image.texture.get());
    DecodedPicture& picture = it->second;
    if (!added && picture.bytes.lock() != image.texture) {
        // The address was reused by other bytes.
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        picture = DecodedPicture{};
        added = true;
    }
    picture.lastUsed = frame;
    if (added) {
        picture.bytes = image.texture;
        SDL_RWops* source = SDL_RWFromConstMem(image.texture->data(), static_cast<int>(image.texture->size()));
        SDL_Surface* surface = source ? IMG_Load_RW(source, 1) : nullptr;
        if (!surface) {
            Engine::Log::Warning(std::string("[SceneRenderer] a picture could not be decoded: ") + IMG_GetError());
        } else {
            picture.texture = SDL_CreateTextureFromSurface(renderer, surface);
            picture.width = surface->w;
            picture.height = surface->h;
            SDL_FreeSurface(surface);
            if (picture.texture) {
                SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
            }
        }
    }
    if (!picture.texture || picture.width <= 0 || picture.height <= 0) return;
    const Engine::Rect box = viewport.ToPixels(view.rect);
    const float k = std::min(box.width / picture.width, box.height / picture.height);
    const float w = picture.width * k, h = picture.height * k;
    const SDL_FRect dst{box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
    Tint(picture.texture, image.color, view.alpha);
    SDL_RenderCopyF(renderer, picture.texture, nullptr, &dst);
}

void SceneRenderer::DrawRounded(const Engine::Rect& box, float radius, Engine::Color color, float alpha) {
    const SDL_Rect r = Snap(box);
    const int corner = std::clamp(Round(radius), 0, std::min(r.w, r.h) / 2);
    SetDrawColor(renderer, color, alpha);
    if (corner < 1) {
        SDL_RenderFillRect(renderer, &r);
        return;
    }
    // Nine pieces: four corners cut from one smooth circle, and three flat bands between them.
    const int d = corner * 2;
    SDL_Texture* circle = ShapeTexture("circle:" + std::to_string(corner), d, d, [&](Canvas& canvas) {
        canvas.FillCircle({float(corner), float(corner)}, float(corner), {});
    });
    const SDL_Rect bands[3] = {{r.x + corner, r.y, r.w - d, corner},
                               {r.x, r.y + corner, r.w, r.h - d},
                               {r.x + corner, r.y + r.h - corner, r.w - d, corner}};
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer, &band);
    if (!circle) return;
    Tint(circle, color, alpha);
    const SDL_Rect sources[4] = {{0, 0, corner, corner}, {corner, 0, corner, corner}, {0, corner, corner, corner},
                                 {corner, corner, corner, corner}};
    const SDL_Rect targets[4] = {{r.x, r.y, corner, corner},
                                 {r.x + r.w - corner, r.y, corner, corner},
                                 {r.x, r.y + r.h - corner, corner, corner},
                                 {r.x + r.w - corner, r.y + r.h - corner, corner, corner}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopy(renderer, circle, &sources[i], &targets[i]);
}

void SceneRenderer::DrawSprite(const std::string& key, const Engine::Rect& box, float zoom, Engine::Color color,
                               float alpha) {
    if (!painter) return;
    if (!painter->Has(key)) {
        if (missingSprites.insert(key).second)
            Engine::Log::Warning("[SceneRenderer] no painter for sprite \"" + key + "\"");
        // A faint stand-in shows where the picture belongs.
        DrawRounded(box, std::min(box.width, box.height) * 0.2f, color, alpha * 0.25f);
        return;
    }
    // Painted at the size without motion, so a bouncing sprite is not repainted every frame.
    const float k = zoom > 0 ? zoom : 1;
    const int w = std::max(1, Round(box.width / k));
    const int h = std::max(1, Round(box.height / k));
    SDL_Texture* texture = ShapeTexture("sprite:" + key + ":" + std::to_string(w) + "x" + std::to_string(h), w, h,
                                        [&](Canvas& canvas) { painter->PaintSprite(key, canvas); });
    if (!texture) return;
    Tint(texture, color, alpha);
    if (k == 1) {
        const SDL_Rect dst{Round(box.x), Round(box.y), w, h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
    } else {
        const SDL_FRect dst{box.x, box.y, box.width, box.height};
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    }
}

SDL_Texture* SceneRenderer::ShapeTexture(const std::string& cacheKey, int width, int height,
                                         const std::function<void(Canvas&)>& paint) {
    auto [it, added] = textures.try_emplace(cacheKey);
    it->second.lastUsed = frame;
    if (!added) return it->second.texture;
    Canvas canvas(width, height);
    try {
        paint(canvas);
    } catch (const std::exception& e) {
        Engine::Log::Error("[SceneRenderer] painting \"" + cacheKey + "\" failed: " + e.what());
    }
    std::vector<uint32_t> pixels = canvas.ToArgb();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), canvas.Width(), canvas.Height(), 32,
                                                              canvas.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    it->second.texture = texture;
    return texture;
}

namespace {
// The ring's parts in reference pixels: its distance from the control and its bands.
constexpr float kRingGap = 4;
constexpr float kRingDark = 4;
constexpr float kRingBright = 6;
float RingWidth(float unit) { return std::max(2.0f, kRingDark * unit) * 2 + std::max(3.0f, kRingBright * unit); }
}  // namespace

Engine::Rect SceneRenderer::FocusRingBounds(const Engine::Rect& box, float unit) {
    const float out = std::max(2.0f, kRingGap * unit) + RingWidth(unit);
    return {box.x - out, box.y - out, box.width + 2 * out, box.height + 2 * out};
}

void SceneRenderer::DrawHighlights(const Viewport& viewport) {
    if (highlights.empty()) return;
    const float unit = viewport.Scale();
    const float width = std::max(2.0f, 5 * unit);
    for (const PlacedView& view : placed) {
        if (std::find(highlights.begin(), highlights.end(), view.object) == highlights.end() || view.alpha <= kInvisible)
            continue;
        const SDL_Rect box = Snap(viewport.ToPixels(view.rect));
        if (box.w < 4 || box.h < 4) continue;
        const auto* image = view.object->GetComponent<Engine::Image>();
        const float radius = (image && image->shape == Engine::ImageShape::ROUNDED ? image->cornerRadius : 8) * unit * view.scale.y;
        const std::string key = "highlight:" + std::to_string(box.w) + "x" + std::to_string(box.h) + ":" + std::to_string(Round(radius));
        SDL_Texture* edge = ShapeTexture(key, box.w, box.h, [&](Canvas& canvas) {
            const Engine::Rect inner{width / 2, width / 2, box.w - width, box.h - width};
            canvas.StrokeRoundedRect(inner, std::max(0.0f, radius - width / 2), width, Engine::Color::FromHex(HIGHLIGHT));
        });
        if (!edge) continue;
        Tint(edge, Engine::Color{}, view.alpha);
        SDL_RenderCopy(renderer, edge, nullptr, &box);
    }
}

void SceneRenderer::DrawFocusRing(const Viewport& viewport) {
    if (!focusObject) return;
    const auto it = std::find_if(placed.begin(), placed.end(), [&](const PlacedView& v) { return v.object == focusObject; });
    if (it == placed.end()) return;
    const float unit = viewport.Scale();
    const SDL_Rect bounds = Snap(FocusRingBounds(viewport.ToPixels(it->rect), unit));
    if (bounds.w < 4 || bounds.h < 4) return;
    const float width = RingWidth(unit);
    const float bright = std::max(3.0f, kRingBright * unit);
    // The ring's corners follow the control's own, further out by the ring's distance.
    const auto* image = focusObject->GetComponent<Engine::Image>();
    const float corner = image && image->shape == Engine::ImageShape::ROUNDED ? image->cornerRadius : 8;
    const float radius = corner * unit * it->scale.y + std::max(2.0f, kRingGap * unit) + width / 2;
    const std::string key = "focus:" + std::to_string(bounds.w) + "x" + std::to_string(bounds.h) + ":" +
                            std::to_string(Round(width * 4));
    SDL_Texture* ring = ShapeTexture(key, bounds.w, bounds.h, [&](Canvas& canvas) {
        const Engine::Rect middle{width / 2, width / 2, bounds.w - width, bounds.h - width};
        canvas.StrokeRoundedRect(middle, radius, width, Engine::Color::FromHex(FOCUS_DARK));
        canvas.StrokeRoundedRect(middle, radius, bright, Engine::Color::FromHex(FOCUS_BRIGHT));
    });
    if (!ring) return;
    Tint(ring, Engine::Color{}, 1);
    SDL_RenderCopy(renderer, ring, nullptr, &bounds);
}

void SceneRenderer::EvictUnused() {
    std::erase_if(pictures, [&](auto& entry) {
        if (frame - entry.second.lastUsed <= kKeepFrames && !entry.second.bytes.expired()) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    std::erase_if(textures, [&](auto& entry) {
        if (frame - entry.second.lastUsed <= kKeepFrames) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace Render
