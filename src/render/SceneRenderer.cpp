/*
 * Draws the laid-out views of a scene through SDL and skips the work when nothing that shows has
 * changed. DrawIfChanged has Signature lay out and hash the views, then repaints the changed areas
 * of a kept picture and copies it to the screen; where render targets are not available it hands
 * over to Draw, which paints everything. Both end in DrawPlaced, which reads the views and boxes
 * that Signature has just filled in, so Signature has to run first. Shapes and sprites are painted
 * once on a Canvas and kept as textures under a text key, stamped with the drawing that last used
 * them, until EvictUnused drops them.
 */
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RawImage.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "render/ContrastCheck.h"
#include "render/SpritePainter.h"

namespace Render {
namespace {

// Counted in drawings, not in time: a still screen that is not redrawn ages nothing. The check
// runs at every 120th drawing, so an unused texture goes between 301 and 420 drawings after its
// last use.
constexpr int64_t kKeepFrames = 300;
// At this alpha the byte sent to SDL is already zero: 255 / 512 is 0.498, which rounds down.
constexpr float kInvisible = 1.0f / 512;
// Rounded panels up to this many pixels are drawn whole from a painted copy; larger ones as nine pieces,
// whose flat middle is a plain fill.
constexpr int kWholePanelPixels = 160 * 160;
// The side of the solid tiles that translucent fills are laid with on the software renderer.
constexpr int kTileSide = 128;

// Halves round away from zero, so 0.5 becomes 127.5 and then 128. Values outside 0 to 1 are
// clamped first, which keeps the cast from wrapping.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

int Round(float v) { return static_cast<int>(std::lround(v)); }

// Opacity is judged on the rounded byte, so an alpha of 0.999 (254.7, rounded to 255) already
// counts as opaque.
void SetDrawColor(SDL_Renderer* renderer, Engine::Color color, float alpha) {
    const Uint8 a = Byte(color.a * alpha);
    // Opaque fills skip blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Byte(color.r), Byte(color.g), Byte(color.b), a);
}

// The modulation stays on the texture after the copy. Cached textures are shared between views, so
// it has to be set again before each use.
void Tint(SDL_Texture* texture, Engine::Color color, float alpha) {
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a * alpha));
}

// FNV-1a over the bytes of the values that decide what a frame looks like.
class Hasher {
public:
    // Takes the raw bytes of the value, so a pointer counts by its address and not by what it
    // points at. Strings go to the overload below, which reads their characters.
    template <class T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    void Add(const std::string& text) {
        // The length goes in first so that neighbouring texts cannot run together: "ab" then "c"
        // hashes differently from "a" then "bc".
        Add(text.size());
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    }
    uint64_t Value() const { return hash; }

private:
    uint64_t hash = 14695981039346656037ull;
};

// Rounds the edges rather than the size, so boxes that touch still touch in whole pixels. A box
// from 0.4 to 10.6 covers 0 to 11, and the one that begins at 10.6 begins at 11.
SDL_Rect Snap(const Engine::Rect& r) {
    const int x0 = Round(r.x), y0 = Round(r.y);
    return {x0, y0, Round(r.x + r.width) - x0, Round(r.y + r.height) - y0};
}

}  // namespace

// When the renderer cannot be queried both flags stay false: fills go straight to SDL and each
// drawing is a full one, without a kept picture.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer(renderer), text(renderer) {
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
    software = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    targetsSupported = known && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

// The colour enters as bytes, alpha included, so colours that round alike share one painted panel.
// An opaque red panel of 100 by 40 with corner 8 gives "panel:100x40:8:ff0000ff".
std::string SceneRenderer::PanelKey(int width, int height, int corner, Engine::Color color) {
    char key[64];
    std::snprintf(key, sizeof key, "panel:%dx%d:%d:%02x%02x%02x%02x", width, height, corner, Byte(color.r),
                  Byte(color.g), Byte(color.b), Byte(color.a));
    return key;
}

// The textures belong to the SDL renderer, which is not destroyed here and has to outlive this
// object. The kept picture is in neither cache, so it is released on its own.
SceneRenderer::~SceneRenderer() {
    ClearCaches();
    if (keptPicture) SDL_DestroyTexture(keptPicture);
}

// Frees the painted copies; the next drawing paints what it needs again. The kept picture and the
// last signature stay, so this alone does not make DrawIfChanged draw. Forgetting the missing
// sprites lets each be warned about once more.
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

