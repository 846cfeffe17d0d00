// The catalogue of types over a registry of its own: each kind of field with its type, default and
// values, inherited fields with the derived type's defaults, operations sorted with their
// arguments, nested records, a base that cannot be created, and the order not depending on
// registration.
#include <gtest/gtest.h>

#include <sstream>

#include "app/type_catalogue.h"
#include "platform/core/type_builder.h"

namespace gw {
enum class CatalogueMode { Slow, Fast };
}
GW_ENUM_NAMES(gw::CatalogueMode, "Slow", "Fast");

namespace gw {

struct CatalogueEntry {
    std::string label = "start";
    int count = 2;
    static void Register(TypeBuilder<CatalogueEntry>& t) {
        t.Field("label", &CatalogueEntry::label);
        t.Field("count", &CatalogueEntry::count);
    }
};

class CatalogueBase : public Component {
public:
    float weight = 1.5f;
    void Reset() {}
    static void Register(TypeBuilder<CatalogueBase>& t) {
        t.Field("weight", &CatalogueBase::weight);
        t.Op("Reset", &CatalogueBase::Reset);
    }
};

class CatalogueProbe : public CatalogueBase {
public:
    CatalogueProbe() { weight = 2.5f; }
    CatalogueMode mode = CatalogueMode::Fast;
    Ref<SceneObject> target;
    std::vector<CatalogueEntry> entries;
    glm::vec3 offset{0, 1, 0};
    static inline int shared = 7;
    void Push(int, float) {}
    void Go() {}
    void Go(std::string) {}
    static void Register(TypeBuilder<CatalogueProbe>& t) {
        t.Base<CatalogueBase>();
        t.Op("Push", &CatalogueProbe::Push);
        t.Op("Go", static_cast<void (CatalogueProbe::*)(std::string)>(&CatalogueProbe::Go));
        t.Op("Go", static_cast<void (CatalogueProbe::*)()>(&CatalogueProbe::Go));
        t.Field("mode", &CatalogueProbe::mode);
        t.Field("target", &CatalogueProbe::target);
        t.Field("entries", &CatalogueProbe::entries);
        t.Field("offset", &CatalogueProbe::offset);
        t.StaticField("shared", &CatalogueProbe::shared);
    }
};

namespace {

// The derived type first: the catalogue's order must not follow registration.
std::string CatalogueOfProbeTypes() {
    TypeRegistry registry;
    AddComponentType<CatalogueProbe>(registry, "CatalogueProbe", "/home/someone/groundworks/src/app/catalogue_probe.cpp");
    // A base scene files cannot create, as the colliders' is registered.
    TypeInfo& base = registry.Add("CatalogueBase", std::type_index(typeid(CatalogueBase)), "src/app/catalogue_base.cpp");
    base.isComponent = true;
    TypeBuilder<CatalogueBase> builder(base);
    CatalogueBase::Register(builder);
    std::ostringstream out;
    WriteTypeCatalogue(registry, out);
    return out.str();
}

TEST(TypeCatalogue, ListsEachFieldWithItsTypeDefaultAndValues) {
    const std::string text = CatalogueOfProbeTypes();
    for (const char* row : {
             "| [CatalogueProbe](#catalogueprobe) | [src/app/catalogue_probe.cpp](../src/app/catalogue_probe.cpp) |",
             "| `mode` | CatalogueMode | `\"Fast\"` | `Slow`, `Fast` |",
             "| `target` | reference to object | `null` |  |",
             "| `entries` | list of [CatalogueEntry](#catalogueentry) | `[]` |  |",
             "| `offset` | vec3 | `[0,1,0]` |  |",
             "| `shared` (static) | int | `7` |  |",
             // Inherited, with the value the derived type's constructor gives it.
             "| `weight` ([CatalogueBase](#cataloguebase)) | float | `2.5` |  |",
             // The base alone has no instance to read a default from.
             "| `weight` | float |  |  |",
         })
        EXPECT_NE(text.find(std::string(row) + "\n"), std::string::npos) << row << "\nin:\n" << text;
}

TEST(TypeCatalogue, SortsOperationsAndShowsTheirArguments) {
    const std::string text = CatalogueOfProbeTypes();
    const std::string probeOps =
        "| Operation | Argument |\n|---|---|\n"
        "| `Reset` ([CatalogueBase](#cataloguebase)) | none |\n"
        "| `Go` | none |\n"
        "| `Go` | string |\n"
        "| `Push` | int, float |\n";
    EXPECT_NE(text.find(probeOps), std::string::npos) << text;
}

TEST(TypeCatalogue, DescribesBasesAndRecords) {
    const std::string text = CatalogueOfProbeTypes();
    // Types by name, whatever the registration order.
    EXPECT_LT(text.find("\n## CatalogueBase\n"), text.find("\n## CatalogueProbe\n"));
    EXPECT_NE(text.find("Built on [CatalogueBase](#cataloguebase)"), std::string::npos);
    EXPECT_NE(text.find("Scene files cannot create it; they create [CatalogueProbe](#catalogueprobe)"), std::string::npos);
    const size_t records = text.find("\n# Records\n");
    ASSERT_NE(records, std::string::npos) << text;
    const std::string entry = text.substr(records);
    EXPECT_NE(entry.find("## CatalogueEntry\n\nHeld by `CatalogueProbe.entries`.\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("| `label` | string | `\"start\"` |  |\n| `count` | int | `2` |  |\n"), std::string::npos)
        << entry;
    EXPECT_EQ(text, CatalogueOfProbeTypes());
}

}  // namespace
}  // namespace gw
