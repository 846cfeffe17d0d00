// Every objective statement of every level fits the statement panel: wrapped at the panel text's
// width and size, in the font the window draws with, it takes no more lines than the text's box
// holds (a longer one spills over the panel's edge and under its "Tap to close").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL2/SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "level_scene_json.h"

namespace gw {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using test::ComponentOf;
using test::FindNamedChild;
using test::ListOf;

void CollectStatements(const nlohmann::json& object, std::vector<std::string>& out) {
    if (const nlohmann::json* mission = ComponentOf(object, "MissionAI"))
        for (const auto& o : ListOf(*mission, "objective")) out.push_back(o.value("Statement", ""));
    for (const auto& child : ListOf(object, "children")) CollectStatements(child, out);
}

TEST(StatementsFitTest, EveryLevelsStatementsFitThePanel) {
    const nlohmann::json scene = test::LevelSceneJson();
    const nlohmann::json* panel = nullptr;
    std::vector<std::string> statements;
    for (const auto& root : scene["objects"]) {
        if (root.value("name", "") == "Canvas") panel = FindNamedChild(root, "pnMission");
        CollectStatements(root, statements);
    }
    ASSERT_TRUE(panel);
    ASSERT_GE(statements.size(), 12u);
    const nlohmann::json* textObject = FindNamedChild(*panel, "txtMission");
    ASSERT_TRUE(textObject);
    const auto panelSize = ComponentOf(*panel, "RectTransform")->at("size");
    const auto textInset = ComponentOf(*textObject, "RectTransform")->at("size");  // stretched: size is the inset
    const int width = panelSize[0].get<int>() + textInset[0].get<int>();
    const int height = panelSize[1].get<int>() + textInset[1].get<int>();
    const int fontSize = ComponentOf(*textObject, "Text")->value("fontSize", 14);

    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(kFont, fontSize);
    ASSERT_TRUE(font) << TTF_GetError();
    const int lines = height / TTF_FontLineSkip(font);
    ASSERT_GE(lines, 2);
    for (const std::string& statement : statements) {
        SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, statement.c_str(), {255, 255, 255, 255},
                                                            static_cast<Uint32>(width));
        ASSERT_TRUE(drawn) << statement;
        EXPECT_LE(drawn->h, lines * TTF_FontLineSkip(font))
            << "\"" << statement << "\" takes " << drawn->h / TTF_FontLineSkip(font) << " lines; the panel holds "
            << lines;
        SDL_FreeSurface(drawn);
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
}  // namespace gw
