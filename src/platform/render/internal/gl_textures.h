#pragma once
// OpenGL textures of the images and texts a frame names, made on first use and kept: images by
// data path, texts by their string, size, wrap width and alignment. Texts not drawn for a while
// are dropped, so a changing counter does not pile up textures. Needs a current GL context.
//
// Every texture is stored bottom row first, so v = 0 is the image's bottom edge.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "platform/render/internal/gl_api.h"

#include "platform/services/image_codec.h"

typedef struct _TTF_Font TTF_Font;

namespace gw {

class Log;

GLuint UploadTexture(const ImageRgba& image, bool repeat);

class GlTextureCache {
public:
    explicit GlTextureCache(Log& log) : log_(log) {}
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // 0 when the path is unsafe or the file cannot be read; the failure is logged once per path.
    GLuint Get(const std::string& dataRoot, const std::string& path);
    // A picture made at run time (a download), uploaded once; dropped when its last owner lets go.
    GLuint Get(const std::shared_ptr<const ImageRgba>& image);

private:
    struct Uploaded {
        std::weak_ptr<const ImageRgba> image;
        GLuint texture = 0;
    };
    Log& log_;
    std::map<std::string, GLuint> textures_;
    std::map<const ImageRgba*, Uploaded> uploaded_;
};

struct GlText {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
};

class GlTextCache {
public:
    explicit GlTextCache(Log& log) : log_(log) {}
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    // `fontFile` is opened on first use. `align` is 0 left, 1 centre, 2 right for wrapped lines.
    // Null when the text is empty or no font could be opened.
    const GlText* Get(const std::string& fontFile, const std::string& text, int fontSize, int wrapWidth, int align);
    void EndFrame();

private:
    using Key = std::tuple<std::string, int, int, int>;
    TTF_Font* Font(const std::string& fontFile, int size);

    Log& log_;
    bool ttfReady_ = false;
    bool ttfFailed_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, GlText> texts_;
    std::set<std::string> failedTexts_;
    uint64_t frame_ = 0;
};

}  // namespace gw
