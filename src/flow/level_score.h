#pragma once
// One level's score, on an object of the level's group. It times the level from its first frame
// to its completion in scaled time (a pause does not count) and judges its precision: the faults
// the level's data reports through Fault (a collision, a load dropped or missed), and, when
// `offsetTolerance` is above 0, how far `load` ended from `target` across the ground (a crane's
// load from its mark, a pallet from its bay, a machine from the line it should stop on).
//
// Stars: one for finishing, one for a time within `parTime`, one for a clean run (no fault and the
// offset within tolerance). So three stars need both speed and care.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

struct LevelRun {
    int stars = 0;
    int ms = 0;
    float parTime = 0;
    bool inPar = false;
    bool clean = false;
    int faults = 0;
    bool placementMeasured = false;
    float offset = 0;
    float offsetTolerance = 0;
};

class LevelScore : public Component {
public:
    // Level data.
    std::string title;    // the level's name, as level selection shows it
    float parTime = 60;   // seconds
    Ref<SceneObject> load;
    Ref<SceneObject> target;
    float offsetTolerance = 0;  // metres; 0 = the level measures no placement

    // Read back once the level is complete.
    float elapsed = 0;
    int faults = 0;
    float offset = 0;
    int stars = 0;

    void Fault();
    // Stops the clock and judges the run; later calls return the same run.
    LevelRun Finish();

    void Start() override;
    static void Register(TypeBuilder<LevelScore>& t);

private:
    double startedAt_ = 0;
    bool finished_ = false;
    LevelRun run_;
};

}  // namespace gw
