#pragma once
// What a raw image shows: a picture file under data/ ({"asset": path} in level data) or a picture
// downloaded at run time, which reads back as {"url": address}. Written back (a copy of the object),
// {"url": ...} gives no picture: a download is not fetched again by a copy.
#include <memory>
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/image_rgba.h"

namespace gw {

struct Texture {
    std::string path;                          // data path; empty for none or a download
    std::string url;                           // where a downloaded picture came from
    std::shared_ptr<const ImageRgba> pixels;   // a downloaded picture

    static Texture Downloaded(std::string url, std::shared_ptr<const ImageRgba> pixels) {
        Texture t;
        t.url = std::move(url);
        t.pixels = std::move(pixels);
        return t;
    }
    bool empty() const { return path.empty() && !pixels; }
};

template <>
struct FieldCodec<Texture> {
    static FieldShape Shape() { return {"asset"}; }
    static Status Read(Texture& f, const Json& v, FieldReadContext& ctx) {
        if (v.is_object() && v.size() == 1 && v.contains("url") && v["url"].is_string()) {
            f = Texture{};
            return {};
        }
        Asset asset;
        if (Status s = FieldCodec<Asset>::Read(asset, v, ctx); !s) return s;
        f = Texture{};
        f.path = asset.path;
        return {};
    }
    static Json Write(const Texture& f, FieldWriteContext&) {
        if (f.pixels) return Json{{"url", f.url}};
        return f.path.empty() ? Json(nullptr) : Json{{"asset", f.path}};
    }
};

}  // namespace gw
