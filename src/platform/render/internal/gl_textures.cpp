/*
 * Turns pictures and strings into OpenGL textures and keeps them for later frames. Both caches
 * look up their key first and go through UploadTexture only on a miss. File textures stay until
 * the cache is destroyed, run-time pictures go once their owners have let go, and texts go when
 * EndFrame finds them unused for too long. EndFrame also advances the counter that text ages are
 * measured by, so it belongs once at the end of each frame.
 */
#include "platform/render/internal/gl_textures.h"

#include <algorithm>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/core/log.h"

namespace gw {

namespace {

constexpr uint64_t kTextKeepFrames = 120;
constexpr int kMaxFontSize = 512;

// Refuses absolute paths, backslashes and two dots anywhere, so even a name like a..b.png is
// turned down.
bool IsDataPath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos &&
           path.find('\\') == std::string::npos;
}

}  // namespace

// Expects four bytes per pixel in tightly packed rows, top row first, and reverses the rows for
// OpenGL. The new texture is left bound on unit 0, and the caller owns it.
GLuint UploadTexture(const ImageRgba& image, bool repeat) {
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> flipped(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&flipped[row * y], &image.pixels[row * (image.height - 1 - y)], row);
    GLuint id = 0;
    glGenTextures(1, &id);
    // Through unit 0, the one surfaces take their textures from: a texture first used in the middle
    // of a pass leaves the shadow map's unit as it was.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating textures get mipmaps; the others have a single level, so their filter must not ask
    // for mipmaps or the texture would be incomplete.
    if (repeat) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // One mip level per lookup: half the texel reads of trilinear filtering, little to see.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return id;
}

GlTextureCache::~GlTextureCache() {
    for (auto& [path, id] : textures_)
        if (id) glDeleteTextures(1, &id);
    for (auto& [key, u] : uploaded_)
        if (u.texture) glDeleteTextures(1, &u.texture);
}

// The path alone is the key, so dataRoot matters only the first time a path is asked for.
GLuint GlTextureCache::Get(const std::string& dataRoot, const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    GLuint id = 0;
    if (!IsDataPath(path)) {
        log_.Write("texture '" + path + "' is not a path inside the data folder");
    } else if (auto image = LoadImageFile(dataRoot + "/" + path); !image.ok()) {
        log_.Write("texture " + image.error());
    } else {
        id = UploadTexture(*image, true);
    }
    // Failures are stored too, as 0, so a bad path is neither read nor logged again.
    textures_.emplace(path, id);
    return id;
}

GLuint GlTextureCache::Get(const std::shared_ptr<const ImageRgba>& image) {
    // Pictures whose owners are gone free their textures (their addresses may be reused).
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        // This sweep has to run before the lookup: a new picture at a freed one's address would
        // otherwise be given the old texture.
        if (it->second.image.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = uploaded_.erase(it);
        } else {
            ++it;
        }
    }
    if (!image || image->width <= 0 || image->height <= 0) return 0;
    auto it = uploaded_.find(image.get());
    if (it != uploaded_.end()) return it->second.texture;
    GLuint id = UploadTexture(*image, false);
    // The entry holds only a weak pointer, so the cache does not keep the picture alive.
    uploaded_.emplace(image.get(), Uploaded{image, id});
    return id;
}

GlTextCache::~GlTextCache() {
    for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture);
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

// Starts SDL_ttf on the first call and keeps one open font per size; the file name counts only
// when a size is first opened. One failure turns off new text at every size for the life of the
// cache.
TTF_Font* GlTextCache::Font(const std::string& fontFile, int size) {
    if (ttfFailed_) return nullptr;
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            ttfFailed_ = true;
            log_.Write(std::string("text drawing is off: ") + TTF_GetError());
            return nullptr;
        }
        ttfReady_ = true;
    }
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), size);
    if (!font) {
        ttfFailed_ = true;
        log_.Write("text drawing is off: cannot open the font " + fontFile + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_.emplace(size, font);
    return font;
}

// The returned pointer stays valid while the entry is in the map, which EndFrame may end, so use
// it within the frame. Null also comes back when the string could not be rendered.
const GlText* GlTextCache::Get(const std::string& fontFile, const std::string& text, int fontSize, int wrapWidth,
                               int align) {
    if (text.empty()) return nullptr;
    // Limits are applied before the key is made, so sizes 600 and 512 share one texture.
    fontSize = std::clamp(fontSize, 1, kMaxFontSize);
    wrapWidth = std::max(wrapWidth, 0);
    Key key{text, fontSize, wrapWidth, align};
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(fontFile, fontSize);
    if (!font) return nullptr;
    // The font is shared by all texts of its size, so the alignment is set again before each
    // rendering.
    TTF_SetFontWrappedAlign(font, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                               : TTF_WRAPPED_ALIGN_RIGHT);
    // Rendered in white so that the vertex colour can tint it and one texture serves every colour.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    // Failures are not cached in texts_, so the string is rendered again on the next request, but
    // logged only once.
    if (!rgba) {
        // Whitespace-only strings render to nothing; that is not worth a log line.
        if (text.find_first_not_of(" \t\n") != std::string::npos && failedTexts_.insert(text).second)
            log_.Write(std::string("text '") + text + "' could not be drawn: " + TTF_GetError());
        return nullptr;
    }
    ImageRgba image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    GlText t{UploadTexture(image, false), image.width, image.height, frame_};
    return &texts_.emplace(key, t).first->second;
}

void GlTextCache::EndFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last used in frame 10 survives until the counter reaches 131, when its age of 121
        // exceeds the limit.
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace gw
