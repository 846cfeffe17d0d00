#pragma once
// The engine's settings store. A fresh engine has an empty store in memory; the game and the scenario
// runner put a store on a file (or a prepared one) in its place.
#include <memory>

#include "platform/services/settings_store.h"

namespace gw {

class Engine;

SettingsStore& Settings(Engine& engine);
// Replaces the engine's store; the old one is closed.
void UseSettings(Engine& engine, std::unique_ptr<SettingsStore> store);
// Writes the store's pending changes to its file now. A failure is logged ("settings not saved:
// ...") and the changes stay pending, so the next save tries them again.
void SaveSettings(Engine& engine);

}  // namespace gw