// Besides returning the hash, this refreshes the members the drawing reads: placed, and per view
// its hash, its pixel box and its object, all with the same index. The result covers the
// whole-screen values and each view in order.
uint64_t SceneRenderer::Signature(Engine::Scene& scene, const Viewport& viewport) {
    ViewLayout::Collect(scene, placed);
    Hasher h;
    h.Add(viewport.PixelWidth());
    h.Add(viewport.PixelHeight());
    h.Add(viewport.Area());
    h.Add(viewport.Zoom());
    h.Add(viewport.Pan());
    h.Add(Engine::DisplaySettings::HighContrast(scene));
    h.Add(SpritePainter::For(scene).Version());
    h.Add(backgroundColor);
    h.Add(barColor);
    // The focus ring and the lit tiles are drawn over the whole picture: when they change or move, all of
    // it is drawn again.
    h.Add(focusObject);
    for (const auto* object : highlights) h.Add(object);
    for (const PlacedView& view : placed)
        if (view.object == focusObject || std::find(highlights.begin(), highlights.end(), view.object) != highlights.end())
            h.Add(view.rect);
    // Taken before any view is added. DrawIfChanged compares this part alone to tell a change of
    // the whole screen, such as a zoom or a new background, from a change of single views.
    sceneHash = h.Value();
    viewHashes.resize(placed.size());
    viewBoxes.resize(placed.size());
    viewObjects.resize(placed.size());
    const Engine::Rect area = viewport.Area();
    for (size_t i = 0; i < placed.size(); ++i) {
        const PlacedView& view = placed[i];
        Hasher v;
        v.Add(view.object);
        v.Add(view.rect);
        v.Add(view.scale);
        v.Add(view.motionScale);
        v.Add(view.alpha);
        Engine::Rect box = viewport.ToPixels(view.rect);
        // A component that is switched off adds nothing, so turning it on or off changes the hash
        // and the view is drawn again.
        if (auto* image = view.object->GetComponent<Engine::Image>(); image && image->isActiveAndEnabled()) {
            v.Add(image->sprite);
            v.Add(image->shape);
            v.Add(image->color);
            v.Add(image->cornerRadius);
            v.Add(image->fillAmount);
            v.Add(image->preserveAspect);
        }
        if (auto* raw = view.object->GetComponent<Engine::RawImage>(); raw && raw->isActiveAndEnabled()) {
            // The picture counts by the address of its bytes; hashing the bytes themselves would
            // read the whole file each time.
            v.Add(raw->texture.get());
            v.Add(raw->color);
        }
        // The box stored for a label is wider than its layout box, because it decides what is
        // erased and redrawn. A box at y 100 that is 20 high gives a strip from 80 to 140.
        if (auto* label = view.object->GetComponent<Engine::Label>(); label && label->isActiveAndEnabled()) {
            v.Add(label->text());
            v.Add(label->fontSize);
            v.Add(label->bold);
            v.Add(label->color);
            v.Add(label->align);
            v.Add(label->wrap);
            // A line of text may run past its box: the whole width, a box's height above and below.
            box = {area.x, box.y - box.height, area.width, box.height * 3};
        }
        viewHashes[i] = v.Value();
        viewBoxes[i] = box;
        viewObjects[i] = view.object;
        h.Add(viewHashes[i]);
    }
    return h.Value();
}

