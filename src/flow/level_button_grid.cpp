/*
 * Creates the level buttons from a template and keeps them arranged as a centred grid. Awake reads
 * the level count from the level scene's file, without loading that scene, then calls MakeButton
 * for each level and LayOut once at the end. MakeButton also fills the button and picture lists of
 * the LevelSelection, which must therefore be assigned. LateUpdate repeats only the layout, when
 * the screen's orientation has changed.
 */
#include "flow/level_button_grid.h"

#include <algorithm>

#include "flow/level_selection.h"
#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "platform/core/type_builder.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

// The first "Levels" list of a LevelManager anywhere in the expanded objects, or -1.
int LevelListLength(const Json& objects) {
    // Searches depth first, an object's own components before its children. An empty Levels list
    // gives 0 and ends the search, while -1 means that none was found and the search goes on.
    if (!objects.is_array()) return -1;
    for (const Json& o : objects) {
        if (o.contains("components") && o["components"].is_array())
            for (const Json& c : o["components"])
                if (c.value("type", "") == "LevelManager" && c.contains("Levels") && c["Levels"].is_array())
                    return static_cast<int>(c["Levels"].size());
        if (o.contains("children"))
            if (int n = LevelListLength(o["children"]); n >= 0) return n;
    }
    return -1;
}

}  // namespace

void LevelButtonGrid::Register(TypeBuilder<LevelButtonGrid>& t) {
    t.Field("selection", &LevelButtonGrid::selection);
    t.Field("grid", &LevelButtonGrid::grid);
    t.Field("button", &LevelButtonGrid::button);
    t.Field("number", &LevelButtonGrid::number);
    t.Field("levelScene", &LevelButtonGrid::levelScene);
    t.Field("pictures", &LevelButtonGrid::pictures);
    t.Field("columns", &LevelButtonGrid::columns);
    t.Field("cell", &LevelButtonGrid::cell);
    t.Field("spacing", &LevelButtonGrid::spacing);
    t.Field("portraitColumns", &LevelButtonGrid::portraitColumns);
}
GW_REGISTER_COMPONENT(LevelButtonGrid)

Result<int> LevelButtonGrid::CountLevels(Engine& engine, const std::string& sceneName) {
    SceneManager& scenes = engine.System<SceneManager>();
    const int index = scenes.BuildIndexOf(sceneName);
    if (index < 0) return Error{"the build has no scene \"" + sceneName + "\""};
    auto data = ReadSceneFile(scenes.SceneFileAt(index), engine.dataRoot);
    if (!data.ok()) return Error{data.error()};
    const int n = LevelListLength(data->objects);
    if (n < 0) return Error{"scene \"" + sceneName + "\" has no LevelManager with a Levels list"};
    return n;
}

void LevelButtonGrid::Awake() {
    if (!selection || !grid || !button) return;
    auto count = CountLevels(engine(), levelScene);
    if (!count.ok()) {
        // With no count the panel stays without buttons; the log line gives the reason.
        engine().log().Write("level selection: " + count.error());
        return;
    }
    // Ascending order matters: the selection's lists are filled by appending, and their entry j
    // belongs to level j + 1.
    for (int level = 1; level <= *count; ++level) MakeButton(level);
    LayOut(engine().System<UiSystem>().portrait());
}

void LevelButtonGrid::LateUpdate() {
    const bool portrait = engine().System<UiSystem>().portrait();
    if (portrait != laidOutPortrait_) LayOut(portrait);
}

void LevelButtonGrid::LayOut(bool portrait) {
    laidOutPortrait_ = portrait;
    const int count = static_cast<int>(buttons_.size());
    const int wanted = portrait && portraitColumns > 0 ? portraitColumns : columns;
    // Capping at the count keeps a single short row centred. The lower bound of 1 avoids a
    // division by zero in the row count when there are no buttons.
    const int cols = std::max(1, std::min(wanted, count));
    // Rounds up: 7 buttons in 5 columns make (7 + 4) / 5 = 2 rows. With the default cell and
    // spacing the step is 244 by 148, so button 0 lands at (-488, 74) and button 5, first of the
    // second row, at (-488, -74). A part-filled last row thus starts at the left edge.
    const int rows = (count + cols - 1) / cols;
    const glm::vec2 step = cell + spacing;
    for (int i = 0; i < count; ++i) {
        SceneObject* b = buttons_[static_cast<size_t>(i)].get();
        auto* rect = b ? b->GetComponent<RectTransform>() : nullptr;
        // A button that is gone or has no RectTransform is skipped but keeps its place in the
        // grid.
        if (!rect) continue;
        const int col = i % cols, row = i / cols;
        // Centred on the grid object, first row at the top.
        rect->anchoredPosition = {(col - (cols - 1) * 0.5f) * step.x, ((rows - 1) * 0.5f - row) * step.y};
        rect->size = cell;
    }
}

// Relies on Awake having checked selection, grid and button, which are used here without a test.
void LevelButtonGrid::MakeButton(int level) {
    SceneObject* copy = engine().Instantiate(*button, grid.get());
    if (!copy) return;
    copy->name = "Level" + std::to_string(level);
    buttons_.push_back(copy->ref());
    if (SceneObject* label = copy->Find(number))
        if (auto* text = label->GetComponent<Text>()) text->text = std::to_string(level);

    auto* b = copy->GetComponent<Button>();
    if (!b) return;
    // Binds the click by operation name, with the level as its argument, so a renamed
    // btnSelectLevel must be changed here too.
    EventBinding bind;
    bind.target = selection->object().ref();
    bind.type = &selection->type();
    bind.operation = "btnSelectLevel";
    bind.hasArg = true;
    bind.arg.value = level;
    b->onClick.bindings.push_back(bind);

    const std::string stem = pictures + "/level" + std::to_string(level);
    Asset open{stem + ".png"}, shut{stem + "_locked.png"};
    if (auto* image = copy->GetComponent<Image>()) image->sprite = open;
    // The three lists grow together, so one index finds a level's button and both its pictures.
    selection->levels.push_back(b->refAs<Button>());
    selection->unlocked.push_back(open);
    selection->locked.push_back(shut);
}

}  // namespace gw
