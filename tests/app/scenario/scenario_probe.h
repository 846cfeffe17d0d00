#pragma once
// Components that scenario tests drive and read: they count what the engine does to them and keep
// one field of each kind the value paths must reach.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/ref.h"
#include "platform/ui/events.h"

namespace gw {

template <class T>
class TypeBuilder;

enum class ProbeKind { Plain, Fancy };

struct ProbeRecord {
    std::string name;
    float weight = 0;
    static void Register(TypeBuilder<ProbeRecord>& t);
};

class ScenarioProbe : public Component {
public:
    int count = 0;
    float speed = 0.5f;
    glm::vec3 offset{1, 2, 3};
    std::vector<int> values{10, 20, 30};
    ProbeRecord record;
    Ref<SceneObject> target;
    ProbeKind kind = ProbeKind::Plain;
    static int shared;

    // Counted by the engine's handlers.
    int updates = 0;
    int fixedSteps = 0;
    int keyFrames = 0;  // frames in which key 55 was down
    float axisSeen = 0;  // "Lift" as the last physics step read it

    static void Register(TypeBuilder<ScenarioProbe>& t);
    void Update() override;
    void FixedUpdate() override;

    void Bump();
    void BumpBy(int n);
    void SetSpeed(float s) { speed = s; }
    void Rename(std::string n) { record.name = std::move(n); }
    // Two arguments: the name and the weight at once.
    void Label(std::string n, float weight) {
        record.name = std::move(n);
        record.weight = weight;
    }
    void Aim(SceneObject* o);
    // Logs "platform NAME bundle ID dev BOOL random N" (N from the app's seeded numbers).
    void Describe();
};

// Logs the drag and drop events it receives: "begin NAME", "drag", "drop DRAGGED on NAME", "end NAME".
class DragProbe : public Component, public ui::BeginDragHandler, public ui::DragHandler,
                  public ui::EndDragHandler, public ui::DropHandler {
public:
    static void Register(TypeBuilder<DragProbe>& t);
    void OnBeginDrag(ui::PointerEvent& e) override;
    void OnDrag(ui::PointerEvent& e) override;
    void OnEndDrag(ui::PointerEvent& e) override;
    void OnDrop(ui::PointerEvent& e) override;
};

}  // namespace gw

GW_ENUM_NAMES(gw::ProbeKind, "Plain", "Fancy");
