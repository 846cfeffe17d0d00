#pragma once
// The main menu's count of the stars earned in all levels ("★ 14 / 66"), read from the stored
// level records when the menu starts; the levels are those of the level scene `levelScene`.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Text;

class StarTotal : public Component {
public:
    // Level data.
    Ref<Text> text;
    std::string levelScene = "Level";

    void Start() override;
    static void Register(TypeBuilder<StarTotal>& t);
};

}  // namespace gw
