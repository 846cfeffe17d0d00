#pragma once
// A "+1" that rises from its place and fades, shown each time the mission counts a task, so a load
// that counted is seen (and, with the sound the level binds beside it, heard) where the player
// looks for progress. Put it on a Text element; it stays invisible until the first Pop.
//
// Pop shows `label` at full opacity at the element's authored position; over `seconds` of unscaled
// time it rises `rise` pixels and fades out. A Pop while one is showing starts it again.
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class CountPopup : public Component {
public:
    std::string label = "+1";
    float seconds = 1.0f;
    float rise = 40.0f;
    int pops = 0;  // how many times it has been shown

    void Pop();
    void Start() override;
    void Update() override;
    static void Register(TypeBuilder<CountPopup>& t);

private:
    void Show(float shown);
    glm::vec2 home_{0.0f};
    bool homeKnown_ = false;
    float elapsed_ = -1.0f;  // < 0: not showing
};

}  // namespace gw
