/*
 * Checks how a texture is written out as JSON, by url when its picture was downloaded and by asset
 * path otherwise, and what a copied object keeps of it.
 */
#include "platform/ui/texture.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/field_context.h"
#include "platform/ui/image.h"

namespace gw {
namespace {

TEST(Texture, ADownloadedPictureReadsBackAsItsUrlAndACopyStartsWithoutIt) {
    Engine engine;
    SceneObject& o = engine.CreateObject("Picture");
    auto* raw = o.AddComponent<RawImage>();
    auto pixels = std::make_shared<ImageRgba>();
    pixels->width = pixels->height = 1;
    pixels->pixels = {1, 2, 3, 4};
    raw->texture = Texture::Downloaded("http://promo.test/p.png", pixels);
    PathWriteContext write;
    EXPECT_EQ(FieldCodec<Texture>::Write(raw->texture, write), (Json{{"url", "http://promo.test/p.png"}}));

    SceneObject* copy = engine.Instantiate(o);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponent<RawImage>()->texture.empty());
    // The picture is dropped without a log line.
    EXPECT_TRUE(engine.log().Lines().empty());

    // Starting again from an empty Texture drops the url, so the path is the only source left to
    // write.
    raw->texture = Texture{};
    raw->texture.path = "textures/a.png";
    EXPECT_EQ(FieldCodec<Texture>::Write(raw->texture, write), (Json{{"asset", "textures/a.png"}}));
}

}  // namespace
}  // namespace gw
