#include "platform/services/settings.h"

#include "platform/core/engine.h"
#include "platform/core/engine_system.h"

namespace gw {
namespace {

// Holds the store as one of the engine's systems, so that it lives and dies with the engine.
class SettingsSlot : public EngineSystem {
public:
    explicit SettingsSlot(Engine& engine) : store(SettingsStore::InMemory(engine.log())) {}
    std::unique_ptr<SettingsStore> store;
};

}  // namespace

SettingsStore& Settings(Engine& engine) { return *engine.System<SettingsSlot>().store; }

void UseSettings(Engine& engine, std::unique_ptr<SettingsStore> store) {
    engine.System<SettingsSlot>().store = std::move(store);
}

void SaveSettings(Engine& engine) {
    if (Status s = Settings(engine).Save(); !s) engine.log().Write("settings not saved: " + s.error());
}

}  // namespace gw
