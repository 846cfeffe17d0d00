#include "app/type_catalogue.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/scenario/compare.h"
#include "platform/core/field_context.h"

namespace gw {

namespace {

// A nested record is known by the C++ name its fields' shapes give it; `usedBy` lists the
// "Type.field" places that hold one.
struct RecordEntry {
    const TypeInfo* type = nullptr;
    std::set<std::string> usedBy;
};
using Records = std::map<std::string, RecordEntry>;

// GitHub's anchor of a heading.
std::string Anchor(std::string_view heading) {
    std::string anchor;
    for (char c : heading) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) anchor += static_cast<char>(std::tolower(u));
        else if (c == ' ' || c == '-') anchor += '-';
        else if (c == '_') anchor += '_';
    }
    return anchor;
}

std::string Link(const std::string& name) { return "[" + name + "](#" + Anchor(name) + ")"; }

// A pipe would end the table cell and a line break the row.
std::string Cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += "\\|";
        else out += c == '\n' ? ' ' : c;
    }
    return out;
}

std::string Code(const std::string& text) { return "`" + Cell(text) + "`"; }

// "list of list of Objective" holds the record "Objective".
std::string RecordNameOf(const FieldShape& shape) {
    std::string_view name = shape.name;
    while (name.starts_with("list of ")) name.remove_prefix(8);
    return std::string(name);
}

std::string TypeCell(const FieldShape& shape) {
    if (!shape.record) return Cell(shape.name);
    const std::string record = RecordNameOf(shape);
    return Cell(shape.name.substr(0, shape.name.size() - record.size())) + Link(record);
}

std::string ValuesCell(const FieldShape& shape) {
    if (shape.values.empty()) return Cell(shape.range);
    std::string list;
    for (const std::string& v : shape.values) list += (list.empty() ? "" : ", ") + Code(v);
    return list;
}

// Relative to docs/, where the catalogue is kept.
std::string SourceLink(const TypeInfo& type) {
    return type.source.empty() ? "" : "[" + type.source + "](../" + type.source + ")";
}

// Bases first, then the type itself.
std::vector<const TypeInfo*> Lineage(const TypeInfo& type) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t; t = t->base) chain.insert(chain.begin(), t);
    return chain;
}

void CollectRecords(const TypeInfo& type, const std::string& owner, Records& records) {
    for (const FieldInfo& f : type.fields) {
        if (!f.shape) continue;
        const FieldShape shape = f.shape();
        if (!shape.record) continue;
        const std::string name = RecordNameOf(shape);
        RecordEntry& entry = records[name];
        entry.usedBy.insert(owner + "." + f.name);
        if (entry.type) continue;
        entry.type = shape.record;
        CollectRecords(*shape.record, name, records);
    }
}

void WriteFieldTable(const TypeInfo& type, std::ostream& out) {
    PathWriteContext ctx;
    const Json defaults = type.writeDefaults ? type.writeDefaults(ctx) : Json();
    bool any = false;
    for (const TypeInfo* t : Lineage(type))
        for (const FieldInfo& f : t->fields) {
            if (!any) out << "\n| Field | Type | Default | Values |\n|---|---|---|---|\n";
            any = true;
            std::string name = Code(f.name);
            if (f.isStatic) name += " (static)";
            if (t != &type) name += " (" + Link(t->name) + ")";
            std::string value;
            // A static field holds its starting value until something runs.
            if (f.isStatic) value = Code(FormatValue(f.write(nullptr, ctx)));
            else if (defaults.is_object() && defaults.contains(f.name)) value = Code(FormatValue(defaults[f.name]));
            const FieldShape shape = f.shape ? f.shape() : FieldShape{"?"};
            out << "| " << name << " | " << TypeCell(shape) << " | " << value << " | " << ValuesCell(shape) << " |\n";
        }
    if (!any) out << "\nNo fields.\n";
}

std::string ArgumentsOf(const OperationInfo& op) {
    std::string args = ArgKindName(op.arg);
    if (op.takesTwo()) args += std::string(", ") + ArgKindName(op.arg2);
    return args;
}

void WriteOperationTable(const TypeInfo& type, std::ostream& out) {
    bool any = false;
    for (const TypeInfo* t : Lineage(type)) {
        std::vector<std::pair<std::string, std::string>> ops;  // name, arguments
        for (const OperationInfo& op : t->operations) ops.emplace_back(op.name, ArgumentsOf(op));
        std::sort(ops.begin(), ops.end());
        for (const auto& [name, args] : ops) {
            if (!any) out << "\n| Operation | Argument |\n|---|---|\n";
            any = true;
            out << "| " << Code(name) << (t != &type ? " (" + Link(t->name) + ")" : "") << " | " << args << " |\n";
        }
    }
}

void WriteComponent(const TypeInfo& type, const std::vector<const TypeInfo*>& all, std::ostream& out) {
    out << "\n## " << type.name << "\n\n";
    if (!type.source.empty()) out << "Registered in " << SourceLink(type) << ".";
    if (type.base) out << " Built on " << Link(type.base->name) << ": its fields and operations apply too.";
    if (!type.create) {
        std::string derived;
        for (const TypeInfo* t : all)
            if (t->base == &type) derived += (derived.empty() ? "" : ", ") + Link(t->name);
        out << " Scene files cannot create it; they create " << (derived.empty() ? "no type built on it" : derived)
            << ", and a reference to it takes any of them.";
    }
    out << "\n";
    WriteFieldTable(type, out);
    WriteOperationTable(type, out);
}

void WriteRecord(const std::string& name, const RecordEntry& record, std::ostream& out) {
    out << "\n## " << name << "\n\nHeld by ";
    bool first = true;
    for (const std::string& place : record.usedBy) {
        out << (first ? "" : ", ") << Code(place);
        first = false;
    }
    out << ".\n";
    WriteFieldTable(*record.type, out);
}

}  // namespace

void WriteTypeCatalogue(const TypeRegistry& registry, std::ostream& out) {
    const std::vector<const TypeInfo*> all = registry.All();
    Records records;
    for (const TypeInfo* t : all) CollectRecords(*t, t->name, records);

    out << "# Component types\n\n"
           "Written by `groundworks types` from the type registry; do not edit it by hand (a test compares the\n"
           "two). Each component of an object in a scene or prefab file names its type (`\"type\": \"MissionAI\"`);\n"
           "its other keys are that type's fields below. Event bindings and scenario calls name operations as\n"
           "`Type.Operation`. A default is the value a component created from data holds when the file leaves\n"
           "the field out; Values lists an enumeration's names (a file may also give their numbers, from 0)\n"
           "or the values a field's type allows.\n\n"
           "| Type | Registered in |\n|---|---|\n";
    for (const TypeInfo* t : all) out << "| " << Link(t->name) << " | " << SourceLink(*t) << " |\n";
    if (!records.empty()) {
        out << "\nRecords, nested in the fields of the types above:";
        bool first = true;
        for (const auto& [name, record] : records) {
            out << (first ? " " : ", ") << Link(name);
            first = false;
        }
        out << ".\n";
    }
    for (const TypeInfo* t : all) WriteComponent(*t, all, out);
    if (records.empty()) return;
    out << "\n# Records\n";
    for (const auto& [name, record] : records) WriteRecord(name, record, out);
}

}  // namespace gw