// Returns false when the screen already shows this state and nothing was drawn.
bool SceneRenderer::DrawIfChanged(Engine::Scene& scene, const Viewport& viewport) {
    // What the last drawing showed, view by view.
    const uint64_t previousScene = sceneHash;
    // Signature overwrites these members, so the old values are moved out first; they are needed
    // below to find what changed and where it used to be.
    std::vector<uint64_t> previousHashes = std::move(viewHashes);
    std::vector<Engine::Rect> previousBoxes = std::move(viewBoxes);
    std::vector<const Engine::GameObject*> previousObjects = std::move(viewObjects);
    viewHashes.clear();
    viewBoxes.clear();
    viewObjects.clear();
    const uint64_t signature = Signature(scene, viewport);
    // Before the first drawing there is no earlier signature to compare with, hence the test on
    // the frame count.
    if (frame > 0 && signature == lastSignature) return false;
    if (!UseKeptPicture(viewport)) {
        Draw(scene, viewport);
        return true;
    }
    // Only the parts of the kept picture that changed are drawn again, then the picture is shown.
    std::vector<SDL_Rect> dirty;
    const SDL_Rect whole{0, 0, viewport.PixelWidth(), viewport.PixelHeight()};
    // The comparison by index below holds only while the same objects stand in the same order. A
    // view added, removed or reordered therefore redraws everything, as does a kept picture
    // without valid content.
    if (!keptPictureValid || previousScene != sceneHash || previousObjects != viewObjects) {
        dirty.push_back(whole);
    } else {
        std::vector<Engine::Rect> changed;
        for (size_t i = 0; i < viewHashes.size(); ++i) {
            if (viewHashes[i] == previousHashes[i]) continue;
            // Both places are needed: the old box to wipe the view from where it was, the new one
            // to show it where it is now.
            changed.push_back(previousBoxes[i]);
            changed.push_back(viewBoxes[i]);
        }
        dirty = DirtyAreas(changed, whole);
    }
    SDL_SetRenderTarget(renderer, keptPicture);
    DrawPlaced(scene, viewport, dirty);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    // The whole picture is copied even after a small change, because SDL does not promise that the
    // screen's back buffer keeps its content after it was presented.
    SDL_RenderCopy(renderer, keptPicture, nullptr, nullptr);
    keptPictureValid = true;
    lastSignature = signature;
    double drawn = 0;
    for (const SDL_Rect& r : dirty) drawn += static_cast<double>(r.w) * r.h;
    // For the share of the screen that was painted: one area of 100 by 50 on a screen of 1000 by
    // 500 gives 0.01. The lower bound of 1 avoids dividing by zero for an empty window.
    lastRedrawnShare = drawn / std::max(1.0, static_cast<double>(whole.w) * whole.h);
    return true;
}

// Makes sure a render target of the window's exact size exists. Returns false when the caller has
// to draw straight on the screen.
bool SceneRenderer::UseKeptPicture(const Viewport& viewport) {
    if (!targetsSupported) return false;
    const int w = viewport.PixelWidth(), h = viewport.PixelHeight();
    if (keptPicture && (keptWidth != w || keptHeight != h)) {
        SDL_DestroyTexture(keptPicture);
        keptPicture = nullptr;
    }
    if (!keptPicture) {
        // A new target has undefined content, so the next drawing has to fill all of it before
        // parts can be reused.
        keptPictureValid = false;
        keptPicture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!keptPicture) {
            // One failed creation turns render targets off for the life of this object, so it is
            // not tried again at each drawing.
            targetsSupported = false;
            return false;
        }
        SDL_SetTextureBlendMode(keptPicture, SDL_BLENDMODE_NONE);
        // Copied pixel for pixel: no filtering to pay for.
        SDL_SetTextureScaleMode(keptPicture, SDL_ScaleModeNearest);
        keptWidth = w;
        keptHeight = h;
    }
    return true;
}

