#pragma once
// Activates the object group of the saved level (1-based) when the level scene starts.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class LevelManager : public Component {
public:
    static Ref<LevelManager> instance;

    std::vector<Ref<SceneObject>> Levels;  // entry i - 1 is the group of level i
    int curLevel = 0;
    bool testLevel = false;
    int testLevelNum = 1;

    void Awake() override;
    void Start() override;
    static void Register(TypeBuilder<LevelManager>& t);
};

}  // namespace gw