std::vector<SDL_Rect> SceneRenderer::DirtyAreas(const std::vector<Engine::Rect>& changed, const SDL_Rect& whole) {
    // Whole pixels around each change (smoothed edges reach half a pixel out), nearby ones merged, at most
    // a few areas: each is a pass over the views.
    constexpr size_t kMostAreas = 4;
    constexpr int kNear = 16;
    std::vector<SDL_Rect> areas;
    const auto grown = [](const SDL_Rect& r, int by) { return SDL_Rect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; };
    for (const Engine::Rect& box : changed) {
        // Grows outward to whole pixels plus two. A box from 10.3 to 30.3 becomes 8 to 33: floor
        // 10 minus 2, and ceiling 31 plus 2.
        SDL_Rect r{static_cast<int>(std::floor(box.x)) - 2, static_cast<int>(std::floor(box.y)) - 2, 0, 0};
        r.w = static_cast<int>(std::ceil(box.x + box.width)) + 2 - r.x;
        r.h = static_cast<int>(std::ceil(box.y + box.height)) + 2 - r.y;
        SDL_Rect clipped{};
        // Changes wholly outside the window are dropped here and cost no pass.
        if (r.w <= 0 || r.h <= 0 || !SDL_IntersectRect(&r, &whole, &clipped)) continue;
        areas.push_back(clipped);
        // Merge until no two areas are near each other.
        for (bool merged = true; merged;) {
            // The search starts over after each merge, since the grown area may now be near one
            // that was already compared.
            merged = false;
            for (size_t a = 0; a < areas.size() && !merged; ++a)
                for (size_t b = a + 1; b < areas.size() && !merged; ++b) {
                    // Only one of the two is grown, so a gap of less than 16 pixels merges them:
                    // an area that ends at x 100 joins one that begins at 110, but not one that
                    // begins at 116.
                    const SDL_Rect near = grown(areas[a], kNear);
                    if (!SDL_HasIntersection(&near, &areas[b])) continue;
                    SDL_UnionRect(&areas[a], &areas[b], &areas[a]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
        }
        // Too many areas collapse into the one rectangle around them all. Repainting more pixels
        // once is preferred to walking the views for each area.
        if (areas.size() > kMostAreas) {
            SDL_Rect all = areas[0];
            for (const SDL_Rect& other : areas) SDL_UnionRect(&all, &other, &all);
            areas = {all};
        }
    }
    return areas;
}

void SceneRenderer::Draw(Engine::Scene& scene, const Viewport& viewport) {
    // Also fills the placed views that DrawPlaced goes through, so it has to come before it.
    lastSignature = Signature(scene, viewport);
    // Drawn straight on the screen: the kept picture no longer matches it.
    keptPictureValid = false;
    SDL_RenderSetClipRect(renderer, nullptr);
    // The whole window takes the bar colour first. DrawPlaced then fills only the screen area with
    // the background, and what is left uncovered forms the letterbox bars.
    SetDrawColor(renderer, barColor, 1);
    SDL_RenderClear(renderer);
    DrawPlaced(scene, viewport, {});
    lastRedrawnShare = 1;
}

// Paints the placed views into the current render target, once per area or once for the whole
// screen when no areas are given. The views must come from a Signature call for the same scene and
// viewport.
void SceneRenderer::DrawPlaced(Engine::Scene& scene, const Viewport& viewport, const std::vector<SDL_Rect>& areas) {
    SpritePainter& sprites = SpritePainter::For(scene);
    if (&sprites != painter || sprites.Version() != painterVersion) {
        // Another registry or new painters: painted copies may be stale.
        std::erase_if(textures, [](auto& entry) {
            if (entry.first.rfind("sprite:", 0) != 0) return false;
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
        // A key that had no painter may have one now, so it gets a fresh chance to be reported.
        missingSprites.clear();
        painter = &sprites;
        painterVersion = sprites.Version();
    }

    // Nothing spills into the bars: views beyond the screen's edge (the next world's panel, the hills of a
    // backdrop) are cut at the letterbox.
    const SDL_Rect screenArea = Snap(viewport.Area());
    const float unit = viewport.Scale();
    const bool highContrast = Engine::DisplaySettings::HighContrast(scene);
    // With high contrast each text takes its colour from the panels behind it, found once per drawing.
    const std::vector<ContrastCheck::Panel> panels =
        highContrast ? ContrastCheck::Panels(placed) : std::vector<ContrastCheck::Panel>{};
    const size_t first = FirstVisible(viewport);
    // No areas: the whole screen in one pass.
    const size_t passes = areas.empty() ? 1 : areas.size();
    for (size_t pass = 0; pass < passes; ++pass) {
        const SDL_Rect* area = areas.empty() ? nullptr : &areas[pass];
        SDL_RenderSetClipRect(renderer, area);
        if (area) {
            // The old content of the area is covered before anything is drawn, or translucent
            // views would be blended over their own earlier image.
            SetDrawColor(renderer, barColor, 1);
            SDL_RenderFillRect(renderer, area);
        }
        SDL_Rect clip = screenArea;
        // An area that lies wholly in a bar is finished once it has the bar colour.
        if (area && !SDL_IntersectRect(area, &screenArea, &clip)) continue;
        // Remembered because SDL holds a single clip rectangle: DrawImage narrows it for gauges
        // and needs this one to intersect with and to put back.
        frameClip = clip;
        SDL_RenderSetClipRect(renderer, &clip);
        SetDrawColor(renderer, backgroundColor, 1);
        SDL_RenderFillRect(renderer, &screenArea);
        for (size_t i = first; i < placed.size(); ++i) {
            const PlacedView& view = placed[i];
            if (view.alpha <= kInvisible) continue;
            // Views that do not reach the area are skipped. The margin of two pixels matches the
            // one DirtyAreas adds for smoothed edges.
            if (area && i < viewBoxes.size()) {
                const SDL_Rect box = Snap(viewBoxes[i]);
                const SDL_Rect reach{box.x - 2, box.y - 2, box.w + 4, box.h + 4};
                if (!SDL_HasIntersection(&reach, area)) continue;
            }
            // One object may carry several of these; its image comes first and its text last, so
            // the words stand on their own panel.
            if (auto* image = view.object->GetComponent<Engine::Image>(); image && image->isActiveAndEnabled())
                DrawImage(*image, view, viewport);
            if (auto* raw = view.object->GetComponent<Engine::RawImage>(); raw && raw->isActiveAndEnabled())
                DrawRaw(*raw, view, viewport);
            if (auto* label = view.object->GetComponent<Engine::Label>();
                drawLabels && label && label->isActiveAndEnabled()) {
                const float zoom = view.motionScale.y;
                const Engine::Color contrasting =
                    highContrast ? ContrastCheck::DrawnTextColor(panels, placed, i, backgroundColor, true)
                                 : Engine::Color{};
                const Engine::Color halo = ContrastCheck::HaloColor(contrasting);
                text.Draw(*label, viewport.ToPixels(view.rect), unit * view.scale.y, zoom, view.alpha,
                          [&](const std::string& key, const Engine::Rect& box, float alpha) {
                              DrawSprite(key, box, zoom, Engine::Color{}, alpha);
                          },
                          highContrast ? &contrasting : nullptr, highContrast ? &halo : nullptr);
            }
        }
    }
    // What follows lies over all the views and is not held to the letterbox, so the clip of the
    // last pass must be gone.
    frameClip.reset();
    SDL_RenderSetClipRect(renderer, nullptr);
    if (viewport.IsPannable()) DrawScrollBars(viewport);
    DrawHighlights(viewport);
    DrawFocusRing(viewport);
    text.EndFrame();
    ++frame;
    // Runs after everything is drawn, so a texture this drawing used has a fresh stamp and stays.
    if (frame % 120 == 0) EvictUnused();
}

size_t SceneRenderer::FirstVisible(const Viewport& viewport) const {
    // An opaque rectangle over the whole screen (a page's backdrop) hides everything drawn before it, which
    // the software renderer would otherwise blend pixel by pixel.
    const Engine::Rect area = viewport.Area();
    // Goes from the topmost view down, so the first match hides the most. The index returned is
    // that of the covering view itself, which is still drawn; without one, drawing starts at 0.
    for (size_t i = placed.size(); i-- > 0;) {
        const PlacedView& view = placed[i];
        const auto* image = view.object->GetComponent<Engine::Image>();
        // Anything that could let the views behind it show rules the view out: a sprite, a shape
        // with corners, a partial fill, or an alpha that rounds below 255.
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
    // The smaller of the two scales is used, so corners stay circular when a view is stretched
    // along one axis.
    const float unitScale = std::min(view.scale.x * view.motionScale.x, view.scale.y * view.motionScale.y);
    const float radius = image.cornerRadius * viewport.Scale() * unitScale;
    // Shortening works only while both round ends fit. A bar 200 wide and 20 high with radius 10
    // becomes 60 wide at a fill of 0.3, but at 0.05 it would be 10 wide, less than the 20 its ends
    // need, and is cut by the clip below instead.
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
        SDL_Rect cut = clip;
        // Intersected with the clip of the pass, which setting a new one would otherwise lift.
        // Both early returns come before the clip is changed, so they have nothing to restore.
        if (frameClip && !SDL_IntersectRect(&clip, &*frameClip, &cut)) return;
        SDL_RenderSetClipRect(renderer, &cut);
    }
    const float zoom = std::max(view.motionScale.x, view.motionScale.y);
    if (!image.sprite.empty()) {
        if (image.preserveAspect) {
            // The picture gets the largest centred square: in a box of 100 by 60 it is 60 wide and
            // starts 20 from the left.
            const float side = std::min(box.width, box.height);
            box = {box.x + (box.width - side) / 2, box.y + (box.height - side) / 2, side, side};
        }
        DrawSprite(image.sprite, box, zoom, image.color, alpha);
    } else if (image.shape == Engine::ImageShape::RECT) {
        FillBox(Snap(box), image.color, alpha);
    } else if (image.shape == Engine::ImageShape::ROUNDED) {
        DrawRounded(box, radius, image.color, alpha);
    } else if (image.shape == Engine::ImageShape::CIRCLE) {
        // Motion is divided out, so an ellipse that grows evenly keeps its key: 120 pixels at a
        // zoom of 1.2 still asks for the texture of 100.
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
    if (fill < 1) SDL_RenderSetClipRect(renderer, frameClip ? &*frameClip : nullptr);
}

void SceneRenderer::DrawScrollBars(const Viewport& viewport) {
    const Engine::Rect seen = viewport.VisibleReference();
    const float w = static_cast<float>(viewport.PixelWidth()), h = static_cast<float>(viewport.PixelHeight());
    // A ninetieth of the window's shorter side, 12 pixels for 1080, and never under 4.
    const float thick = std::max(4.0f, std::min(w, h) / 90);
    const Engine::Color track = Engine::Color::FromHex("#1F202966");
    const Engine::Color thumb = Engine::Color::FromHex("#FFFFFFE6");
    const Engine::Vec2 reach = viewport.MaxPan();
    if (reach.y > 0.5f) {
        DrawRounded({w - thick - 2, 2, thick, h - 4}, thick / 2, track, 1);
        // The thumb's place and length are the visible part's share of the content. With 2000
        // units of content, 1000 of them seen from 500 on and a track 1000 pixels long, the thumb
        // starts a quarter of the way down and takes half the track, less its margins.
        const float top = seen.y / viewport.Content().y, size = seen.height / viewport.Content().y;
        DrawRounded({w - thick - 1, 2 + (h - 4) * top + 1, thick - 2, (h - 4) * size - 2}, thick / 2, thumb, 1);
    }
    if (reach.x > 0.5f) {
        // Ends short of the right edge so that the two bars do not cross in the corner.
        DrawRounded({2, h - thick - 2, w - thick - 8, thick}, thick / 2, track, 1);
        const float left = seen.x / viewport.Content().x, size = seen.width / viewport.Content().x;
        DrawRounded({2 + (w - thick - 8) * left + 1, h - thick - 1, (w - thick - 8) * size - 2, thick - 2}, thick / 2,
                    thumb, 1);
    }
}

void SceneRenderer::DrawRaw(const Engine::RawImage& image, const PlacedView& view, const Viewport& viewport) {
    if (!image.texture || image.color.a * view.alpha <= kInvisible) return;
    // Decoded pictures are found by the address of their bytes. The entry only watches those bytes
    // without owning them, which is how a reused address is noticed.
    auto [it, added] = pictures.try_emplace(image.texture.get());
    DecodedPicture& picture = it->second;
    if (!added && picture.bytes.lock() != image.texture) {
        // The address was reused by other bytes.
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        picture = DecodedPicture{};
        added = true;
    }
    // An entry that failed to decode is kept too, without a texture, so the decoding and its
    // warning are not repeated at each drawing.
    picture.lastUsed = frame;
    if (added) {
        picture.bytes = image.texture;
        // SDL reads straight from these bytes without a copy. The second argument of the load call
        // makes it close the source, also when decoding fails.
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
    // The smaller ratio fits the whole picture inside the box. One of 400 by 200 in a box of 100
    // by 100 gets 0.25, becomes 100 by 50 and is set 25 pixels down.
    const float k = std::min(box.width / picture.width, box.height / picture.height);
    const float w = picture.width * k, h = picture.height * k;
    const SDL_FRect dst{box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
    Tint(picture.texture, image.color, view.alpha);
    SDL_RenderCopyF(renderer, picture.texture, nullptr, &dst);
}

void SceneRenderer::FillBox(const SDL_Rect& r, Engine::Color color, float alpha) {
    if (r.w <= 0 || r.h <= 0) return;
    const Uint8 a = Byte(color.a * alpha);
    if (a == 0) return;
    if (a == 255 || !software) {
        SetDrawColor(renderer, color, alpha);
        SDL_RenderFillRect(renderer, &r);
        return;
    }
    // The software renderer blends a filled rectangle pixel by pixel with divisions; a copy of an opaque
    // picture at a constant alpha takes its fast path. The rectangle is laid with solid tiles.
    SDL_Texture* tile = SolidTile(color);
    if (!tile) {
        SetDrawColor(renderer, color, alpha);
        SDL_RenderFillRect(renderer, &r);
        return;
    }
    SDL_SetTextureAlphaMod(tile, a);
    // The last column and row are cut to what remains, so no pixel is blended twice or outside the
    // box: a width of 300 is laid as 128, 128 and 44.
    for (int y = r.y; y < r.y + r.h; y += kTileSide)
        for (int x = r.x; x < r.x + r.w; x += kTileSide) {
            const int w = std::min(kTileSide, r.x + r.w - x), h = std::min(kTileSide, r.y + r.h - y);
            const SDL_Rect source{0, 0, w, h};
            const SDL_Rect target{x, y, w, h};
            SDL_RenderCopy(renderer, tile, &source, &target);
        }
}

// The key leaves alpha out: one tile serves each strength of its colour, and FillBox sets the
// alpha before copying.
SDL_Texture* SceneRenderer::SolidTile(Engine::Color color) {
    char key[32];
    std::snprintf(key, sizeof key, "tile:%02x%02x%02x", Byte(color.r), Byte(color.g), Byte(color.b));
    auto [it, added] = textures.try_emplace(key);
    it->second.lastUsed = frame;
    if (!added) return it->second.texture;
    // No alpha channel: the copy's alpha is the texture's alpha modulation alone.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kTileSide, kTileSide);
    if (texture) {
        const Uint32 pixel = (Uint32{Byte(color.r)} << 16) | (Uint32{Byte(color.g)} << 8) | Byte(color.b);
        const std::vector<Uint32> pixels(static_cast<size_t>(kTileSide) * kTileSide, pixel);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kTileSide * 4);
        // Alpha modulation has an effect only on a texture that blends.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    it->second.texture = texture;
    return texture;
}

void SceneRenderer::DrawRounded(const Engine::Rect& box, float radius, Engine::Color color, float alpha) {
    const SDL_Rect r = Snap(box);
    // At most half the shorter side, where the ends become half circles: a box of 100 by 40 with
    // radius 30 gets corners of 20.
    const int corner = std::clamp(Round(radius), 0, std::min(r.w, r.h) / 2);
    if (corner < 1) {
        FillBox(r, color, alpha);
        return;
    }
    if (r.w * r.h <= kWholePanelPixels) {
        // The whole panel painted once in its colour, for its size and corner: one copy a frame.
        const int w = r.w, h = r.h;
        SDL_Texture* panel = ShapeTexture(PanelKey(w, h, corner, color), w, h, [&](Canvas& canvas) {
            canvas.FillRoundedRect({0, 0, float(w), float(h)}, float(corner), color);
        });
        if (panel) {
            // The colour and its own alpha are already in the painted panel, so only the view's
            // alpha is applied here.
            SDL_SetTextureAlphaMod(panel, Byte(alpha));
            SDL_RenderCopy(renderer, panel, nullptr, &r);
            return;
        }
    }
    // Nine pieces: four corners cut from one smooth circle, and three flat bands between them.
    const int d = corner * 2;
    // Unlike a whole panel, the circle is tinted when it is used, so panels of different colours
    // share one per corner size.
    SDL_Texture* circle = ShapeTexture("circle:" + std::to_string(corner), d, d, [&](Canvas& canvas) {
        canvas.FillCircle({float(corner), float(corner)}, float(corner), {});
    });
    // The bands meet the corners without overlapping, since a translucent panel would show a
    // darker seam where two pieces were blended.
    const SDL_Rect bands[3] = {{r.x + corner, r.y, r.w - d, corner},
                               {r.x, r.y + corner, r.w, r.h - d},
                               {r.x + corner, r.y + r.h - corner, r.w - d, corner}};
    for (const SDL_Rect& band : bands) FillBox(band, color, alpha);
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
    // DrawPlaced sets the painter before it draws any view.
    if (!painter) return;
    if (!painter->Has(key)) {
        // The insertion succeeds only the first time, so each missing key is logged once until the
        // set is cleared.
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
    // At rest the copy is one texture pixel to one screen pixel, which keeps it sharp. In motion
    // the exact fractional box is used, so the sprite glides instead of jumping between whole
    // pixels.
    if (k == 1) {
        const SDL_Rect dst{Round(box.x), Round(box.y), w, h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
    } else {
        const SDL_FRect dst{box.x, box.y, box.width, box.height};
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    }
}

// Returns the texture kept under the key, painting it on first use. The paint function is not
// called for a key that is already there, and a texture that could not be made stays null under
// its key until it is dropped.
SDL_Texture* SceneRenderer::ShapeTexture(const std::string& cacheKey, int width, int height,
                                         const std::function<void(Canvas&)>& paint) {
    auto [it, added] = textures.try_emplace(cacheKey);
    it->second.lastUsed = frame;
    if (!added) return it->second.texture;
    Canvas canvas(width, height);
    // When a painter throws, what it had painted so far is still turned into a texture and kept,
    // so the error is logged once and not at each drawing.
    try {
        paint(canvas);
    } catch (const std::exception& e) {
        Engine::Log::Error("[SceneRenderer] painting \"" + cacheKey + "\" failed: " + e.what());
    }
    std::vector<uint32_t> pixels = canvas.ToArgb();
    // The surface borrows the pixels instead of copying them, so the vector has to live until the
    // texture is made and the surface freed.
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
// The dark band counts twice because it lies on both sides of the bright one: at unit 1 that is 4
// + 6 + 4 = 14 pixels. The lower bounds keep the ring at least 7 pixels wide on small screens.
float RingWidth(float unit) { return std::max(2.0f, kRingDark * unit) * 2 + std::max(3.0f, kRingBright * unit); }
}  // namespace

// The box grows on each side by the gap and the ring. At unit 1 that is 4 + 14 = 18, so a control
// of 100 by 50 gets bounds of 136 by 86.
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
            // A stroke spreads to both sides of its path, so the path is set in by half the width
            // and the edge stays inside the texture.
            const Engine::Rect inner{width / 2, width / 2, box.w - width, box.h - width};
            canvas.StrokeRoundedRect(inner, std::max(0.0f, radius - width / 2), width, Engine::Color::FromHex(HIGHLIGHT));
        });
        if (!edge) continue;
        // The edge fades together with its view.
        Tint(edge, Engine::Color{}, view.alpha);
        SDL_RenderCopy(renderer, edge, nullptr, &box);
    }
}

void SceneRenderer::DrawFocusRing(const Viewport& viewport) {
    if (!focusObject) return;
    const auto it = std::find_if(placed.begin(), placed.end(), [&](const PlacedView& v) { return v.object == focusObject; });
    // A focused object that is not among the placed views gets no ring.
    if (it == placed.end()) return;
    const float unit = viewport.Scale();
    const SDL_Rect bounds = Snap(FocusRingBounds(viewport.ToPixels(it->rect), unit));
    if (bounds.w < 4 || bounds.h < 4) return;
    const float width = RingWidth(unit);
    const float bright = std::max(3.0f, kRingBright * unit);
    // The ring's corners follow the control's own, further out by the ring's distance.
    const auto* image = focusObject->GetComponent<Engine::Image>();
    const float corner = image && image->shape == Engine::ImageShape::ROUNDED ? image->cornerRadius : 8;
    // This is the radius of the ring's middle line, not of its edge. With a corner of 8 at unit
    // and scale 1 it is 8 + 4 + 7 = 19.
    const float radius = corner * unit * it->scale.y + std::max(2.0f, kRingGap * unit) + width / 2;
    const std::string key = "focus:" + std::to_string(bounds.w) + "x" + std::to_string(bounds.h) + ":" +
                            std::to_string(Round(width * 4));
    SDL_Texture* ring = ShapeTexture(key, bounds.w, bounds.h, [&](Canvas& canvas) {
        const Engine::Rect middle{width / 2, width / 2, bounds.w - width, bounds.h - width};
        // Two strokes on one path: the narrower bright one covers the middle of the dark one and
        // leaves a dark rim on either side, so the ring shows on light and on dark pages.
        canvas.StrokeRoundedRect(middle, radius, width, Engine::Color::FromHex(FOCUS_DARK));
        canvas.StrokeRoundedRect(middle, radius, bright, Engine::Color::FromHex(FOCUS_BRIGHT));
    });
    if (!ring) return;
    Tint(ring, Engine::Color{}, 1);
    SDL_RenderCopy(renderer, ring, nullptr, &bounds);
}

void SceneRenderer::EvictUnused() {
    std::erase_if(pictures, [&](auto& entry) {
        // Pictures whose bytes nobody holds any more go at once, however recently they were drawn.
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
